// Our own duel feedback, drawn over what the fight itself shows and never part of it: a number for
// each hit and "COUNTER" for a counter hit, read from the fighters' numbers after their update; a
// short shake applied as the game camera's render shift (its transform and every projection stay
// as they are); the fail panel's shade and title easing in so the knocked-out fighter is seen first;
// and a drag nudge once a battle has stood still for a while. Every random draw comes from a
// generator of their own, so the game's seeded sequence never moves.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class Enemy;

class DuelFeedback : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(DuelFeedback)
    std::vector<engine::Ref<engine::Text>> numbers;  // a pool, reused oldest first
    engine::Ref<engine::Text> counter;
    float riseSeconds = 0.8f;
    float risePixels = 90.f;  // reference pixels

    void LateUpdate() override;
    void OnDisable() override;
    // Seconds of shake left, for the pictures' tests.
    float shakeLeft() const { return shakeLeft_; }

private:
    struct Floating {
        float age = -1;  // -1: idle
        float startY = 0;
        float baseSize = 0;  // the label's own font size, which the pop scales
        engine::Color fill;
    };
    void Track();
    void Pop(engine::Text& label, Floating& f, const std::string& text, engine::Vec3 world, float jitterX);
    void Hit(int damage, engine::Vec3 fighter, bool playerHurt);
    void Animate(float dt);
    void Shake(float dt);
    float Jitter() { return std::uniform_real_distribution<float>(-1.f, 1.f)(rng_); }

    std::minstd_rand rng_{17};
    std::vector<Floating> floating_;
    Floating counterState_;
    size_t next_ = 0;
    engine::Ref<Enemy> enemy_;
    int playerHp_ = 0, enemyHp_ = 0, counters_ = 0;
    float shakeLeft_ = 0, shakeSeconds_ = 0, shakeAmount_ = 0;
};

// Eases the given graphics of a panel in after `holdSeconds`, each time the panel shows; the panel's
// other widgets (its buttons) show at once, so taps and scripts are as before.
class PanelReveal : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(PanelReveal)
    std::vector<engine::Ref<engine::Graphic>> easeIn;
    float holdSeconds = 0.7f;
    float fadeSeconds = 0.35f;

    void OnEnable() override;
    void Update() override;

private:
    void Apply(float a);
    std::vector<float> alpha_, outlineAlpha_;
    float shown_ = 0;
};

// Shows `nudge` once the player has stood still for `seconds` of a battle (while the tutorial's own
// drag hint is not on screen), and hides it as soon as the player walks.
class StillNudge : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(StillNudge)
    engine::Ref<engine::GameObject> nudge;
    engine::Ref<engine::GameObject> ownHint;  // the tutorial's drag hint
    float seconds = 10.f;

    void Update() override;
    float stillSeconds() const { return still_; }

private:
    float still_ = 0;
};
