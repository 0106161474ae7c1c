// The game manager's screen forwarding: each call looks its screen up and does nothing when it is missing.
#include "game/combat/Player.h"
#include "game/drawing/TouchPad.h"
#include "game/hub/GameManager.h"

// Passes the game's requests on to the main screen, the skin shop and the battle screen, so
// callers need not know whether a screen exists. Most calls are a lookup, a null test and one
// call; a few add a condition, set several layers together or connect the touch pad to the player.
void GameManager::MainPopupShowHome(bool show) {
    if (MainScreenFace* p = screens_.Main()) {
        screens_.IsHome = !show;
        p->ShowHome(show);
    }
}

void GameManager::SetMainPopupLayer(E_MAIN_LAYER_TYPE type) {
    if (MainScreenFace* p = screens_.Main()) p->BottomLayerSwap(type);
}

void GameManager::ShowMainPopupFeverCondition(bool show) {
    // The fever condition belongs to a power drawing, so in an ordinary one the call changes
    // nothing, not even to hide the layer.
    if (!sketch_.IsSketch) return;
    if (MainScreenFace* p = screens_.Main()) p->ShowFeverConditionLayer(show);
}

void GameManager::ShowFeverLayer(bool show) {
    if (MainScreenFace* p = screens_.Main()) p->ShowFeverLayer(show);
}

void GameManager::ShowSkinButton(bool show) {
    if (MainScreenFace* p = screens_.Main()) p->ShowSkin(show);
}

void GameManager::TutorialHide() {
    MainScreenFace* p = screens_.Main();
    if (!p) return;  // forwarding to a missing screen does nothing
    // Every hint is hidden without asking which one is showing, so callers need not keep track.
    p->ShowDrawTutorial(false);
    p->ShowPowerDrawTutorial1(false);
    p->ShowPowerDrawTutorial2(false);
    p->ShowUpgradeAtkTutorial(false);
    p->ShowUpgradeHpTutorial(false);
}

void GameManager::FeverUseMainPopupSetting() {
    if (MainScreenFace* p = screens_.Main()) p->FeverUseUISetting();
}

void GameManager::ShowMainPopupLayer(E_LAYER_TYPE type, bool show) {
    if (MainScreenFace* p = screens_.Main()) p->ShowLayer(type, show);
}

void GameManager::ShowMainPopupFeverComplete(bool show) {
    if (MainScreenFace* p = screens_.Main()) {
        // The two layers get opposite values, so completing the drawing replaces one with the
        // other.
        p->ShowFeverDrawing(!show);
        p->ShowFeverComplete(show);
    }
}

void GameManager::ShowMainPopupFightAni(bool show) {
    if (MainScreenFace* p = screens_.Main()) p->FightButtonAni(show);
}

void GameManager::MainPopupRefreshCoin() {
    // No amount is passed, so the balance has to change before this call, as it does in
    // RewardReceivedSkinPopup.
    if (MainScreenFace* p = screens_.Main()) p->SetCoin();
}

void GameManager::SetMainPopupFever(int fever) {
    if (MainScreenFace* p = screens_.Main()) p->SetFever(fever);
}

void GameManager::ShowSkinShopPopup() {
    if (SkinShopFace* p = screens_.SkinShop()) p->Open();
}

void GameManager::SkinPopupRefreshUI() {
    if (SkinShopFace* p = screens_.SkinShop()) p->RefeshUI();
}

void GameManager::SkinPopupGetCoinEffect(int coin) {
    if (SkinShopFace* p = screens_.SkinShop()) p->CreateCoinObtain(coin);
}

void GameManager::InitInGamePopup() {
    InGameFace* p = screens_.InGame();
    if (!p) return;  // forwarding to a missing screen does nothing
    p->Open();
    // The screen hands out its pad as a more general type; if it is not a TouchPad, no player is
    // connected. The player should exist by now, since GetPlayer is asked at this point.
    if (auto* pad = dynamic_cast<TouchPad*>(p->GetTouchPad())) pad->SetPlayer(GetPlayer());
}
