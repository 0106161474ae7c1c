/*
 * Builds the particle effect templates from two recipes: Burst throws all its particles out at
 * once, and Aura emits steadily in a loop. Each recipe creates an object with one ParticleSystem,
 * and BuildEffects puts the result into one of three lists. The lists are looked up by enumeration
 * value, so an effect's position is its key and the order of the calls must follow the
 * enumerations. One seed counter runs through all three lists.
 */
#include "content/effects/Effects.h"

#include <string>

#include "content/effects/EffectSprites.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/TableEnums.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

namespace {

// BuildEffects fills this by position, and the last four numbers are all floats, so swapping two
// of them still compiles. Trailing fields left out keep their defaults: DAMAGE stops at its
// lifetime and so gets gravity -6 and round dots.
struct BurstDesc {
    const char* name = "Burst";
    Color start = Color::White();
    Color end{1, 1, 1, 0};
    int count = 24;
    float speed = 5;
    float size = 0.25f;
    float lifetime = 0.5f;
    float gravity = -6;
    bool spark = false;  // star-shaped rather than round
};

// The system's duration equals the particles' lifetime, and the whole count leaves at time 0, so
// the burst is over after one lifetime.
GameObject* Burst(const BurstDesc& d, uint32_t seed) {
    GameObject* o = GameObject::Create(d.name);
    auto* p = o->AddComponent<ParticleSystem>();
    p->duration = d.lifetime;
    p->startLifetime = d.lifetime;
    p->startSpeed = d.speed;
    p->startSize = d.size;
    p->endSizeScale = 0.2f;
    p->startColor = d.start;
    p->endColor = d.end;
    p->gravity = {0, d.gravity, 0};
    p->coneAngle = 180;
    p->bursts = {{0.f, d.count}};
    p->sortingOrder = 10;
    p->seed = seed;
    p->texture = d.spark ? SparkSprite() : SoftDotSprite();
    return o;
}

// A looping glow that stays with its parent until hidden or destroyed.
GameObject* Aura(const char* name, Color start, Color end, float rate, float size, uint32_t seed) {
    GameObject* o = GameObject::Create(name);
    auto* p = o->AddComponent<ParticleSystem>();
    p->loop = true;
    p->duration = 1;
    p->startLifetime = 0.7f;
    p->startSpeed = 1.2f;
    p->startSize = size;
    p->endSizeScale = 0.3f;
    p->startColor = start;
    p->endColor = end;
    p->gravity = {0, 1.5f, 0};
    p->coneAngle = 40;
    // Rate times the 0.7 lifetime is the number alive at once: the boss aura's 40 keeps about 28
    // particles going.
    p->emissionRate = rate;
    p->sortingOrder = 5;
    p->seed = seed;
    p->texture = SoftDotSprite();
    return o;
}

}  // namespace

EffectTemplates BuildEffects() {
    EffectTemplates out;
    // Effects take seeds 11 to 20, sketch effects 21 to 32 and enemy hits 33 to 39. An effect
    // inserted early shifts the seed, and so the scatter, of those after it.
    uint32_t seed = 11;
    auto add = [&](GameObject* o) { out.effects.emplace_back(o); };
    add(Burst({"DAMAGE", {1, 0.3f, 0.25f}, {1, 0.9f, 0.5f, 0}, 28, 6, 0.28f, 0.45f}, seed++));
    // The four upgrade bursts set gravity to 2 instead of the default -6, so their sparks drift
    // upwards.
    add(Burst({"UPGRADE_ATK", {1, 0.4f, 0.2f}, {1, 0.8f, 0.2f, 0}, 30, 4, 0.45f, 0.8f, 2, true}, seed++));
    add(Burst({"UPGRADE_HP", {0.3f, 1, 0.4f}, {0.8f, 1, 0.6f, 0}, 30, 4, 0.45f, 0.8f, 2, true}, seed++));
    add(Burst({"UPGRADE_INK", {0.25f, 0.45f, 1}, {0.6f, 0.8f, 1, 0}, 30, 4, 0.45f, 0.8f, 2, true}, seed++));
    add(Burst({"UPGRADE_OFFCOIN", {1, 0.85f, 0.2f}, {1, 1, 0.6f, 0}, 30, 4, 0.45f, 0.8f, 2, true}, seed++));
    add(Aura("ENEMY_BOSS_AURA", {0.7f, 0.2f, 1, 0.9f}, {0.3f, 0, 0.6f, 0}, 40, 0.45f, seed++));
    add(Burst({"DAMAGE_COUNTER", {1, 0.9f, 0.2f}, {1, 0.4f, 0.1f, 0}, 44, 9, 0.5f, 0.45f, -6, true}, seed++));
    add(Aura("PINCH_STATE", {1, 0.15f, 0.1f, 0.9f}, {1, 0.5f, 0.2f, 0}, 30, 0.3f, seed++));
    add(Aura("COUNTER_STATE1", {1, 1, 0.3f, 0.9f}, {1, 0.8f, 0.2f, 0}, 25, 0.25f, seed++));
    add(Aura("COUNTER_STATE2", {1, 0.95f, 0.35f, 0.95f}, {1, 0.7f, 0.1f, 0}, 30, 0.3f, seed++));

    // One colour per sketch effect, in the order of the enumeration.
    const Color sketch[] = {{0.9f, 0.2f, 0.2f},  {1, 0.55f, 0.1f}, {0.3f, 0.85f, 0.3f}, {1, 0.35f, 0.6f},
                            {0.8f, 0.8f, 0.85f}, {1, 0.85f, 0.2f}, {0.85f, 0.85f, 1},   {0.9f, 0.1f, 0.3f},
                            {1, 0.95f, 0.3f},    {0.6f, 0.4f, 1},  {0.6f, 0.35f, 0.2f}, {0.3f, 0.5f, 1}};
    // Stops the build when a sketch effect is added without a colour. It compares counts only, so
    // the order still has to be kept by hand.
    static_assert(std::size(sketch) == static_cast<size_t>(E_SKETCH_EFFECT_TYPE::MAX));
    for (size_t i = 0; i < std::size(sketch); ++i) {
        Color c = sketch[i];
        std::string name = "SketchEffect" + std::to_string(i);
        // The end colour is the start colour with zero alpha, so the sparks fade without changing
        // hue.
        out.sketchEffects.emplace_back(
            Burst({name.c_str(), c, {c.r, c.g, c.b, 0}, 40, 7, 0.45f, 0.6f, -6, true}, seed++));
    }

    // Enemy hit effects: the colour of what flies off each enemy (the gift box sheds confetti).
    const Color enemy[] = {{0.5f, 0.85f, 0.3f},  {0.45f, 0.75f, 0.25f}, {0.7f, 0.5f, 0.8f},
                           {0.65f, 0.4f, 0.75f}, {0.8f, 0.82f, 0.9f},   {0.5f, 0.5f, 0.55f},
                           {1, 0.85f, 0.2f}};
    static_assert(std::size(enemy) == static_cast<size_t>(E_ENEMY_TYPE::MAX));
    for (size_t i = 0; i < std::size(enemy); ++i) {
        Color c = enemy[i];
        std::string name = "EnemyDamage" + std::to_string(i);
        // These pale towards white as they fade, and take the default gravity and round dots.
        out.enemyDamage.emplace_back(Burst({name.c_str(), c, {1, 1, 1, 0}, 26, 6, 0.26f, 0.5f}, seed++));
    }
    return out;
}

}  // namespace content
