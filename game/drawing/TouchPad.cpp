#include "game/drawing/TouchPad.h"

#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupManager.h"

namespace {

bool InBattle() {
    GameManager* gm = GameManager::Existing();
    return gm && gm->GetGameState() == E_GAME_STATE::BATTLE;
}

}  // namespace

TouchPad::TouchPad() {
    BindMethod("TutorialSetting", &TouchPad::TutorialSetting);
}

void TouchPad::SetPlayer(Player* p) {
    player = p;
}

void TouchPad::OnBeginDrag(const engine::PointerEventData& e) {
    Invoke("TutorialSetting", 1.5f);
    SetTouchBeginPos(e.position);
    touchDragPos = e.position;
}

void TouchPad::OnEndDrag(const engine::PointerEventData&) {
    DragEnd();
}

void TouchPad::SetTouchBeginPos(engine::Vec2 pos) {
    if (!InBattle()) return;
    isMove = true;
    touchBeginPos = pos;
}

void TouchPad::DragEnd() {
    isMove = false;
    GameManager* gm = GameManager::Existing();
    if (player) player->MoveStop();
    if (Enemy* e = gm ? gm->GetEnemy() : nullptr) e->MoveStop();
}

void TouchPad::TutorialSetting() {
    if (isTutorial) return;
    isTutorial = true;
    GameManager* gm = GameManager::Existing();
    if (!gm || gm->userInfo.userData().stage > Const::TUTORIAL_INGAME_LIMIT_STAGE) return;
    PopupManager* popups = PopupManager::Existing();
    if (PopupInGame* p = popups ? popups->GetPopup<PopupInGame>(E_POPUP_TYPE::INGAME) : nullptr) {
        p->ShowTutorialDrag(false);
        p->ShowTutorialRelease(true);
    }
}

void TouchPad::CharacterUpdate() {
    if (!InBattle() || !player || player->IsKnockBack() || !isMove) return;
    player->PosUpdate(touchDragPos.x > touchBeginPos.x);
}
