#include "content/screens/Screens.h"

#include "content/screens/Pictures.h"
#include "content/screens/ScreenKit.h"
#include "engine/ui/Canvas.h"
#include "game/core/Enums.h"
#include "game/ui/PopupDebug.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSkinShop.h"

namespace content::screens {

ScreenSprites BuildScreenSprites(const std::vector<engine::Ref<engine::GameObject>>& skinFigures) {
    ScreenSprites art;
    art.circle = CircleSprite();
    art.coin = CoinSprite();
    art.skins = BuildSkinPictures(skinFigures);
    const engine::Color shadow{0.30f, 0.31f, 0.36f, 1};
    for (int i = 0; i < static_cast<int>(E_SKETCH_TYPE::MAX); ++i) {
        Picture picture = SketchPicture(i);
        art.sketches.push_back(Paint(picture, 96));
        art.sketchShadows.push_back(Paint(picture, 96, &shadow));
    }
    for (int i = 0; i < 4; ++i) art.weapons.push_back(Paint(WeaponPicture(i), 96));
    return art;
}

ScreenSet BuildScreens(PopupManager& popups, const ScreenSprites& art, bool withDebugPanel) {
    ScreenSet set;
    set.canvas = engine::GameObject::Create("Canvas");
    // The game camera keeps every root canvas on its letterboxed 9:16 viewport.
    set.canvas->AddComponent<engine::Canvas>();
    // Popup slots by E_POPUP_TYPE: MAIN, INGAME, SKIN_SHOP.
    set.main = BuildMainScreen(set.canvas, art);
    BuildSettingsPanel(&set.main->gameObject());
    set.inGame = BuildInGameScreen(set.canvas, art);
    set.skinShop = BuildSkinShopScreen(set.canvas, art);
    popups.popups = {set.main, set.inGame, set.skinShop};
    if (withDebugPanel) set.debug = BuildDebugPanel(set.canvas);
    return set;
}

}  // namespace content::screens
