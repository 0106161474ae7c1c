// The game manager's weapon operations on a live stage: the accessory set per attempt, the skin
// rebuild, the battle-start outline clean-up and an unarmed fever.
#include "engine/render/Outline.h"
#include "game/data/DataManager.h"
#include "game/data/TableData.h"
#include "game/objects/WeaponParts.h"
#include "tests/game/drawing/DrawingFixture.h"

namespace drawing_test {
namespace {

// The first half reads the index before any weapon call of its own, so it checks what the
// fixture's start-up already chose. The second half calls InitPlayerWeaponData ten times, so that
// a choice that differs between calls is sampled more than once.
TEST_F(DrawingTest, FirstAttemptUsesTheStagesSetAndARetryOneAllowedAtTheStage) {
    const AccessoryData* first = DataManager::Instance()->GetAccessoryData(Game().stageData()->propFirstId);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Draw().GetPropIndexValue(), first->index);
    Game().UserData().SetCurrentTryCount(1);
    int stage = Game().UserData().CurrentStage();
    for (int i = 0; i < 10; ++i) {
        Game().InitPlayerWeaponData();
        const AccessoryData* set =
            DataManager::Instance()->GetAccessoryDataByIndex(Draw().GetPropIndexValue());
        ASSERT_NE(set, nullptr);
        EXPECT_LE(set->minAppearingStage, stage);
        EXPECT_EQ(Draw().GetWeaponType(), set->baseWeaponType);
        engine.Frame(kFrame);
    }
}

TEST_F(DrawingTest, SkinRebuildMakesANewPlayerHoldingANewCopy) {
    GameObject* before = Game().GetPlayerObject();
    Game().RefreshPlayerSkin();
    // Frames pass before the player is fetched again. The old pointer is only compared, never
    // followed, because the rebuild may have destroyed its object.
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    GameObject* after = Game().GetPlayerObject();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    ASSERT_NE(Draw().GetUseCompleteGroup(), nullptr);
    EXPECT_TRUE(Draw().GetUseCompleteGroup()->transform().IsChildOf(*after));
    EXPECT_EQ(Game().GetPlayer()->weapon.Get(), Draw().GetUseCompleteGroup());
}

TEST_F(DrawingTest, BattleStartClearsThePlayersOutlinesAndRecordsTheLink) {
    GameObject* copy = Draw().GetUseCompleteGroup();
    // A visible width goes in first, so the zeros found after GameStart prove a clear-up and not a
    // default.
    for (Outline* o : copy->GetComponentsInChildren<Outline>()) o->width = 6;
    Game().GameStart();
    for (Outline* o : Game().GetPlayerObject()->GetComponentsInChildren<Outline>()) EXPECT_EQ(o->width, 0.f);
    EXPECT_FALSE(Game().GetPlayer()->isWeaponLink);
}

TEST_F(DrawingTest, StrokeWithFeverOffLeavesTheDrawingOrdinary) {
    // Press and release share one point, so this is the shortest stroke possible; it must still
    // leave one collider behind.
    Vec2 at = AreaCenter() + Vec2{2.f, 1.5f};
    Press(at);
    Release(at);
    EXPECT_FALSE(Game().IsSketch());
    EXPECT_EQ(Game().UserData().PowerDrawCount(), 0);
    EXPECT_EQ(Draw().drawAfterColliders.size(), 1u);
}

}  // namespace
}  // namespace drawing_test
