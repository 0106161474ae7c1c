// Whole battles through the real frame loop: boot, start the battle, drag, and let both fighters
// fight until the stage ends.
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/drawing/DrawLine.h"
#include "tests/game/combat/BattleFixture.h"
#include "tests/support/FrameInput.h"

namespace {

using BattleScenarioTest = BattleFixture;

bool Ended() {
    return GameManager::Instance()->GetGameState() == E_GAME_STATE::END;
}

TEST_F(BattleScenarioTest, SummonedWeaponWalksInAndWins) {
    BootGameScene();
    GameManager& gm = Game();
    gm.DrawStart();
    Run(1);
    // A matched power drawing: the summoned weapon and the stats that come with it.
    gm.SetWeaponSummonSucc();
    gm.PlayerAddOnSummonWeapon(E_SKETCH_TYPE::CAR);
    gm.SetPlayer(0);
    gm.GameStart();
    ASSERT_EQ(gm.GetGameState(), E_GAME_STATE::BATTLE);
    Player& player = *gm.GetPlayer();
    Enemy& enemy = *gm.GetEnemy();
    EXPECT_EQ(enemy.GetAtcionType(), E_ENEMY_ACTION_TYPE::HOLD1);

    Drag().direction = 1;
    int walked = RunUntil([&] { return gm.GetEnemyPos().x - gm.GetPlayerPos().x < 3.f; }, 600);
    ASSERT_GT(walked, 0) << "the fighters never closed in";
    Drag().Release();
    int frames = RunUntil(Ended, 60 * 60);
    ASSERT_GT(frames, 0) << "the battle never ended";
    EXPECT_FALSE(enemy.IsLive);
    EXPECT_TRUE(player.IsLive);
    EXPECT_EQ(enemy.data.hp, 0);
    EXPECT_GE(player.attackCount, 1);
    EXPECT_EQ(player.counterAttackCount, 0);  // never a counter with a summoned weapon
    EXPECT_TRUE(WinShown());
    EXPECT_FALSE(FailShown());
    EXPECT_EQ(Count("stage_start"), 1);
}

TEST_F(BattleScenarioTest, UnlinkedDrawingHoldingStillLoses) {
    BootGameScene();
    GameManager& gm = Game();
    gm.DrawStart();
    Run(1);
    gm.SetPlayer(0);  // what every finished stroke does
    gm.GameStart();
    Player& player = *gm.GetPlayer();
    Enemy& enemy = *gm.GetEnemy();
    // Hold still: the stage's enemy walks in once the player is within its range.
    Drag().direction = 1;
    ASSERT_GT(RunUntil([&] { return gm.GetEnemyPos().x - gm.GetPlayerPos().x < 6.5f; }, 600), 0);
    Drag().Release();
    int frames = RunUntil(Ended, 60 * 120);
    ASSERT_GT(frames, 0) << "the battle never ended";
    EXPECT_FALSE(player.IsLive);
    EXPECT_EQ(player.data.hp, 0);
    EXPECT_TRUE(enemy.IsLive);
    EXPECT_GE(enemy.attackCount, 1);
    // Whatever is left in the hand of an unlinked drawing hits for 1.
    EXPECT_EQ(player.data.attack, 1);
    EXPECT_EQ(enemy.data.maxHp - enemy.data.hp, player.attackCount);
    EXPECT_TRUE(FailShown());
    EXPECT_FALSE(WinShown());
}

// Where the fight button is on screen, as a finger would find it.
engine::Vec2 FightButton(engine::Engine& engine) {
    engine::Button* button = engine::UiSystem::Of(engine)->FindActiveButton("OnTouchFight");
    if (!button) return {-1, -1};
    engine::Rect r = button->gameObject().GetComponent<engine::RectTransform>()->rectOnScreen();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

using inkduel_test::Pointer;

TEST_F(BattleScenarioTest, TheFightButtonStartsTheBattleAndADragWalksThePlayer) {
    using Type = engine::InputEvent::Type;
    BootGameScene();
    GameManager& gm = Game();
    gm.DrawStart();  // the first stroke brings the fight button
    gm.SetPlayer(0);
    Run(1);
    engine::Vec2 fight = FightButton(engine);
    ASSERT_GE(fight.x, 0) << "no fight button on screen";
    Pointer(engine, Type::PointerDown, fight);
    Run(1);
    Pointer(engine, Type::PointerUp, fight);
    Run(1);
    ASSERT_EQ(gm.GetGameState(), E_GAME_STATE::BATTLE);
    EXPECT_EQ(Count("draw_end"), 1);
    Player& player = *gm.GetPlayer();
    ASSERT_EQ(Pad()->player, &player);

    // Press anywhere, move right of the press: forward every physics step while held.
    float x = gm.GetPlayerPos().x;
    Pointer(engine, Type::PointerDown, {300, 600});
    Run(1);
    Pointer(engine, Type::PointerMove, {340, 600});  // past the threshold: the drag begins here
    Run(1);
    Pointer(engine, Type::PointerMove, {400, 600});
    Run(30);
    EXPECT_GT(gm.GetPlayerPos().x, x + 1.f);
    EXPECT_EQ(player.GetMoveType(), E_MOVE_TYPE::FOWARD);
    // Left of the press: back.
    Pointer(engine, Type::PointerMove, {200, 600});
    x = gm.GetPlayerPos().x;
    Run(10);
    EXPECT_LT(gm.GetPlayerPos().x, x);
    Pointer(engine, Type::PointerUp, {200, 600});
    Run(1);
    EXPECT_EQ(player.GetMoveType(), E_MOVE_TYPE::NONE);
    x = gm.GetPlayerPos().x;
    Run(10);
    EXPECT_FLOAT_EQ(gm.GetPlayerPos().x, x);
}

TEST_F(BattleScenarioTest, ALinkedStrokeAndTheFightButtonPlayAStageToItsEnd) {
    using Type = engine::InputEvent::Type;
    BootGameScene();
    GameManager& gm = Game();
    // A stroke from the weapon base's handle up to a prop, in reference pixels of the drawing area.
    Pointer(engine, Type::PointerDown, {360, 250});
    Run(1);
    for (engine::Vec2 p :
         {engine::Vec2{360, 300}, {370, 350}, {380, 400}, {400, 440}, {430, 470}, {480, 500}}) {
        Pointer(engine, Type::PointerMove, p);
        Run(1);
    }
    Pointer(engine, Type::PointerUp, {480, 500});
    Run(2);
    ASSERT_TRUE(gm.drawLine()->IsWeaponBaseLink());
    Player& player = *gm.GetPlayer();
    EXPECT_GT(player.data.attack, 1);
    engine::Vec2 fight = FightButton(engine);
    ASSERT_GE(fight.x, 0) << "no fight button on screen";
    Pointer(engine, Type::PointerDown, fight);
    Run(1);
    Pointer(engine, Type::PointerUp, fight);
    Run(1);
    ASSERT_EQ(gm.GetGameState(), E_GAME_STATE::BATTLE);
    // Hold still: the stage's enemy comes within reach only when the player walks in, so walk once.
    Pointer(engine, Type::PointerDown, {300, 700});
    Run(1);
    Pointer(engine, Type::PointerMove, {330, 700});
    Run(1);
    Pointer(engine, Type::PointerMove, {420, 700});
    ASSERT_GT(RunUntil([&] { return gm.GetEnemyPos().x - gm.GetPlayerPos().x < 6.5f; }, 600), 0);
    Pointer(engine, Type::PointerUp, {420, 700});
    ASSERT_GT(RunUntil(Ended, 60 * 60), 0);
    EXPECT_TRUE(WinShown() || FailShown());
    EXPECT_GE(player.attackCount + gm.GetEnemy()->attackCount, 1);
    // The stage's reports so far, in the order the stage made them.
    std::vector<std::string> order;
    for (const std::string& n : analytics->Names())
        if (n == "draw_start" || n == "draw_end" || n == "stage_start") order.push_back(n);
    EXPECT_EQ(order, (std::vector<std::string>{"draw_start", "draw_end", "stage_start"}));
}

}  // namespace
