// The battle drag surface through the frame loop: it only moves in battle, and its tutorial step is
// scheduled once, 1.5 s after the first drag begins.
#include "game/drawing/TouchPad.h"
#include "tests/game/drawing/DrawingFixture.h"

namespace drawing_test {
namespace {

PointerEventData At(float x) {
    PointerEventData e;
    e.position = {x, 300};
    e.pressPosition = {x, 300};
    return e;
}

TEST_F(DrawingTest, TouchPadMovesOnlyInBattleAndStopsOnRelease) {
    TouchPad* pad = GameObject::Create("TouchPad")->AddComponent<TouchPad>();
    pad->OnBeginDrag(At(300));
    EXPECT_FALSE(pad->isMove);  // still drawing
    pad->OnEndDrag(At(300));

    Game().GameStart();
    engine.Frame(kFrame);
    pad->OnBeginDrag(At(300));
    EXPECT_TRUE(pad->isMove);
    EXPECT_EQ(pad->touchBeginPos, (Vec2{300, 300}));
    pad->OnDrag(At(340));
    EXPECT_EQ(pad->touchDragPos, (Vec2{340, 300}));
    engine.Frame(kFrame);
    EXPECT_EQ(pad->player, Game().GetPlayer());
    pad->OnEndDrag(At(340));
    EXPECT_FALSE(pad->isMove);
}

TEST_F(DrawingTest, TouchPadTutorialStepRunsOnceAfterOneAndAHalfSeconds) {
    TouchPad* pad = GameObject::Create("TouchPad")->AddComponent<TouchPad>();
    pad->OnBeginDrag(At(300));
    Frames(85);  // 1.42 s
    EXPECT_FALSE(pad->isTutorial);
    Frames(10);
    EXPECT_TRUE(pad->isTutorial);
    EXPECT_FALSE(pad->IsInvoking("TutorialSetting"));
}

}  // namespace
}  // namespace drawing_test
