// TouchPad: the battle's drag surface on the in-game screen. A drag that starts in battle walks the
// player every physics step toward the side of the finger (right of where it began: forward), unless
// the player is knocked back; releasing stops both fighters. It references the player, owns nothing.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragSurface.h"

class Player;

class TouchPad : public engine::DragSurface {
public:
    INKDUEL_COMPONENT(TouchPad)
    TouchPad();

    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override { DragPlayerPosUpdate(e.position); }
    void OnEndDrag(const engine::PointerEventData& e) override;
    void FixedUpdate() override { CharacterUpdate(); }

    void SetPlayer(Player* p);
    void DragPlayerPosUpdate(engine::Vec2 pos) { touchDragPos = pos; }

    bool isMove = false;
    bool isTutorial = false;
    engine::Ref<Player> player;
    engine::Vec2 touchBeginPos{};
    engine::Vec2 touchDragPos{};

private:
    void SetTouchBeginPos(engine::Vec2 pos);
    void DragEnd();
    void TutorialSetting();
    void CharacterUpdate();
};
