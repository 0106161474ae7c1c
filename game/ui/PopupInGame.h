// PopupInGame: the battle screen and the stage results. The screens issue builds it; until then opening
// it is all the game manager relies on.
#pragma once
#include "game/ui/PopupBase.h"

class PopupInGame : public PopupBase {
public:
    INKDUEL_COMPONENT(PopupInGame)
    void InitUI() override {}
    // hooks: the result hand-over of the duel; the screens issue shows them
    void DelayShowWin() { winShown = true; }
    void ShowFail() { failShown = true; }
    void ShowPerfect(bool show) { perfectShown = show; }
    bool winShown = false;
    bool failShown = false;
    bool perfectShown = false;
};
