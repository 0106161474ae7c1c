// The game manager's screen forwarding: each call looks its popup up and does nothing when it is missing.
#include "game/combat/Player.h"
#include "game/drawing/TouchPad.h"
#include "game/hub/GameManager.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSkinShop.h"

namespace {
template <class T>
T* Popup(E_POPUP_TYPE type) {
    return PopupManager::Instance()->GetPopup<T>(type);
}
PopupMain* Main() {
    return Popup<PopupMain>(E_POPUP_TYPE::MAIN);
}
PopupSkinShop* SkinShop() {
    return Popup<PopupSkinShop>(E_POPUP_TYPE::SKIN_SHOP);
}
}  // namespace

void GameManager::MainPopupShowHome(bool show) {
    if (PopupMain* p = Main()) {
        IsHome_ = !show;
        p->ShowHome(show);
    }
}

void GameManager::SetMainPopupLayer(E_MAIN_LAYER_TYPE type) {
    if (PopupMain* p = Main()) p->BottomLayerSwap(type);
}

void GameManager::ShowMainPopupFeverCondition(bool show) {
    if (!IsSketch_) return;
    if (PopupMain* p = Main()) p->ShowFeverConditionLayer(show);
}

void GameManager::ShowFeverLayer(bool show) {
    if (PopupMain* p = Main()) p->ShowFeverLayer(show);
}

void GameManager::ShowSkinButton(bool show) {
    if (PopupMain* p = Main()) p->ShowSkin(show);
}

void GameManager::TutorialHide() {
    PopupMain* p = Main();
    if (!p) return;  // forwarding to a missing screen does nothing
    p->ShowDrawTutorial(false);
    p->ShowPowerDrawTutorial1(false);
    p->ShowPowerDrawTutorial2(false);
    p->ShowUpgradeAtkTutorial(false);
    p->ShowUpgradeHpTutorial(false);
}

void GameManager::FeverUseMainPopupSetting() {
    if (PopupMain* p = Main()) p->FeverUseUISetting();
}

void GameManager::ShowMainPopupLayer(E_LAYER_TYPE type, bool show) {
    if (PopupMain* p = Main()) p->ShowLayer(type, show);
}

void GameManager::ShowMainPopupFeverComplete(bool show) {
    if (PopupMain* p = Main()) {
        p->ShowFeverDrawing(!show);
        p->ShowFeverComplete(show);
    }
}

void GameManager::ShowMainPopupFightAni(bool show) {
    if (PopupMain* p = Main()) p->FightButtonAni(show);
}

void GameManager::MainPopupRefreshCoin() {
    if (PopupMain* p = Main()) p->SetCoin();
}

void GameManager::SetMainPopupFever(int fever) {
    if (PopupMain* p = Main()) p->SetFever(fever);
}

void GameManager::ShowSkinShopPopup() {
    if (PopupSkinShop* p = SkinShop()) p->Open();
}

void GameManager::SkinPopupRefreshUI() {
    if (PopupSkinShop* p = SkinShop()) p->RefeshUI();
}

void GameManager::SkinPopupGetCoinEffect(int coin) {
    if (PopupSkinShop* p = SkinShop()) p->CreateCoinObtain(coin);
}

void GameManager::InitInGamePopup() {
    PopupInGame* p = Popup<PopupInGame>(E_POPUP_TYPE::INGAME);
    if (!p) return;  // forwarding to a missing screen does nothing
    p->Open();
    if (auto* pad = dynamic_cast<TouchPad*>(p->GetTouchPad())) pad->SetPlayer(GetPlayer());
}
