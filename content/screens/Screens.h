// The screens of the game scene: one canvas at the 720 x 1280 reference (kept on the cameras' 9:16
// viewport), the four popups laid out under it with every widget wired to its popup, and the UI
// templates the popups create at run time (flying coin, sparks, upgrade texts).
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PopupManager;
class PopupMain;
class PopupInGame;
class PopupSkinShop;
class PopupDebug;

namespace content::screens {

struct ScreenSet {
    engine::GameObject* canvas = nullptr;
    PopupMain* main = nullptr;
    PopupInGame* inGame = nullptr;
    PopupSkinShop* skinShop = nullptr;
    PopupDebug* debug = nullptr;  // only with the debug-panel switch
};

// Builds the canvas and the popups, registers MAIN, INGAME and SKIN_SHOP with `popups` by type.
ScreenSet BuildScreens(PopupManager& popups, bool withDebugPanel);

PopupMain* BuildMainScreen(engine::GameObject* canvas);
PopupInGame* BuildInGameScreen(engine::GameObject* canvas);
PopupSkinShop* BuildSkinShopScreen(engine::GameObject* canvas);
PopupDebug* BuildDebugPanel(engine::GameObject* canvas);

// Templates (built inside BeginTemplates/EndTemplates), indexed by E_UTILITY_TYPE; slots the screens
// do not use stay empty.
std::vector<engine::Ref<engine::GameObject>> BuildUtilityTemplates();

}  // namespace content::screens
