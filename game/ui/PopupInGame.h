// PopupInGame: the battle screen and the stage results. The screens issue builds it; until then it
// carries the battle's drag surface and the result hooks the duel hands over to.
#pragma once
#include "engine/core/Ref.h"
#include "game/drawing/TouchPad.h"
#include "game/ui/PopupBase.h"

class PopupInGame : public PopupBase {
public:
    INKDUEL_COMPONENT(PopupInGame)
    void InitUI() override {}
    TouchPad* GetTouchPad() const { return touchPad.Get(); }
    engine::Ref<TouchPad> touchPad;
    void ShowTutorialDrag(bool show) { tutorialDragShown = show; }        // hook: the drag hint
    void ShowTutorialRelease(bool show) { tutorialReleaseShown = show; }  // hook: the release hint
    bool tutorialDragShown = false;
    bool tutorialReleaseShown = false;
    // hooks: the result hand-over of the duel; the screens issue shows them
    void DelayShowWin() { winShown = true; }
    void ShowFail() { failShown = true; }
    void ShowPerfect(bool show) { perfectShown = show; }
    bool winShown = false;
    bool failShown = false;
    bool perfectShown = false;
};
