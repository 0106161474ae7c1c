/*
 * Each step ages and moves the living particles, drops the expired ones, then emits due bursts and
 * the continuous rate's share. New particles join after the movement pass, so they first move on
 * the next step. Play rewinds the clock that both kinds of emission follow; Emit also works while
 * that clock is stopped.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

void ParticleSystem::Awake() {
    rng_.seed(seed);
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    // Simulate walks the bursts with one forward index, so they must be in ascending time; equal
    // times keep their order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    emitting_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::Uniform01() {
    return static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min());
}

void ParticleSystem::Emit(int count) {
    Vec3 origin = transform().position();
    Quat rot = transform().rotation();
    float cosMax = std::cos(std::clamp(coneAngle, 0.f, 180.f) * kDeg2Rad);
    // At maxParticles the rest of the request is dropped, not deferred.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap around +y.
        float cosT = 1.f - Uniform01() * (1.f - cosMax);
        // Rounding could push the difference just below zero, where sqrt gives NaN.
        float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
        float phi = 2.f * kPi * Uniform01();
        Vec3 dir{sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
        particles_.push_back({origin, rot * dir * startSpeed, 0.f, startLifetime});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    float before = playTime_;
    playTime_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= playTime_)
        Emit(bursts[nextBurst_++].count);
    if (emissionRate > 0) {
        // Without loop, time past duration earns nothing: with duration 1, a step from 0.9 to 1.1
        // counts 0.1 s.
        emitDebt_ += emissionRate * (std::min(playTime_, loop ? playTime_ : duration) -
                                     std::min(before, loop ? before : duration));
        // The fraction carries over: a debt of 1.5 emits 1 and leaves 0.5.
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (playTime_ >= duration) {
        if (loop) {
            // Keeping the overshoot stops the loop from drifting.
            playTime_ -= duration;
            nextBurst_ = 0;
        } else {
            emitting_ = false;
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    // A lifetime of zero takes the end colour instead of dividing by zero.
    return Color::Lerp(startColor, endColor, p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.f);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return startSize * Lerp(1.f, endSizeScale, p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.f);
}

}  // namespace engine
