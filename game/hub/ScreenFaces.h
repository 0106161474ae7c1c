// The screens as the hub steers them. The hub sits below the screens: it names these faces, the screens
// implement them, and the scene hands the hub a ScreenDirectory that finds them. Each call lands at the
// point where the hub calls it, so nothing about its order or effects depends on the indirection.
#pragma once

#include "engine/core/Vec.h"
#include "game/hub/MainScreenEnums.h"
#include "game/objects/ObjectEnums.h"

namespace engine {
class DragSurface;
}

// The main screen: home, the bottom bar, fever, tutorials, coins and floating texts.
class MainScreenFace {
public:
    virtual void ShowHome(bool show) = 0;
    virtual void BottomLayerSwap(E_MAIN_LAYER_TYPE type) = 0;
    virtual void ShowFeverConditionLayer(bool show) = 0;
    virtual void ShowFeverLayer(bool show) = 0;
    virtual void ShowSkin(bool show) = 0;
    virtual void ShowDrawTutorial(bool show) = 0;
    virtual void ShowPowerDrawTutorial1(bool show) = 0;
    virtual void ShowPowerDrawTutorial2(bool show) = 0;
    virtual void ShowUpgradeAtkTutorial(bool show) = 0;
    virtual void ShowUpgradeHpTutorial(bool show) = 0;
    virtual void FeverUseUISetting() = 0;
    virtual void ShowLayer(E_LAYER_TYPE type, bool show) = 0;
    virtual void ShowFeverDrawing(bool show) = 0;
    virtual void ShowFeverComplete(bool show) = 0;
    virtual void FightButtonAni(bool ani) = 0;
    virtual void SetCoin() = 0;
    virtual void SetFever(int fever) = 0;
    virtual void CreateEffectText(E_UTILITY_TYPE type, engine::Vec3 pos) = 0;

protected:
    ~MainScreenFace() = default;  // the scene owns the screen, never the hub
};

// The skin shop.
class SkinShopFace {
public:
    virtual void Open() = 0;
    virtual void RefeshUI() = 0;
    virtual void CreateCoinObtain(int coin) = 0;

protected:
    ~SkinShopFace() = default;
};

// The duel's screen: opened when the battle starts, and the stage-clear bonus paid by an ad.
class InGameFace {
public:
    virtual void Open() = 0;
    virtual engine::DragSurface* GetTouchPad() const = 0;
    virtual void GameAdsReward() = 0;

protected:
    ~InGameFace() = default;
};

// Where the hub finds the screens. A lookup gives none while its screen is missing (the hub then does
// nothing for that screen, as the game's rules say).
class ScreenDirectory {
public:
    virtual ~ScreenDirectory() = default;
    virtual MainScreenFace* MainScreen() = 0;
    // The main screen without bringing up the screens' registry: floating texts also come while the scene
    // is being torn down, when there may be none.
    virtual MainScreenFace* FindMainScreen() = 0;
    virtual SkinShopFace* SkinShop() = 0;
    virtual InGameFace* InGame() = 0;
};
