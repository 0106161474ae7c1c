// PopupMain: the home and drawing screen. Home shows the stage, the coins and the four upgrade buttons;
// drawing shows the ink gauge, the fever (power drawing) controls and the fight button. It displays what
// the profile and the tables hold and turns button presses into game-manager calls; the game manager and
// the drawing area drive its visibility through the Show*/Set* operations. The widgets belong to the
// scene (content lays them out and wires the references); the popup only points at them.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/ui/UiLook.h"
#include "game/data/TableEnums.h"
#include "game/hub/ScreenFaces.h"
#include "game/objects/ObjectEnums.h"
#include "game/ui/PopupBase.h"
#include "game/ui/ScreenEnums.h"
#include "game/ui/UiWidgets.h"

class PopupMain : public PopupBase, public MainScreenFace {
public:
    INKDUEL_COMPONENT(PopupMain)
    PopupMain();

    static constexpr int SKIN_BUTTON_ANI_STAGE = 8;
    // String table keys.
    std::array<std::string, 4> strUpgradeTitle{"main.upgradeAtk", "main.upgradeInk", "main.upgradeHp",
                                               "main.upgradeOffline"};
    E_SKETCH_TYPE selectSketchType = E_SKETCH_TYPE::CAR;
    E_WEAPON_BASE_TYPE feverPreWeaponType = E_WEAPON_BASE_TYPE::HAMMER;
    int feverPreWeaponPropIndex = 0;

    void InitUI() override;
    void OnTouchBackButton() override {}

    // Display.
    void SetCoin() override;
    // The texts this popup writes itself, said again after a change of language.
    void RefreshTexts();
    void SetStage(int stage);
    void SetUpgradeUI();
    void SetUpgradeUI(E_UPGRADE_TYPE type);
    void SetFever(int fever) override;
    void SetInk(float amount);
    void SetFevercondition(float value);
    void InitFeverButton(int fever);
    void ShowHome(bool show) override;
    void ShowSkin(bool show) override;
    void ShowLayer(E_LAYER_TYPE type, bool show) override;
    void ShowFeverLayer(bool show) override;
    void ShowFeverConditionLayer(bool show) override;
    void FeverUseUISetting() override;
    void ShowFeverDrawing(bool show) override;
    void ShowFeverComplete(bool show) override;
    void ShowStageBG(bool normal);
    void BottomLayerSwap(E_MAIN_LAYER_TYPE type) override;
    void FightButtonAni(bool ani) override;
    void ShowDrawTutorial(bool show) override;
    void ShowPowerDrawTutorial1(bool show) override;
    void ShowPowerDrawTutorial2(bool show) override;
    void ShowUpgradeAtkTutorial(bool show) override;
    void ShowUpgradeHpTutorial(bool show) override;
    void ShowTutorialUpgradeAtk();
    void ShowTutorialUpgradeHp();
    void SkinButtonAni();
    void CreateEffectText(E_UTILITY_TYPE type, engine::Vec3 pos) override;
    bool IsTutorial() const;
    void BuyPriceCheck(E_UPGRADE_TYPE type);
    void SettingPreviewSketch(E_SKETCH_TYPE type);
    void SetSketchNew();

    // Button handlers.
    void OnTouchUpgradeAttack();
    void OnTouchUpgradeBuyHP();
    void OnTouchUpgradeBuyInk();
    void OnTouchUpgradeBuyOffCoin();
    void OnTouchFever();
    void OnTouchSketchLeft();
    void OnTouchSketchRight();
    void OnTouchReset();
    void OnTouchSkin();
    void OnTouchHome();
    void OnTouchFight();

    // Widgets, indexed by E_UPGRADE_TYPE where they are arrays.
    std::vector<ui::ObjectRef> upgradeBtn, upgradeBtnNormal, upgradeIcon, upgradeArrow;
    std::vector<ui::ObjectRef> upgradeBtnGray, upgradeIconGray, upgradeArrowGray;
    std::vector<ui::TextRef> textTitle, textShopLv, textShopPrice;
    std::vector<engine::Ref<engine::UiLook>> upgradePriceLook;  // shakes when a tap can't pay (drawn only)
    std::vector<ui::ObjectRef> feverGage;                       // element i: i + 1 charges
    std::vector<ui::ObjectRef> feverConditionEffect;            // spark anchors
    std::vector<ui::ObjectRef> uiLayer;                         // by E_LAYER_TYPE
    ui::ObjectRef upgradeLayer, fightLayer, feverLayer, buttonFeverOn, buttonFeverOff;
    ui::ObjectRef FeverReady, FeverActive, FeverDrawing, FeverComplete, feverUI, inkUI;
    ui::ImageRef gageInk, feverConditionGage;
    ui::ObjectRef feverConditionBG;
    ui::TextRef textFeverPercent, textSketchName;
    ui::ObjectRef sketchNew, home, stageBGNormal, stageBGBonus;
    engine::Ref<UiPulse> buttonFight, skin;
    ui::TextRef textStage, textCoin;
    ui::ObjectRef tutorialDraw, tutorialPowerDraw1, tutorialPowerDraw2, tutorialUpgradeAtk, tutorialUpgradeHp;

private:
    bool IsBonusStage() const;
};
