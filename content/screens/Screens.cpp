#include "content/screens/Screens.h"

#include <optional>

#include "content/screens/Pictures.h"
#include "content/screens/ScreenKit.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "game/data/TableEnums.h"
#include "game/ui/PopupDebug.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSkinShop.h"
#include "game/ui/ScreenEnums.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/Toast.h"

namespace content::screens {

namespace {

constexpr int kPictureSize = 96;  // pixels a side of the sketch and weapon pictures

// What a picture's texture paints it with when first shown: one named type for all of them, so
// the program carries one small wrapper of it.
struct PicturePaint {
    Picture picture;
    std::optional<engine::Color> tint;
    std::shared_ptr<engine::Texture> operator()() const {
        return Paint(picture, kPictureSize, tint ? &*tint : nullptr);
    }
};

}  // namespace

ScreenSprites BuildScreenSprites(const std::vector<engine::Ref<engine::GameObject>>& skinFigures,
                                 const PaintAside& homeAside) {
    ScreenSprites art;
    art.circle = CircleSprite();
    art.coin = CoinSprite();
    art.skins = BuildSkinPictures(skinFigures);
    // Painted when first shown: most wait for the in-game screen, not the home screen.
    auto lazy = [](Picture picture, std::optional<engine::Color> tint = std::nullopt) {
        return engine::Texture::CreateLazy(kPictureSize, kPictureSize,
                                           PicturePaint{std::move(picture), tint});
    };
    auto home = [&](Picture picture, std::optional<engine::Color> tint = std::nullopt) {
        if (!homeAside) return lazy(std::move(picture), tint);
        return engine::Texture::CreateLazy(kPictureSize, kPictureSize,
                                           homeAside(PicturePaint{std::move(picture), tint}));
    };
    const engine::Color shadow{0.30f, 0.31f, 0.36f, 1};
    for (int i = 0; i < static_cast<int>(E_SKETCH_TYPE::MAX); ++i) {
        art.sketches.push_back(lazy(SketchPicture(i)));
        art.sketchShadows.push_back(lazy(SketchPicture(i), shadow));
    }
    for (int i = 0; i < 4; ++i) art.weapons.push_back(lazy(WeaponPicture(i)));
    const engine::Color unpaid{0.80f, 0.81f, 0.84f, 1};
    for (int i = 0; i < 4; ++i) {
        art.upgrades.push_back(home(UpgradePicture(i)));
        art.upgradeShadows.push_back(home(UpgradePicture(i), unpaid));
    }
    return art;
}

ScreenSet BuildScreens(PopupManager& popups, const ScreenSprites& art, bool withDebugPanel) {
    ScreenSet set;
    set.canvas = engine::GameObject::Create("Canvas");
    // The game camera keeps every root canvas on its letterboxed 9:16 viewport.
    set.canvas->AddComponent<engine::Canvas>();
    // Popup slots by E_POPUP_TYPE: MAIN, INGAME, SKIN_SHOP.
    set.main = BuildMainScreen(set.canvas, art);
    SettingsPanel* settings = BuildSettingsPanel(&set.main->gameObject());
    // The drawing hint's hand holds still under the open options.
    if (auto* hand = set.main->gameObject().GetComponent<HandHint>()) hand->pauseWhile = settings->panel;
    set.inGame = BuildInGameScreen(set.canvas, art);
    set.skinShop = BuildSkinShopScreen(set.canvas, art);
    popups.popups = {set.main, set.inGame, set.skinShop};
    if (withDebugPanel) set.debug = BuildDebugPanel(set.canvas);
    return set;
}

}  // namespace content::screens
