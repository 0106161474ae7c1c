/*
 * Each lookup asks the registry for the concrete popup and returns it as the hub's interface, or
 * null if the slot doesn't hold that type.
 */
#include "game/ui/PopupScreenDirectory.h"

#include "engine/core/Engine.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSkinShop.h"

MainScreenFace* PopupScreenDirectory::MainScreen() {
    return PopupManager::Instance()->GetPopup<PopupMain>(E_POPUP_TYPE::MAIN);
}

// Searches the scene for the registry, so a scene without one gives nullptr.
MainScreenFace* PopupScreenDirectory::FindMainScreen() {
    auto* popups = engine::Engine::Current().FindObjectOfType<PopupManager>();
    return popups ? popups->GetPopup<PopupMain>(E_POPUP_TYPE::MAIN) : nullptr;
}

SkinShopFace* PopupScreenDirectory::SkinShop() {
    return PopupManager::Instance()->GetPopup<PopupSkinShop>(E_POPUP_TYPE::SKIN_SHOP);
}

InGameFace* PopupScreenDirectory::InGame() {
    return PopupManager::Instance()->GetPopup<PopupInGame>(E_POPUP_TYPE::INGAME);
}
