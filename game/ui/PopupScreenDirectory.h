// PopupScreenDirectory: the hub's way to the screens, through the scene's popup registry. The scene gives
// one to the game manager; each lookup asks the registry at the moment of the hub's call.
#pragma once
#include "game/hub/ScreenFaces.h"

class PopupScreenDirectory : public ScreenDirectory {
public:
    MainScreenFace* MainScreen() override;
    MainScreenFace* FindMainScreen() override;
    SkinShopFace* SkinShop() override;
    InGameFace* InGame() override;
};
