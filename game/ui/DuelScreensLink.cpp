/*
 * Answers the duel's and the drawing's calls for screens by passing them on to the popups in the
 * live PopupManager. Install puts a finder function into each of the two interfaces; both run
 * Find, which gives one shared object while a registry exists and null otherwise. The calls then
 * look their popup up by type and do nothing when it isn't there.
 */
#include "game/ui/DuelScreensLink.h"

#include "engine/core/Ref.h"
#include "game/combat/DuelScreens.h"
#include "game/drawing/DrawScreens.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSkinShop.h"

namespace {

// Holds nothing: each call asks the registry that Find has just seen exist. A screen the scene was built
// without shows nothing.
class PopupScreens final : public IDuelScreens, public IDrawScreens {
public:
    static PopupScreens* Find() {
        static PopupScreens screens;
        return PopupManager::Existing() ? &screens : nullptr;
    }

    void ShowWin() override {
        // The win goes through a wait of a second or more before its panel opens; ShowFail and
        // ShowPerfect act at once.
        if (PopupInGame* ingame = InGame()) ingame->DelayShowWin();
    }
    void ShowFail() override {
        if (PopupInGame* ingame = InGame()) ingame->ShowFail();
    }
    void ShowPerfect() override {
        if (PopupInGame* ingame = InGame()) ingame->ShowPerfect(true);
    }

    InkGauge MainScreenGauge() override {
        engine::Ref<PopupMain> main = Popups().GetPopup<PopupMain>(E_POPUP_TYPE::MAIN);
        if (!main) return {};
        // Both functions keep a Ref to the main popup and test it at every call, so a gauge held
        // longer than the popup does nothing.
        return {[main](float fill) {
                    if (main) main->SetInk(fill);
                },
                [main](float value) {
                    if (main) main->SetFevercondition(value);
                }};
    }
    bool IsSkinShopOpen() const override {
        auto* shop = Popups().GetPopup<PopupSkinShop>(E_POPUP_TYPE::SKIN_SHOP);
        return shop && shop->gameObject().activeSelf();
    }
    void ShowTutorialRelease() override {
        PopupInGame* ingame = InGame();
        if (!ingame) return;
        ingame->ShowTutorialDrag(false);
        ingame->ShowTutorialRelease(true);
    }

private:
    static PopupManager& Popups() { return *PopupManager::Existing(); }
    static PopupInGame* InGame() { return Popups().GetPopup<PopupInGame>(E_POPUP_TYPE::INGAME); }
};

}  // namespace

namespace duel_screens_link {

void Install() {
    IDuelScreens::find = []() -> IDuelScreens* { return PopupScreens::Find(); };
    IDrawScreens::find = []() -> IDrawScreens* { return PopupScreens::Find(); };
}

}  // namespace duel_screens_link
