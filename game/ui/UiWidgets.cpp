/*
 * Gives the screens short access to the game manager and profile, and animates UiPulse, whose beat
 * and pop are added into one scale.
 */
#include "game/ui/UiWidgets.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/hub/GameManager.h"

GameManager& ui::Game() {
    return *GameManager::Instance();
}
UserInfo& ui::Profile() {
    return Game().UserData();
}

void UiPulse::Play(const std::string& clip) {
    if (clip == "Scale") popTime_ = 0;
}

void UiPulse::Update() {
    float dt = engine::Time::deltaTime();
    float scale = 1;
    if (loop && speed > 0) {
        phase_ += dt * speed / period;
        // Keeps only the fraction, so the phase stays within one beat however long it runs.
        phase_ -= std::floor(phase_);
        scale += amount * std::sin(phase_ * 6.2831853f);
    }
    if (popTime_ >= 0) {
        popTime_ += dt;
        constexpr float kPop = 0.4f;
        if (popTime_ >= kPop) {
            popTime_ = -1;
        } else {
            // Half a sine wave: the pop adds 0.25 at 0.2 seconds and is back to nothing at 0.4.
            scale += 0.25f * std::sin(popTime_ / kPop * 3.1415926f);
        }
    }
    transform().SetLocalScale({scale, scale, 1});
}
