/*
 * Pointer events all pass through SendScreen, which queues one and runs one frame, so the game
 * handles them one by one in the order sent. Button questions go to the shared ShownButtons walk
 * instead and run no frame.
 */
#include "apps/autoplay/Finger.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/hub/GameManager.h"

namespace autoplay {

void Finger::Frames(int n) {
    for (int i = 0; i < n; ++i) frame_();
}

void Finger::Send(engine::InputEvent::Type type, engine::Vec2 reference) {
    SendScreen(type, engine::UiSystem::ReferenceToScreen(reference));
}

void Finger::SendScreen(engine::InputEvent::Type type, engine::Vec2 screen) {
    engine::InputEvent e{};
    e.type = type;
    e.position = screen;
    engine_.input().Queue(std::move(e));
    frame_();
}

void Finger::Stroke(engine::Vec2 from, engine::Vec2 to, int steps) {
    Down(from);
    // With 4 steps the moves land at a quarter, half, three quarters and the end, so the release
    // adds no jump.
    for (int i = 1; i <= steps; ++i)
        Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up(to);
}

bool Finger::Tap(std::string_view handler) {
    engine::UiSystem* ui = engine::UiSystem::Of(engine_);
    // The press may change which buttons are up, so the kept walk is dropped first.
    shown_.Forget();
    return ui && ui->PressButton(handler);
}

bool Finger::Shows(std::string_view handler) {
    return shown_.Topmost(handler) != nullptr;
}

bool Finger::CanTap(std::string_view handler) {
    engine::Button* b = shown_.Topmost(handler);
    return b && b->interactable;
}

bool Finger::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        frame_();
    }
    // The last frame may have brought it about; with a limit of 0 this is the only check.
    return done();
}

GameManager* Game() {
    return GameManager::Existing();
}

bool InState(E_GAME_STATE state) {
    return Game() && Game()->GetGameState() == state;
}

}  // namespace autoplay
