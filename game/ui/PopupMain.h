// PopupMain: the home and drawing screen. The screens issue builds its widgets and handlers; until then
// these are the operations the game manager forwards to, as hooks that remember what they were told.
#pragma once
#include "engine/core/Math.h"
#include "game/core/Enums.h"
#include "engine/core/GameObject.h"
#include "game/ui/PopupBase.h"

class PopupMain : public PopupBase {
public:
    INKDUEL_COMPONENT(PopupMain)
    PopupMain();
    void InitUI() override {}
    // The fight button: hides the screen, reports the drawing's end and starts the battle.
    void OnTouchFight();
    void ShowHome(bool show) { homeShown = show; }
    void BottomLayerSwap(E_MAIN_LAYER_TYPE type) {
        bottomLayer = type;
        if (fight) fight->SetActive(type == E_MAIN_LAYER_TYPE::FIGHT);
    }
    void ShowFeverConditionLayer(bool show) { feverConditionShown = show; }
    void ShowFeverLayer(bool show) { feverLayerShown = show; }
    void ShowSkin(bool show) { skinShown = show; }
    void ShowDrawTutorial(bool) {}
    void ShowPowerDrawTutorial1(bool) {}
    void ShowPowerDrawTutorial2(bool) {}
    void ShowUpgradeAtkTutorial(bool) {}
    void ShowUpgradeHpTutorial(bool) {}
    void FeverUseUISetting() {}
    void ShowLayer(E_LAYER_TYPE, bool) {}
    void ShowFeverDrawing(bool) {}
    void ShowFeverComplete(bool) {}
    void FightButtonAni(bool) {}
    void SetCoin() {}
    void SetFever(int fever) { shownFever = fever; }
    // hooks of the drawing: the ink gauge's fill, and a floating text at the game camera's screen point
    void SetInk(float fraction) { shownInk = fraction; }
    void CreateEffectText(E_UTILITY_TYPE type, engine::Vec3 pos);

    bool homeShown = true;
    E_MAIN_LAYER_TYPE bottomLayer = E_MAIN_LAYER_TYPE::UPGRADE;
    bool feverConditionShown = false;
    bool feverLayerShown = true;
    bool skinShown = true;
    int shownFever = -1;
    float shownInk = -1;
    engine::Ref<engine::GameObject> fight;  // the fight button, shown with the FIGHT layer
};
