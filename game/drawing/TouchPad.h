// TouchPad: the in-game screen's drag surface in battle. The side of the drag (right of where it began
// or not) walks the player forward or back every physics step; releasing stops both fighters. The
// first drag of a screen schedules the drag tutorial's next step. It does not draw lines.
#pragma once
#include "engine/core/Vec.h"
#include "engine/ui/DragSurface.h"

class Player;

class TouchPad : public engine::DragSurface {
public:
    INKDUEL_COMPONENT(TouchPad)
    TouchPad();

    bool isMove = false;
    bool isTutorial = false;
    Player* player = nullptr;  // refreshed by SetPlayer; the scene owns the player
    engine::Vec2 touchBeginPos{};
    engine::Vec2 touchDragPos{};

    void SetPlayer(Player* p) { player = p; }
    void DragPlayerPosUpdate(engine::Vec2 pos) { touchDragPos = pos; }

    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override { DragPlayerPosUpdate(e.position); }
    void OnEndDrag(const engine::PointerEventData&) override { DragEnd(); }
    void FixedUpdate() override { CharacterUpdate(); }

private:
    void SetTouchBeginPos(engine::Vec2 pos);
    void DragEnd();
    void TutorialSetting();
    void CharacterUpdate();
};
