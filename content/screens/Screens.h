// The screens of the game scene: one canvas at the 720 x 1280 reference (kept on the cameras' 9:16
// viewport) and the four popups laid out under it with every widget wired to its popup.
#pragma once
#include <memory>
#include <vector>

#include "content/screens/PaintAside.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PopupManager;
class PopupMain;
class PopupInGame;
class PopupSkinShop;
class PopupDebug;
class SettingsPanel;

namespace engine {
class Texture;
}

namespace content::screens {

// Pictures the screens share, made once with the templates (a scene load only points at them).
struct ScreenSprites {
    std::shared_ptr<engine::Texture> circle;
    std::shared_ptr<engine::Texture> coin;
    std::vector<std::shared_ptr<engine::Texture>> skins;           // slot pictures by skin id
    std::vector<std::shared_ptr<engine::Texture>> sketches;        // by E_SKETCH_TYPE, in colour
    std::vector<std::shared_ptr<engine::Texture>> sketchShadows;   // the same outlines, one grey
    std::vector<std::shared_ptr<engine::Texture>> weapons;         // sword, spear, fire, thunder
    std::vector<std::shared_ptr<engine::Texture>> upgrades;        // by E_UPGRADE_TYPE
    std::vector<std::shared_ptr<engine::Texture>> upgradeShadows;  // the same, one grey (can't pay)
};
// `skinFigures`: the shop previews of the characters, by skin id, that the skin pictures are drawn from.
// `homeAside`: where the home screen's own pictures are painted from now on, so that its first frame
// finds them painted (a program with threads); the pixels are the same.
ScreenSprites BuildScreenSprites(const std::vector<engine::Ref<engine::GameObject>>& skinFigures,
                                 const PaintAside& homeAside = nullptr);
std::vector<std::shared_ptr<engine::Texture>> BuildSkinPictures(
    const std::vector<engine::Ref<engine::GameObject>>& figures);

struct ScreenSet {
    engine::GameObject* canvas = nullptr;
    PopupMain* main = nullptr;
    PopupInGame* inGame = nullptr;
    PopupSkinShop* skinShop = nullptr;
    PopupDebug* debug = nullptr;  // only with the debug-panel switch
};

// Builds the canvas and the popups, registers MAIN, INGAME and SKIN_SHOP with `popups` by type.
ScreenSet BuildScreens(PopupManager& popups, const ScreenSprites& art, bool withDebugPanel);

PopupMain* BuildMainScreen(engine::GameObject* canvas, const ScreenSprites& art);
// The home screen's options (volumes, vibration), on top of the main screen.
SettingsPanel* BuildSettingsPanel(engine::GameObject* mainScreen);
PopupInGame* BuildInGameScreen(engine::GameObject* canvas, const ScreenSprites& art);
PopupSkinShop* BuildSkinShopScreen(engine::GameObject* canvas, const ScreenSprites& art);
PopupDebug* BuildDebugPanel(engine::GameObject* canvas);

}  // namespace content::screens
