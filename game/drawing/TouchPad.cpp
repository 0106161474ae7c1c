#include "game/drawing/TouchPad.h"

#include "game/combat/DuelHost.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/Const.h"
#include "game/data/UserInfo.h"
#include "game/drawing/DrawScreens.h"

TouchPad::TouchPad() {
    // Invoke finds the method by this string, so the two spellings must match.
    BindMethod("TutorialSetting", &TouchPad::TutorialSetting);
}

void TouchPad::OnBeginDrag(const engine::PointerEventData& e) {
    Invoke("TutorialSetting", 1.5f);
    SetTouchBeginPos(e.position);
}

void TouchPad::SetTouchBeginPos(engine::Vec2 pos) {
    IDuelHost* gm = IDuelHost::Current();
    if (!gm || gm->GetGameState() != E_GAME_STATE::BATTLE) return;  // the pad moves the player only in a duel
    isMove = true;
    touchBeginPos = pos;
}

void TouchPad::DragEnd() {
    isMove = false;
    IDuelHost* gm = IDuelHost::Current();
    if (!gm) return;  // outside the game scene there is no player to stop
    if (Player* p = gm->GetPlayer()) p->MoveStop();
    if (Enemy* e = gm->GetEnemy()) e->MoveStop();
}

void TouchPad::TutorialSetting() {
    if (isTutorial) return;
    isTutorial = true;
    IDuelHost* gm = IDuelHost::Current();
    IDrawScreens* screens = IDrawScreens::Current();
    if (!gm || !screens) return;  // the hint needs the hub and the screens
    if (gm->UserData().userData().stage > Const::TUTORIAL_INGAME_LIMIT_STAGE) return;
    screens->ShowTutorialRelease();
}

void TouchPad::CharacterUpdate() {
    IDuelHost* gm = IDuelHost::Current();
    if (!gm) return;  // outside the game scene there is no player to steer
    // The player may have been rebuilt since SetPlayer; the game manager's is the live one.
    player = gm->GetPlayer();
    if (gm->GetGameState() != E_GAME_STATE::BATTLE || !player || player->IsKnockBack() || !isMove) return;
    player->PosUpdate(touchDragPos.x > touchBeginPos.x);
}
