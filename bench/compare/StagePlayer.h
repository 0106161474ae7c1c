// StagePlayer: plays stages one after another the way the scenario tests do (a stroke from the first
// prop over the weapon base, the fight button, walking up and swinging, the win panel), deciding one
// frame's input at a time so a long run can be measured at any frame. It never blocks and never
// gives up: a stage it cannot finish in time is left through whichever panel button is showing.
#pragma once
#include <cmath>
#include <vector>

#include "apps/inkduel/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/hub/GameManager.h"

namespace bench {

class StagePlayer {
public:
    explicit StagePlayer(engine::Engine& engine) : engine_(engine) {}

    // Queues this frame's input; call before each frame.
    void BeforeFrame() {
        ++inPhase_;
        GameManager* gm = GameManager::Existing();
        if (!gm) return;
        switch (phase_) {
            case Phase::WaitDraw:
                if (gm->GetGameState() == E_GAME_STATE::DRAW && inPhase_ > 2)
                    StartStroke();
                else if (inPhase_ > 600)
                    Unstick();
                break;
            case Phase::Stroke:
                StrokeStep();
                break;
            case Phase::Fight:
                if (inPhase_ == 2) Tap("OnTouchFight");
                if (gm->GetGameState() == E_GAME_STATE::BATTLE)
                    Enter(Phase::Battle);
                else if (inPhase_ > 30)
                    Enter(Phase::WaitDraw);  // no weapon: draw again
                break;
            case Phase::Battle:
                BattleStep(*gm);
                break;
            case Phase::Panel:
                // The coins count up before the win button takes a tap.
                if (inPhase_ > 150 && (Tap("OnTouchWin") || Tap("OnTouchFail"))) {
                    ++stages_;
                    Enter(Phase::Bonus);
                } else if (inPhase_ > 900) {
                    Unstick();
                }
                break;
            case Phase::Bonus:
                if (inPhase_ == 2) Tap("OnTouchBonusOk");
                if (inPhase_ > 3) Enter(Phase::WaitDraw);
                break;
        }
    }
    int stagesPlayed() const { return stages_; }

private:
    enum class Phase { WaitDraw, Stroke, Fight, Battle, Panel, Bonus };

    void Enter(Phase p) {
        phase_ = p;
        inPhase_ = 0;
    }
    bool Tap(const char* handler) {
        engine::UiSystem* ui = engine::UiSystem::Of(engine_);
        return ui && ui->FindActiveButton(handler) && ui->PressButton(handler);
    }
    void Pointer(engine::InputEvent::Type type, engine::Vec2 reference) {
        engine::InputEvent e{};
        e.type = type;
        e.position = engine::UiSystem::ReferenceToScreen(reference);
        engine_.input().Queue(std::move(e));
    }
    void Unstick() {
        for (const char* b : {"OnTouchWin", "OnTouchFail", "OnTouchBonusOk", "OnTouchClose"})
            if (Tap(b)) break;
        inPhase_ = 0;
    }
    void StartStroke() {
        auto dump = BuildStateDump();
        const auto& props = dump["drawing"]["props"];
        const auto& base = dump["drawing"]["weaponBase"];
        if (props.empty() || base.is_null()) return;
        from_ = {props[0]["screen"][0].get<float>(), props[0]["screen"][1].get<float>()};
        to_ = {base["screen"][0].get<float>(), base["screen"][1].get<float>()};
        Enter(Phase::Stroke);
    }
    void StrokeStep() {
        using T = engine::InputEvent::Type;
        if (inPhase_ == 1)
            Pointer(T::PointerDown, from_);
        else if (inPhase_ <= 13)
            Pointer(T::PointerMove, from_ + (to_ - from_) * ((inPhase_ - 1) / 12.f));
        else if (inPhase_ == 14)
            Pointer(T::PointerUp, to_);
        else if (inPhase_ == 16)
            Enter(Phase::Fight);
    }
    // Far away the finger stays down; close by it taps forward for a moment and lets go a while.
    void BattleStep(GameManager& gm) {
        using T = engine::InputEvent::Type;
        if (gm.GetGameState() != E_GAME_STATE::BATTLE || inPhase_ > 60 * 90) {
            if (held_) Pointer(T::PointerUp, {400, 640});
            held_ = false;
            Enter(Phase::Panel);
            return;
        }
        if (dragStep_ > 0) {
            Pointer(T::PointerMove, {300.f + dragStep_ * 10.f, 640});
            dragStep_ = dragStep_ == 10 ? 0 : dragStep_ + 1;
            return;
        }
        float gap = std::fabs(gm.GetEnemyPos().x - gm.GetPlayerPos().x);
        bool wantHeld = gap > 3.5f || inPhase_ % 120 < 20;
        if (wantHeld && !held_) {
            Pointer(T::PointerDown, {300, 640});
            held_ = true;
            dragStep_ = 1;
        } else if (!wantHeld && held_) {
            Pointer(T::PointerUp, {400, 640});
            held_ = false;
        }
    }

    engine::Engine& engine_;
    Phase phase_ = Phase::WaitDraw;
    int inPhase_ = 0;
    int stages_ = 0;
    int dragStep_ = 0;
    bool held_ = false;
    engine::Vec2 from_, to_;
};

}  // namespace bench
