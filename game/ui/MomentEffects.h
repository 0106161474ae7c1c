// Drawn-only touches around the duel and the drawing, never part of the play: a burst at the knock-out
// and confetti on a win, the enemy's world labels out of the way of the result panels, and floating
// texts that, where a newer one covers them, fade out sooner (their lifetime stays the rules').
// Each reads the render module's renderOnlyEffects and does nothing while it is off; their particles
// draw from the particle systems' own generators, so the game's seeded sequence never moves.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

class Enemy;

// Whether the drawn-only effects are drawn: the render module's setting, on when there is none.
bool RenderOnlyEffectsOn();

// The beat between the knock-out and the result: `burst` at the fighter that fell, and on a win the
// `confetti` over the duel. Everything is gone before the win panel can show (a second of real time),
// and on a loss before the fail panel's shade eases in.
class KnockOutBeat : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(KnockOutBeat)
    engine::Ref<engine::ParticleSystem> burst;
    std::vector<engine::Ref<engine::ParticleSystem>> confetti;
    engine::Ref<engine::GameObject> win;  // the beat ends when it shows
    float maxSeconds = 0.95f;             // real time, under the win's one second
    float lossSeconds = 0.6f;             // under the fail panel's hold before its shade

    void LateUpdate() override;
    // Seconds since the knock-out while the beat plays; -1 otherwise.
    float beatAge() const { return age_; }
    // Particles of the beat now in flight.
    int liveParticles() const;

private:
    void Begin(engine::Vec3 at, bool won);
    void End();
    engine::Ref<Enemy> enemy_;
    bool playerLive_ = false, enemyLive_ = false, won_ = false;
    float age_ = -1;
};

// Keeps the enemy's world labels (its weapon's name) off the result panels: hidden while one shows.
class ResultLabelsOff : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(ResultLabelsOff)
    engine::Ref<engine::GameObject> win, fail;
    void LateUpdate() override;

private:
    engine::Ref<engine::TextMesh> hidden_;
    float alpha_ = 1, outlineAlpha_ = 1;
};

// On a floating text: once a newer floating text of the same parent overlaps it, it fades out over
// `fadeSeconds` (the object still lives as long as it always did).
class FloatingTextLook : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(FloatingTextLook)
    float fadeSeconds = 0.2f;

    void Update() override;
    float age() const { return age_; }
    float fade() const { return fade_; }

private:
    float age_ = 0, fade_ = 1, baseAlpha_ = -1, baseOutlineAlpha_ = -1;
};
