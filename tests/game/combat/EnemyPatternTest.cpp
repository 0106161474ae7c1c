// Every enemy behaviour through the real frame loop: first swings, walking rules, refusals, the
// retreat at the forward limit and the planning patterns' range tests and directions.
#include "game/combat/EnemyActionPlan.h"
#include "game/combat/EnemyActionSimple.h"
#include "tests/game/combat/BattleFixture.h"

namespace {

// Gives each pattern test a quiet battle with the fighters 20 units apart and no swing under way
// or scheduled. A test then installs a behaviour with SetEnemy, whose numbers are the step length,
// the pause after a swing and, where given, the maximum HP, and steps the frame loop to watch it.
class EnemyPatternTest : public BattleFixture {
protected:
    void SetUp() override {
        StartBattle();
        Player& p = ThePlayer();
        Enemy& e = TheEnemy();
        // Neither fighter swings here unless a case asks for it.
        p.CancelInvoke();
        e.CancelInvoke();
        RunUntil([&] { return !p.IsAttackAni && !e.IsAttackAni; }, 120);
        // Cancelled a second time because the end of a swing schedules the next one, and a swing
        // may just have ended during the wait.
        p.CancelInvoke();
        e.CancelInvoke();
        // Enough HP that no number of enemy swings in these runs can bring the player to pinch or
        // end the battle.
        p.data.hp = p.data.maxHp = 100000;
        PlaceX(p, -10);
        PlaceX(TheEnemy(), 10);
    }
    // Gives the current behaviour as the asked type, or null when the enemy is running another
    // kind. Tests use the null to notice that a behaviour has been replaced.
    template <class T>
    T* Action() {
        return dynamic_cast<T*>(TheEnemy().GetEnemyAction());
    }
    // Frames until the enemy starts a swing.
    int FramesToSwing(int limit = 400) {
        return RunUntil([&] { return TheEnemy().IsAttackAni; }, limit);
    }
};

// A behaviour, the pause it is given and the moment of its first swing, which need not be equal.
struct FirstSwingCase {
    E_ENEMY_ACTION_TYPE action;
    float afterDelay;
    float firstSwing;  // seconds after the behaviour is set
};

// The first three swing half a second after being set although their pause is a full second, while
// MIRROR waits its whole pause. Its 1.2 keeps that apart from both other numbers.
TEST_F(EnemyPatternTest, SimplePatternsScheduleTheirFirstSwing) {
    const FirstSwingCase cases[] = {
        {E_ENEMY_ACTION_TYPE::HOLD1, 1.f, 0.5f},
        {E_ENEMY_ACTION_TYPE::HOLD2, 1.f, 0.5f},
        {E_ENEMY_ACTION_TYPE::FIGHTNFLIGHT, 1.f, 0.5f},
        {E_ENEMY_ACTION_TYPE::MIRROR, 1.2f, 1.2f},
    };
    for (const FirstSwingCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // The previous case ended as its swing began, so that swing has to finish before the next
        // count starts.
        ASSERT_GT(RunUntil([&] { return !TheEnemy().IsAttackAni; }, 200), 0);
        PlaceX(TheEnemy(), 10);
        // A step length of zero keeps the enemy at its place, so the timing cannot depend on the
        // distance.
        SetEnemy(c.action, 0.f, c.afterDelay);
        int frames = FramesToSwing();
        EXPECT_NEAR(frames / 60.f, c.firstSwing, 1.5f / 60.f);
    }
}

// The swing begins inside the call that sets the behaviour: no frame has run when it is first
// checked. The position must then hold still until the swing is over.
TEST_F(EnemyPatternTest, OneByOneSwingsAtOnceAndStandsWhileSwinging) {
    SetEnemy(E_ENEMY_ACTION_TYPE::ONEBYONE, 0.1f, 1.f);
    EXPECT_TRUE(TheEnemy().IsAttackAni);
    float x = X(TheEnemy());
    Run(10);
    EXPECT_FLOAT_EQ(X(TheEnemy()), x);
    ASSERT_GT(RunUntil([&] { return !TheEnemy().IsAttackAni; }, 200), 0);
    Run(5);
    EXPECT_LT(X(TheEnemy()), x);  // presses on between swings
}

// Lets the first swing pass, because that one follows its own delay, and measures from its end to
// the next start: 0.8 s, or 48 frames.
TEST_F(EnemyPatternTest, Hold1AfterEverySwingWaitsItsPause) {
    SetEnemy(E_ENEMY_ACTION_TYPE::HOLD1, 0.f, 0.8f);
    ASSERT_GT(FramesToSwing(), 0);
    ASSERT_GT(RunUntil([&] { return !TheEnemy().IsAttackAni; }, 200), 0);
    EXPECT_NEAR(FramesToSwing() / 60.f, 0.8f, 1.5f / 60.f);
}

struct RangeCase {
    float gap;
    bool walks;
};

// The limit itself is outside: at exactly 7.0 the enemy waits, at 6.9 it walks. Three frames are
// enough to see a step and end long before the first swing at half a second.
TEST_F(EnemyPatternTest, Hold1WaitsUntilThePlayerIsWithinSeven) {
    for (RangeCase c : {RangeCase{7.0f, false}, RangeCase{6.9f, true}}) {
        SCOPED_TRACE(c.gap);
        SetEnemy(E_ENEMY_ACTION_TYPE::HOLD1, 0.01f, 100.f);
        PlaceX(ThePlayer(), 0);
        PlaceX(TheEnemy(), c.gap);
        Run(3);
        EXPECT_EQ(X(TheEnemy()) < c.gap, c.walks);
        EXPECT_EQ(TheEnemy().GetMoveType() == E_MOVE_TYPE::FOWARD, c.walks);
    }
}

// The gap is tested before a step and not after it, so with steps of 0.1 a walk from 3 may start
// its last step at 1.5 and come to rest at 1.4.
TEST_F(EnemyPatternTest, Hold1StopsAtTheFirstStepFromUnderOneAndAHalf) {
    SetEnemy(E_ENEMY_ACTION_TYPE::HOLD1, 0.1f, 100.f);
    TheEnemy().CancelInvoke();  // no swing to knock the player away
    PlaceX(ThePlayer(), 0);
    PlaceX(TheEnemy(), 3);
    Run(60);
    float gap = X(TheEnemy()) - X(ThePlayer());
    EXPECT_LT(gap, 1.5f);
    EXPECT_GE(gap, 1.4f - 1e-4f);  // the last step started at 1.5 or more
    EXPECT_EQ(TheEnemy().GetMoveType(), E_MOVE_TYPE::NONE);
}

// Times one whole sway by its direction flag. At 0.01 a step the enemy would need 350 steps from 5
// units to the limit of 1.5, so closeness does not cut the two seconds short.
TEST_F(EnemyPatternTest, Hold2SwaysTwoSecondsInAndOneOut) {
    using Dir = EnemyActionHold2::E_MOVE_DIR_TYPE;
    SetEnemy(E_ENEMY_ACTION_TYPE::HOLD2, 0.01f, 100.f);
    PlaceX(ThePlayer(), 0);
    PlaceX(TheEnemy(), 5);
    // The direction is read after one frame, once the behaviour has had its first update.
    Run(1);
    ASSERT_EQ(Action<EnemyActionHold2>()->GetMoveDirType(), Dir::FOWARD);
    float x0 = X(TheEnemy());
    int toBack = RunUntil([&] { return Action<EnemyActionHold2>()->GetMoveDirType() == Dir::BACK; }, 300);
    EXPECT_NEAR(toBack / 60.f, 2.f, 3.f / 60.f);
    float x1 = X(TheEnemy());
    EXPECT_LT(x1, x0);
    int toForward =
        RunUntil([&] { return Action<EnemyActionHold2>()->GetMoveDirType() == Dir::FOWARD; }, 300);
    EXPECT_NEAR(toForward / 60.f, 1.f, 3.f / 60.f);
    EXPECT_GT(X(TheEnemy()), x1);
}

// Too close holds back both directions, not just the advance. The two phases take 3 seconds
// together and 200 frames are a little more, so each gets its chance to move the enemy.
TEST_F(EnemyPatternTest, Hold2CloserThanOneAndAHalfDoesNotMove) {
    SetEnemy(E_ENEMY_ACTION_TYPE::HOLD2, 0.05f, 100.f);
    TheEnemy().CancelInvoke();  // no swing to knock the player away
    PlaceX(ThePlayer(), 0);
    PlaceX(TheEnemy(), 1.4f);
    Run(200);  // through both phases
    EXPECT_FLOAT_EQ(X(TheEnemy()), 1.4f);
}

// Checks the turn on both sides of the HP limit: with 90 maximum HP it lies at 30, so 29 is the
// first whole value that makes the enemy flee.
TEST_F(EnemyPatternTest, FightNFlightTurnsAwayBelowAThirdAndPausesToSwing) {
    SetEnemy(E_ENEMY_ACTION_TYPE::FIGHTNFLIGHT, 0.02f, 100.f, 90);
    PlaceX(ThePlayer(), -10);
    PlaceX(TheEnemy(), 5);
    Run(10);
    EXPECT_LT(X(TheEnemy()), 5.f);
    EXPECT_TRUE(Action<EnemyActionFightNFight>()->IsFoward());
    TheEnemy().data.hp = 29;  // below 90 / 3
    float x = X(TheEnemy());
    Run(10);
    EXPECT_FALSE(Action<EnemyActionFightNFight>()->IsFoward());
    EXPECT_GT(X(TheEnemy()), x);
    EXPECT_EQ(TheEnemy().GetMoveType(), E_MOVE_TYPE::BACK);
    // Started by hand, since the two runs before it cover 20 frames and the pattern's own first
    // swing falls at about 30. The retreat has to stand still for the swing.
    TheEnemy().Attack();
    x = X(TheEnemy());
    Run(10);
    EXPECT_FLOAT_EQ(X(TheEnemy()), x);
}

// The retreat is a behaviour of its own that takes the place of the pattern, until the enemy is
// back at zero or beyond and the pattern is set anew.
TEST_F(EnemyPatternTest, TheForwardLimitSendsTheEnemyBackThenRestoresItsPattern) {
    SetEnemy(E_ENEMY_ACTION_TYPE::HOLD1, 0.5f, 100.f);
    // The player stands 2.9 units further on: near enough for HOLD1 to advance and too far for its
    // stop at 1.5, so the limit is what turns the enemy.
    PlaceX(ThePlayer(), -16.9f);
    PlaceX(TheEnemy(), -14.f);
    TheEnemy().Invoke("Attack", 3.f);  // a swing scheduled before the retreat
    Run(2);
    ASSERT_NE(Action<EnemyActionLimitBack>(), nullptr);
    // The enemy still reports its pattern's type during the retreat, though another behaviour is
    // running; that is the type found again afterwards.
    EXPECT_EQ(TheEnemy().GetAtcionType(), E_ENEMY_ACTION_TYPE::HOLD1);
    int frames = RunUntil([&] { return Action<EnemyActionHold1>() != nullptr; }, 300);
    ASSERT_GT(frames, 0);
    EXPECT_GE(X(TheEnemy()), 0.f);
    // The old swing is cancelled; the fresh pattern swings 0.5 s later.
    EXPECT_NEAR(FramesToSwing() / 60.f, 0.5f, 2.f / 60.f);
}

// Calls the behaviour's move directly, without frames, so each result belongs to one step. Forward
// from 1.4 is refused, while back is allowed at the same distance and leads to 1.5.
TEST_F(EnemyPatternTest, AForwardMoveIsRefusedWithinOneAndAHalfAndStopsTheWalk) {
    SetEnemy(E_ENEMY_ACTION_TYPE::A, 0.1f, 100.f);
    auto* action = Action<EnemyActionBase>();
    PlaceX(ThePlayer(), 0);
    PlaceX(TheEnemy(), 1.4f);
    // Starts the walk first; otherwise the NONE expected below could simply be the state from
    // before the call.
    TheEnemy().SetMoveData(true);
    action->Move(true);
    EXPECT_FLOAT_EQ(X(TheEnemy()), 1.4f);
    EXPECT_EQ(TheEnemy().GetMoveType(), E_MOVE_TYPE::NONE);
    action->Move(false);
    EXPECT_FLOAT_EQ(X(TheEnemy()), 1.5f);
    EXPECT_EQ(TheEnemy().GetMoveType(), E_MOVE_TYPE::BACK);
    TheEnemy().StartKnockBack();
    EXPECT_FALSE(action->SetPosition(false, {3, 0, 0}));  // knocked back: nothing moves
}

// A distance to the player, and whether the pattern should decide to attack from there.
struct ReachCase {
    E_ENEMY_ACTION_TYPE action;
    float gap;
    bool attacks;
};

// The cases lie 0.1 either side of the limits, 3 for A and 6 for C, so a wrong factor or weapon
// reach changes an answer.
TEST_F(EnemyPatternTest, PlanningPatternsTestTheirReachAfterOneUnattackPhase) {
    // A sword reaches 3; C and D test twice that.
    const ReachCase cases[] = {
        {E_ENEMY_ACTION_TYPE::A, 2.9f, true},  {E_ENEMY_ACTION_TYPE::A, 3.1f, false},
        {E_ENEMY_ACTION_TYPE::B, 2.9f, true},  {E_ENEMY_ACTION_TYPE::C, 5.9f, true},
        {E_ENEMY_ACTION_TYPE::C, 6.1f, false}, {E_ENEMY_ACTION_TYPE::D, 5.9f, true},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.action) << " at " << c.gap);
        // The tested reach follows from the weapon type, so it is fixed here, whatever weapon the
        // battle gave the enemy.
        TheEnemy().weaponType = E_WEAPON_BASE_TYPE::SWORD;
        SetEnemy(c.action, 0.f, 1.f);  // standing still whatever the wandering kind
        PlaceX(ThePlayer(), 0);
        PlaceX(TheEnemy(), c.gap);
        auto* action = Action<EnemyActionBase>();
        Run(28);  // just under the 0.5 s phase
        EXPECT_EQ(action->GetActionType(), E_ACTION_TYPE::UNATTACK);
        // Now 32 frames have run, two more than the phase lasts, and the decision must have been
        // made.
        Run(4);
        EXPECT_EQ(action->GetActionType() == E_ACTION_TYPE::AI_ATTACK, c.attacks);
        if (c.attacks) {
            // The attack decision and the swing are separate steps; the swing is allowed two more
            // frames to begin.
            Run(2);
            EXPECT_TRUE(TheEnemy().IsAttackAni);
        }
        // An attacking case leaves a swing running, which must not reach into the next case.
        ASSERT_GT(RunUntil([&] { return !TheEnemy().IsAttackAni; }, 200), 0);
    }
}

// The player's walk at the moment of decision and the direction the enemy should choose from it.
struct DirectionCase {
    E_ENEMY_ACTION_TYPE action;
    E_MOVE_TYPE playerMove;
    bool moveFront;
};

// C answers a forward walk by advancing and a backward one by retreating; D does the reverse. When
// the player stands, both advance.
TEST_F(EnemyPatternTest, CFollowsThePlayersWalkAndDGivesWay) {
    const DirectionCase cases[] = {
        {E_ENEMY_ACTION_TYPE::C, E_MOVE_TYPE::FOWARD, true},
        {E_ENEMY_ACTION_TYPE::C, E_MOVE_TYPE::BACK, false},
        {E_ENEMY_ACTION_TYPE::D, E_MOVE_TYPE::FOWARD, false},
        {E_ENEMY_ACTION_TYPE::D, E_MOVE_TYPE::BACK, true},
        {E_ENEMY_ACTION_TYPE::C, E_MOVE_TYPE::NONE, true},
        {E_ENEMY_ACTION_TYPE::D, E_MOVE_TYPE::NONE, true},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.action) << " / " << static_cast<int>(c.playerMove));
        SetEnemy(c.action, 0.f, 1.f);
        // Start from the opposite answer so the decision is seen to change.
        ThePlayer().SetMoveType(E_MOVE_TYPE::NONE);
        auto* action = Action<EnemyActionFlag>();
        EXPECT_FALSE(action->IsMoveFront());
        // Sets the player's state without moving it, so the decision depends on the walk shown and
        // not on a changed distance.
        ThePlayer().SetMoveType(c.playerMove);
        Run(32);  // the first decision falls at attackAfterDelay x decisitonDelay = 0.5 s
        EXPECT_EQ(action->IsMoveFront(), c.moveFront);
        ThePlayer().SetMoveType(E_MOVE_TYPE::NONE);
    }
}

// Checks first that two seconds of a standing player bring no step, then one short drag each way.
TEST_F(EnemyPatternTest, MirrorMovesOnlyWhenThePlayerWalks) {
    SetEnemy(E_ENEMY_ACTION_TYPE::MIRROR, 0.05f, 100.f);
    PlaceX(ThePlayer(), 0);
    PlaceX(TheEnemy(), 6);
    // Twice the enemy's step of 0.05, so that copying the player's distance instead of using its
    // own step would be noticed.
    ThePlayer().data.moveSpeed = 0.1f;
    Run(120);
    EXPECT_FLOAT_EQ(X(TheEnemy()), 6.f);
    Drag().direction = 1;
    Run(1);
    Drag().Release();
    // Each player step toward it brings the enemy one of its own steps closer, with its back bool.
    EXPECT_LT(X(TheEnemy()), 6.f);
    // Derives the number of steps from the distance walked, because one frame need not hold
    // exactly one step. A player now at 0.1 made one, so the enemy should be at 5.95; rounding
    // removes the float error of the division.
    EXPECT_NEAR(6.f - X(TheEnemy()), 0.05f * std::round((X(ThePlayer()) - 0.f) / 0.1f), 1e-4f);
    Drag().direction = -1;
    float x = X(TheEnemy());
    Run(1);
    Drag().Release();
    EXPECT_GT(X(TheEnemy()), x);
}

}  // namespace
