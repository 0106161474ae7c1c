// Walking, bounds, hand points, the start pose, the attack rhythm and the small relays around the
// fighters, on the characters of a real battle.
#include "engine/anim/Animator.h"
#include "game/combat/AnimationEventListener.h"
#include "game/combat/CharacterGenerator.h"
#include "game/combat/DropObject.h"
#include "game/core/GameUtility.h"
#include "game/data/TableData.h"
#include "tests/game/combat/BattleFixture.h"

namespace {

// Each test starts from a live battle, pokes a fighter's fields or calls one of its methods, then
// reads back the transform, the animator bools or the flags. Behaviour that takes time, such as
// swings, clips and falling pieces, is stepped with Run and RunUntil, counted in frames. The
// second fixture, EnemySetUpTest, stops before the battle so that a test can edit the stage data
// first and have the enemy built from it.
class MotionTest : public BattleFixture {
protected:
    void SetUp() override {
        StartBattle();
        SetEnemy(E_ENEMY_ACTION_TYPE::MIRROR, 0.05f, 100.f);
    }
};

// plus and minus are the expected answers of MoveRangeCheck(true) and MoveRangeCheck(false) with
// the fighter standing at x.
struct BoundCase {
    float x;
    bool plus, minus;
};

TEST_F(MotionTest, MoveRangeStopsAtTheStageBounds) {
    Player& p = ThePlayer();
    // The bounds are 19 and -17. Standing exactly on one refuses the outward step but still allows
    // the way back in; 18.99 is still free both ways, so the refusal starts at the bound itself
    // and not before it.
    for (BoundCase c : {BoundCase{19.f, false, true}, BoundCase{-17.f, true, false},
                        BoundCase{0.f, true, true}, BoundCase{18.99f, true, true}}) {
        SCOPED_TRACE(c.x);
        PlaceX(p, c.x);
        EXPECT_EQ(p.MoveRangeCheck(true), c.plus);
        EXPECT_EQ(p.MoveRangeCheck(false), c.minus);
    }
}

TEST_F(MotionTest, WalkingBoolsFollowTheDirection) {
    Enemy& e = TheEnemy();
    engine::Animator& a = *e.GetAnimator();
    struct Step {
        int call;  // 1 forward, -1 back, 0 stop
        E_MOVE_TYPE move;
        bool idle, fwd, back;
    };
    // The last row stops a fighter that already stands still, which must leave the idle bool on.
    for (Step s :
         {Step{1, E_MOVE_TYPE::FOWARD, false, true, false}, Step{-1, E_MOVE_TYPE::BACK, false, false, true},
          Step{0, E_MOVE_TYPE::NONE, true, false, false}, Step{0, E_MOVE_TYPE::NONE, true, false, false}}) {
        if (s.call == 0)
            e.MoveStop();
        else
            e.SetMoveData(s.call > 0);
        EXPECT_EQ(e.GetMoveType(), s.move);
        EXPECT_EQ(a.GetBool("isIdle1"), s.idle);
        EXPECT_EQ(a.GetBool("isMoveFoward"), s.fwd);
        EXPECT_EQ(a.GetBool("isMoveBack"), s.back);
    }
    // The same direction again changes nothing, not even a bool set elsewhere.
    e.SetMoveData(true);
    // The first SetMoveData(true) has turned isIdle1 off. Setting it by hand plants a mark that
    // the repeated call would wipe if it wrote the bools again.
    a.SetBool("isIdle1", true);
    e.SetMoveData(true);
    EXPECT_TRUE(a.GetBool("isIdle1"));
}

TEST_F(MotionTest, TheWeaponBaseSelectsItsBoolsAndHandPoint) {
    Player& p = ThePlayer();
    engine::GameObject* held = engine::GameObject::Create("held");
    p.SetWeaponData(held, E_WEAPON_BASE_TYPE::SWORD, 2, 6.f);
    EXPECT_EQ(p.GetPropIndex(), 2);
    EXPECT_EQ(held->transform().parent()->name, "SwordPoint");
    EXPECT_EQ(held->transform().localScale(), (engine::Vec3{6, 6, 6}));
    // Only the point belonging to the weapon base stays active; the sword's is index 1.
    EXPECT_FALSE(p.weaponBasePoints[0]->activeSelf());
    EXPECT_TRUE(p.weaponBasePoints[1]->activeSelf());
    EXPECT_FALSE(p.weaponBasePoints[2]->activeSelf());
    EXPECT_EQ(p.GetAttackState(), "BaseLayer.SwordAttack");
    // The same IDLE request lands on isIdle2 here because the sword is held: the base picks which
    // numbered bool is driven.
    p.SetBool(E_ANIMATION_TYPE::IDLE, true);
    EXPECT_TRUE(p.GetAnimator()->GetBool("isIdle2"));
    // GetSummonWeaponPoint must be a pure lookup, so the active flags are recorded before the call
    // and compared after it.
    bool active[3];
    for (int i = 0; i < 3; ++i) active[i] = p.weaponSummonPoints[static_cast<size_t>(i)]->activeSelf();
    EXPECT_EQ(&p.GetSummonWeaponPoint()->gameObject(), p.weaponSummonPoints[1].Get());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p.weaponSummonPoints[static_cast<size_t>(i)]->activeSelf(), active[i]);
    // GetWeaponBasePoint is no pure lookup: it also switches the points. MAX matches none of them,
    // so it returns null and leaves all three hidden.
    EXPECT_EQ(p.GetWeaponBasePoint(E_WEAPON_BASE_TYPE::MAX), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p.weaponBasePoints[static_cast<size_t>(i)]->activeSelf());
}

TEST_F(MotionTest, TheStartPoseDependsOnTheWeaponBase) {
    Player& p = ThePlayer();
    struct PoseCase {
        E_WEAPON_BASE_TYPE type;
        float y;
    };
    for (PoseCase c : {PoseCase{E_WEAPON_BASE_TYPE::HAMMER, 0.5f}, PoseCase{E_WEAPON_BASE_TYPE::SWORD, 0.57f},
                       PoseCase{E_WEAPON_BASE_TYPE::SPEAR, 0.6f}}) {
        p.weaponType = c.type;
        // The pose keeps x at -3 but replaces y and z, so the starting y of 1 and z of 0 must both
        // be gone afterwards.
        p.transform().SetLocalPosition({-3, 1, 0});
        // The qualified name runs the base class's own GameStart, even where Player overrides it.
        p.CharacterBase::GameStart();
        EXPECT_EQ(p.transform().localPosition(), (engine::Vec3{-3, c.y, 3.16f}));
        EXPECT_TRUE(p.hpBarBG->activeSelf());
    }
}

TEST_F(MotionTest, ThePlayerStopsOneAndAHalfShortOfTheEnemyAndAtTheBackBound) {
    Player& p = ThePlayer();
    PlaceX(p, 0);
    PlaceX(TheEnemy(), 1.55f);
    p.data.moveSpeed = 0.1f;
    // The gap is tested before the step, not after it. At 1.55 the step of 0.1 is allowed and
    // leaves 1.45; only the next call is refused. The player can therefore end up to one step
    // nearer than 1.5.
    p.PosUpdate(true);
    EXPECT_FLOAT_EQ(X(p), 0.1f);
    p.PosUpdate(true);  // the gap is now under 1.5
    EXPECT_FLOAT_EQ(X(p), 0.1f);
    EXPECT_EQ(p.GetMoveType(), E_MOVE_TYPE::FOWARD);  // still shows walking
    PlaceX(p, -17.f);
    p.PosUpdate(false);
    EXPECT_FLOAT_EQ(X(p), -17.f);
}

TEST_F(MotionTest, EndingADragStartsASwingOnlyWhenIdle) {
    Player& p = ThePlayer();
    // The battle may have a swing running or scheduled. Waiting for its end and cancelling pending
    // invokes means that any swing seen below comes from the calls made here.
    ASSERT_GT(RunUntil([&] { return !p.IsAttackAni; }, 120), 0);
    p.CancelInvoke();
    p.SetMoveData(true);
    p.Attack();
    EXPECT_FALSE(p.IsAttackAni);  // refuses while walking
    // No Attack call follows: MoveStop itself starts the swing that was refused during the walk.
    p.MoveStop();
    EXPECT_TRUE(p.IsAttackAni);
    EXPECT_TRUE(p.GetAnimator()->GetBool("isAttack1"));
    p.SetMoveData(true);
    p.MoveStop();  // mid-swing: no second swing, the first simply goes on
    EXPECT_TRUE(p.IsAttackAni);
}

TEST_F(MotionTest, TheAttackEndSchedulesTheNextSwingOnce) {
    Player& p = ThePlayer();
    ASSERT_GT(RunUntil([&] { return !p.IsAttackAni; }, 120), 0);
    p.CancelInvoke();
    p.data.attackAfterDelay = 0.4f;
    p.Attack();
    int swings = 0;
    // Attack has just begun a swing, so starting from true keeps that one out of the count. Only a
    // change from not attacking to attacking adds one, and two such changes prove that the cycle
    // renews itself.
    bool was = true;
    // Two full cycles: the swing, its pause, the next swing.
    RunUntil(
        [&] {
            if (p.IsAttackAni && !was) ++swings;
            was = p.IsAttackAni;
            return swings == 2;
        },
        300);
    EXPECT_EQ(swings, 2);
    EXPECT_TRUE(p.GetAnimator()->GetBool("isAttack1"));
}

TEST_F(MotionTest, AnimationEventsOutsideTheBattleChangeNothing) {
    Player& p = ThePlayer();
    auto* relay = p.model->GetComponent<AnimationEventListener>();
    ASSERT_NE(relay, nullptr);
    // Outside BATTLE the relay's event must be dropped, so the flag stays as set on the next line.
    Game().SetGameState(E_GAME_STATE::DRAW);
    p.IsCanDamage = false;
    relay->DamageCheckStart();
    EXPECT_FALSE(p.IsCanDamage);
    Game().SetGameState(E_GAME_STATE::BATTLE);
    relay->DamageCheckStart();
    EXPECT_TRUE(p.IsCanDamage);
    // The end of the damage window opens the counter window, and AttackEnd closes that one.
    relay->DamageCheckEnd();
    EXPECT_FALSE(p.IsCanDamage);
    EXPECT_TRUE(p.IsCounter);
    relay->AttackEnd();
    EXPECT_FALSE(p.IsCounter);
}

TEST_F(MotionTest, TheHpBarSwitchesToItsPinchClipWhenTheDamageClipEnds) {
    Enemy& e = TheEnemy();
    // Damage of 70 from 90 leaves 20, so the bar shrinks to 20/90, about 0.22, at once, while the
    // pinch clip waits until the damage clip has played out.
    e.data.hp = e.data.maxHp = 90;
    e.OnDamaged(70);  // 20 left: pinch
    EXPECT_TRUE(e.IsPinch);
    EXPECT_EQ(e.hpAni->playingName(), "HpDamageEnemy");
    EXPECT_FLOAT_EQ(e.hpBar->transform().localScale().x, 20.f / 90.f);
    ASSERT_GT(RunUntil([&] { return e.hpAni->playingName() == "HpPinchEnemy"; }, 60), 0);
}

TEST_F(MotionTest, ADroppedPieceFallsSevenUnitsASecondForFiveSeconds) {
    engine::GameObject* piece = engine::GameObject::Create("piece");
    piece->transform().SetPosition({0, 10, 0});
    auto* drop = piece->AddComponent<DropObject>();
    Run(150);  // 2.5 s
    EXPECT_NEAR(piece->transform().position().y, 10 - 7 * drop->time, 1e-3f);
    // The tolerance is a little more than one frame of 1/60 s, as the clock may land a frame to
    // either side.
    EXPECT_NEAR(drop->time, 2.5f, 0.021f);
    Run(300);
    EXPECT_NEAR(drop->time, 5.f, 0.021f);
    // Five seconds at 7 units is 35, from 10 down to -25. The 0.15 allows for the same timing
    // slack: 7 x 0.021 is about 0.147.
    EXPECT_NEAR(piece->transform().position().y, -25.f, 0.15f);
    float y = piece->transform().position().y;
    Run(60);
    EXPECT_FLOAT_EQ(piece->transform().position().y, y);
}

TEST_F(MotionTest, UnlinkedDrawingFallsOffAtBattleStart) {
    Player& p = ThePlayer();
    engine::GameObject* drawn = engine::GameObject::Create("drawn");
    engine::GameObject* line = engine::GameObject::Create("line", drawn);
    p.SetWeaponData(drawn, E_WEAPON_BASE_TYPE::HAMMER, 6.f);
    p.WeaponLink(false);
    // Each loose line must leave the parent before it falls, or it would still follow the hand.
    p.NotLinkLineDrop();
    EXPECT_EQ(line->transform().parent(), nullptr);
    EXPECT_NE(line->GetComponent<DropObject>(), nullptr);
    EXPECT_EQ(drawn->transform().parent()->name, "HammerPoint");  // the root stays in the hand
}

TEST_F(MotionTest, ASummonedWeaponGoesToTheSummonPointAndEnlargesTheHand) {
    Player& p = ThePlayer();
    // Read before the summon, because the expected size is 1.5 times whatever the hand had.
    float scale = p.weaponBasePoints[0]->transform().localScale().x;
    Game().PlayerAddOnSummonWeapon(E_SKETCH_TYPE::HEART);
    EXPECT_TRUE(p.IsSummonWeapon());
    EXPECT_EQ(p.GetSketchType(), E_SKETCH_TYPE::HEART);
    EXPECT_EQ(p.weaponSummonPoints[0]->transform().childCount(), 1);
    EXPECT_FLOAT_EQ(p.weaponBasePoints[0]->transform().localScale().x, scale * 1.5f);
}

class EnemySetUpTest : public BattleFixture {
protected:
    // The stage data is copied into the fixture, so edits made by a test do not touch the game's
    // own table row.
    void SetUp() override {
        BootGameScene();
        stage_ = *Game().stageData();
    }
    Enemy& Build(E_STAGE_TYPE type, E_WEAPON_BASE_TYPE base, int attack) {
        stage_.stageType = type;
        stage_.enemyWeaponBaseType = base;
        stage_.enemyAttack = attack;
        stage_.enemyId = E_ENEMY_TYPE::B02;
        // The order matters: InitEnemy builds from the stage data set just before it.
        Game().SetStageData(&stage_);
        Game().InitEnemy();
        return *Game().GetEnemy();
    }
    StageData stage_;
};

TEST_F(EnemySetUpTest, ANormalEnemyIsNamedTypedAndArmed) {
    Enemy& e = Build(E_STAGE_TYPE::NORMAL, E_WEAPON_BASE_TYPE::SWORD, 10);
    EXPECT_EQ(e.gameObject().name, "ENEMY : B02");
    EXPECT_EQ(e.GetEnemyType(), E_ENEMY_TYPE::B02);
    EXPECT_EQ(e.data.attack, 8);  // 10 x 0.85, truncated
    EXPECT_FLOAT_EQ(e.transform().localScale().x, 1.f);
    EXPECT_EQ(e.transform().position(), (engine::Vec3{12, 1, 0}));
    ASSERT_NE(e.GetWeapon(), nullptr);
    EXPECT_FLOAT_EQ(e.GetWeapon()->transform().localScale().x, 6.f);
    EXPECT_EQ(e.GetWeapon()->transform().parent()->name, "SwordPoint");
    EXPECT_EQ(GameUtility::GetFindChildTransform(e.gameObject(), "ENEMY_BOSS_AURA"), nullptr);
}

TEST_F(EnemySetUpTest, ABossIsLargerWithAnAuraAndAWeaponOfTheSameWorldSize) {
    Enemy& e = Build(E_STAGE_TYPE::BOSS, E_WEAPON_BASE_TYPE::HAMMER, 10);
    EXPECT_EQ(e.gameObject().name, "ENEMYBOSS : B02");
    EXPECT_FLOAT_EQ(e.transform().localScale().x, 1.4f);
    // The weapon hangs under the boss and inherits its 1.4, so its local scale is 6 / 1.4, about
    // 4.29, which gives 6 again in the world.
    EXPECT_NEAR(e.GetWeapon()->transform().localScale().x, 6.f / 1.4f, 1e-4f);
    EXPECT_NE(GameUtility::GetFindChildTransform(e.gameObject(), "ENEMY_BOSS_AURA"), nullptr);
}

TEST_F(EnemySetUpTest, NoPlayerOrPreviewBeyondTheLastSkin) {
    CharacterGenerator* g = CharacterGenerator::Instance();
    // 9 equals E_PLAYER_TYPE::MAX, the first number past C8.
    EXPECT_EQ(g->CreatePlayer(static_cast<E_PLAYER_TYPE>(9)), nullptr);
    EXPECT_EQ(g->CreatePlayerUI(static_cast<E_PLAYER_TYPE>(9)), nullptr);
    engine::GameObject* c8 = g->CreatePlayer(E_PLAYER_TYPE::C8);
    ASSERT_NE(c8, nullptr);
    EXPECT_EQ(c8->name, "C8");
    EXPECT_EQ(c8->transform().parent()->name, "CharacterLayer");
}

}  // namespace
