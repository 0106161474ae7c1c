// ParticleSystem: bursts and looping emitters of camera-facing square particles. Particles live in
// the world once emitted (they do not follow the emitter), fly at startSpeed in a cone around the
// object's +y (coneAngle 180 gives a sphere), fall with gravity and blend from startColor to
// endColor over their lifetime while their size goes from startSize to startSize * endSizeScale.
// It simulates in Update with scaled time, from its own seeded generator so effects never shift
// the game's random sequence. Plays on Awake when playOnAwake is set.
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vec.h"

namespace engine {

class Texture;

struct ParticleBurst {
    float time = 0.f;  // seconds after Play
    int count = 10;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem final : public Behaviour {
public:
    INKDUEL_COMPONENT(ParticleSystem)
    ComponentKind registryKind() const override { return ComponentKind::Drawable; }

    float duration = 1.f;
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1.f;
    float startSpeed = 3.f;
    float startSize = 0.2f;
    float endSizeScale = 1.f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    Vec3 gravity{0, 0, 0};
    float coneAngle = 25.f;    // degrees around +y
    float emissionRate = 0.f;  // particles a second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    int sortingOrder = 0;
    std::shared_ptr<Texture> texture;  // none: plain squares
    uint32_t seed = 1;

    void Play();
    // Stops emitting; particles in flight live on unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle at its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Awake() override;
    void Update() override;
    // Advances by dt seconds; Update calls it with the frame's scaled time.
    void Simulate(float dt);

private:
    float Uniform01();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    std::minstd_rand rng_{1};
};

}  // namespace engine
