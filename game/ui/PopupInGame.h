// PopupInGame: the battle screen and the stage results. The screens issue builds it; until then opening
// it is all the game manager relies on.
#pragma once
#include "game/ui/PopupBase.h"

class PopupInGame : public PopupBase {
public:
    INKDUEL_COMPONENT(PopupInGame)
    void InitUI() override {}
    void ShowTutorialDrag(bool) {}     // hook: the drag hint, with the in-game screen
    void ShowTutorialRelease(bool) {}  // hook: the release hint, with the in-game screen
};
