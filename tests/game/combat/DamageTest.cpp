// Hits, counters, pinch, death and knock-back on the fighters of a real battle.
#include "content/characters/Colliders.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/TableData.h"
#include "tests/game/combat/BattleFixture.h"

namespace {

// Each test starts in a running battle with the fighters 5 units apart. Tests then set fields such
// as hp, attack, IsCanDamage or IsCounter directly and call DamageCheck or OnDamaged themselves,
// so a hit needs no physics contact unless a test builds one.
class DamageTest : public BattleFixture {
protected:
    void SetUp() override {
        StartBattle();
        // Must follow StartBattle, since it changes the enemy the stage has put in place. The
        // delay of 100 seconds outlasts the tests, so no enemy swing disturbs the hp they count.
        SetEnemy(E_ENEMY_ACTION_TYPE::MIRROR, 0.05f, 100.f);  // stands still, swings much later
        PlaceX(ThePlayer(), 0);
        PlaceX(TheEnemy(), 5);
    }
    // Makes this stage a stage of another kind for the rest of the test.
    void SetStageType(E_STAGE_TYPE type) {
        // The change is made on a copy, which leaves the loaded stage row as it was for later
        // tests.
        stage_ = *Game().stageData();
        stage_.stageType = type;
        Game().SetStageData(&stage_);
    }
    // A member and not a local, so the address handed to SetStageData stays valid through the
    // whole test body.
    StageData stage_;
};

// One hit and its expected result; enemyInRecovery is written to the enemy's IsCounter, the flag
// that earns the player the bonus.
struct HitCase {
    const char* name;
    int attack;
    bool enemyInRecovery;
    bool summoned;
    bool bonusStage;
    int damage;
    int counters;
};

TEST_F(DamageTest, DamageIsAttackTimesTheCounterFactor) {
    // The counter rows fit a factor of 1.2 with the fraction dropped: 10 gives 12, and 7 gives
    // 8.4, which lands as 8.
    const HitCase cases[] = {
        {"plain", 10, false, false, false, 10, 0},
        {"counter", 10, true, false, false, 12, 1},
        {"counter truncates", 7, true, false, false, 8, 1},
        {"summoned weapon never counters", 10, true, true, false, 10, 0},
        {"bonus stage still counters", 10, true, false, true, 12, 1},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Player& p = ThePlayer();
        Enemy& e = TheEnemy();
        // Nothing switches the stage type back, so a bonus-stage row has to stay after the normal
        // ones.
        if (c.bonusStage) SetStageType(E_STAGE_TYPE::BOUNS);
        Game().SetWeaponSummon(c.summoned);
        p.counterAttackCount = 0;
        p.attackCount = 0;
        p.data.attack = c.attack;
        // Far more hp than a row takes away, so no case kills the enemy and ends the battle for
        // the next.
        e.data.hp = e.data.maxHp = 1000;
        e.IsCounter = c.enemyInRecovery;
        // Opened again for each case, because the landed hit closes it.
        p.IsCanDamage = true;
        p.DamageCheck<Enemy>(e.gameObject());
        EXPECT_EQ(1000 - e.data.hp, c.damage);
        EXPECT_EQ(p.counterAttackCount, c.counters);
        EXPECT_EQ(p.attackCount, 1);
        EXPECT_FALSE(p.IsCanDamage);  // one swing lands one hit
        Run(30);                      // let the knock-back settle before the next case
    }
}

TEST_F(DamageTest, TheEnemyNeverCountersThePlayer) {
    Player& p = ThePlayer();
    Enemy& e = TheEnemy();
    int hp = p.data.hp;
    // The same flag that raises the player's damage when set on the enemy; here the full hit must
    // stay at the plain 10.
    p.IsCounter = true;
    e.data.attack = 10;
    e.IsCanDamage = true;
    e.DamageCheck<Player>(p.gameObject());
    EXPECT_EQ(hp - p.data.hp, 10);
    EXPECT_EQ(e.counterAttackCount, 0);
}

TEST_F(DamageTest, ContactsThatCannotHitChangeNothing) {
    Player& p = ThePlayer();
    Enemy& e = TheEnemy();
    // Each of the three contacts is blocked by one condition alone. The change of game state comes
    // last because the test never returns to BATTLE.
    int hp = e.data.hp;
    p.IsCanDamage = false;  // window closed
    p.DamageCheck<Enemy>(e.gameObject());
    p.IsCanDamage = true;  // not the opponent's own object
    p.DamageCheck<Enemy>(*e.model);
    Game().SetGameState(E_GAME_STATE::DRAW);  // outside the battle
    p.DamageCheck<Enemy>(e.gameObject());
    EXPECT_EQ(e.data.hp, hp);
    EXPECT_EQ(p.attackCount, 0);
}

TEST_F(DamageTest, AWeaponRestingOnTheEnemyLandsOneHitPerSwing) {
    Player& p = ThePlayer();
    Enemy& e = TheEnemy();
    // A blade sticking into the enemy's body for many physics steps.
    engine::GameObject* blade = engine::GameObject::Create("blade", &p.gameObject());
    content::AddTriggerBox(*blade, {0.5f, 0.5f, 0.5f});
    p.data.attack = 3;
    for (int swing = 1; swing <= 2; ++swing) {
        SCOPED_TRACE(swing);
        // The player's own rhythm: wait out the swing under way, then start one by hand.
        ASSERT_GT(RunUntil([&] { return !p.IsAttackAni; }, 120), 0);
        // Drops the player's next scheduled attack, which could otherwise begin during the
        // settling frames and be counted with the swing started by hand.
        p.CancelInvoke();
        Run(30);  // any knock-back settles
        // Placed only after the wait, since a knock-back from the swing before moves the enemy.
        blade->transform().SetPosition(e.transform().position() + engine::Vec3{0, 1, 0});
        p.attackCount = 0;
        e.data.hp = e.data.maxHp = 100;
        p.Attack();
        // Without this check a swing that never began would pass the next wait after a single
        // frame.
        ASSERT_TRUE(p.IsAttackAni);
        ASSERT_GT(RunUntil([&] { return !p.IsAttackAni; }, 120), 0);
        // One hit of 3 leaves 97; a hit on each physics step of contact would leave less.
        EXPECT_EQ(e.data.hp, 97);
        EXPECT_EQ(p.attackCount, 1);
    }
}

struct PinchCase {
    int maxHp;
    int damage;
    bool pinch;
};

TEST_F(DamageTest, PinchStartsBelowAThirdOfMaximumHp) {
    // A third of 100 is 33.3, so 33 left is a pinch and 34 is not. With a maximum of 3, the 1 left
    // is exactly a third, which does not count.
    for (PinchCase c : {PinchCase{100, 67, true}, PinchCase{100, 66, false}, PinchCase{3, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.maxHp << " - " << c.damage);
        Player& p = ThePlayer();
        p.IsPinch = false;
        p.data.maxHp = p.data.hp = c.maxHp;
        p.data.attackSpeed = 1.f;
        p.OnDamaged(c.damage);
        EXPECT_EQ(p.IsPinch, c.pinch);
        EXPECT_FLOAT_EQ(p.GetAnimator()->GetFloat("AttackSpeed"), c.pinch ? 1.5f : 1.f);
        // Puts the animator's speed back to normal, so the faster pinch value cannot leak into the
        // next case.
        p.SetAttackSpeed(1.f);
        Run(30);
    }
}

TEST_F(DamageTest, PinchShortensThePlayersPauseToTwoThirds) {
    Player& p = ThePlayer();
    p.data.attackAfterDelay = 0.32f;  // a sword
    EXPECT_FLOAT_EQ(p.GetAttackAfterDelay(), 0.32f);
    p.IsPinch = true;
    // Two thirds of 0.32 is 0.2133.
    EXPECT_NEAR(p.GetAttackAfterDelay(), 0.2133f, 1e-4f);
}

TEST_F(DamageTest, TheKillingHitEndsTheBattleWithoutReactions) {
    Player& p = ThePlayer();
    Enemy& e = TheEnemy();
    // Hp equal to the attack checks the exact boundary: reaching 0 is already death.
    e.data.hp = 10;
    p.data.attack = 10;
    p.IsCanDamage = true;
    p.DamageCheck<Enemy>(e.gameObject());
    EXPECT_EQ(e.data.hp, 0);
    EXPECT_FALSE(e.IsLive);
    EXPECT_FALSE(e.IsKnockBack());
    EXPECT_TRUE(e.GetAnimator()->GetBool("isDeath"));
    EXPECT_FALSE(e.hpBarBG->activeSelf());
    EXPECT_FALSE(e.weaponNameObject->activeSelf());
    EXPECT_EQ(Game().GetGameState(), E_GAME_STATE::END);
    EXPECT_TRUE(WinShown());
    // Full HP: a perfect win, in slow motion until the winning camera move.
    EXPECT_TRUE(Game().IsPerfect());
    EXPECT_TRUE(PerfectShown());
    EXPECT_FLOAT_EQ(p.GetAnimator()->speed(), 0.1f);
    EXPECT_FLOAT_EQ(e.GetAnimator()->speed(), 0.1f);
    // Called directly instead of running frames until the camera move comes; it must bring both
    // animators back to full speed.
    Game().GameWinCameraMove();
    EXPECT_FLOAT_EQ(p.GetAnimator()->speed(), 1.f);
    EXPECT_FLOAT_EQ(e.GetAnimator()->speed(), 1.f);
    EXPECT_TRUE(p.GetAnimator()->GetBool("isWin"));
    EXPECT_FALSE(p.hpBarBG->activeSelf());
    // A dead fighter ignores further hits.
    EXPECT_FALSE(e.OnDamaged(5));
    EXPECT_EQ(e.data.hp, 0);
}

TEST_F(DamageTest, AWinWithLostHpIsNotPerfect) {
    Player& p = ThePlayer();
    Enemy& e = TheEnemy();
    // A single lost point is enough to refuse the perfect win and its slow motion.
    p.data.hp = p.data.maxHp - 1;
    e.data.hp = 1;
    p.IsCanDamage = true;
    p.DamageCheck<Enemy>(e.gameObject());
    EXPECT_EQ(Game().GetGameState(), E_GAME_STATE::END);
    EXPECT_FALSE(Game().IsPerfect());
    EXPECT_FALSE(PerfectShown());
    EXPECT_FLOAT_EQ(p.GetAnimator()->speed(), 1.f);
}

TEST_F(DamageTest, PerfectIsNeverTrueOnABonusStage) {
    SetStageType(E_STAGE_TYPE::BOUNS);
    // Shows that hp is full, so only the stage type can be what refuses the perfect result.
    EXPECT_EQ(ThePlayer().data.hp, ThePlayer().data.maxHp);
    EXPECT_FALSE(Game().IsPerfect());
}

TEST_F(DamageTest, TheEnemysWinPlaysItsWinAndShowsTheFail) {
    Player& p = ThePlayer();
    Enemy& e = TheEnemy();
    p.data.hp = 5;
    e.data.attack = 9;
    e.IsCanDamage = true;
    e.DamageCheck<Player>(p.gameObject());
    EXPECT_FALSE(p.IsLive);
    EXPECT_TRUE(e.GetAnimator()->GetBool("isWin"));
    // No frame has run since the hit, so the fail panel must open at once; unlike WinShown,
    // FailShown does not accept a call still pending.
    EXPECT_TRUE(FailShown());
    EXPECT_EQ(Game().GetGameState(), E_GAME_STATE::END);
}

struct KnockCase {
    E_STAGE_TYPE stage;
    int framesMin, framesMax;  // frames until the arc ends
    // Power 1.5 gives 1.5 x 2.25 / 26 = 0.1298, and power 2.5 gives 1.5 x 6.25 / 26 = 0.3606.
    float peak;                // 1.5 x power^2 / 26
};

TEST_F(DamageTest, KnockBackArcLastsByPowerAndEndsAtTheStartHeight) {
    for (KnockCase c : {KnockCase{E_STAGE_TYPE::NORMAL, 11, 13, 0.1298f},
                        KnockCase{E_STAGE_TYPE::BOUNS, 19, 21, 0.3606f}}) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        SetStageType(c.stage);
        Enemy& e = TheEnemy();
        e.knockBackData.power = c.stage == E_STAGE_TYPE::BOUNS ? 2.5f : 1.5f;
        e.data.hp = e.data.maxHp = 1000;
        float startY = e.transform().position().y;
        float startX = X(e);
        e.OnDamaged(1);
        ASSERT_TRUE(e.IsKnockBack());
        float top = startY;
        int frames = RunUntil(
            [&] {
                // Height is sampled once per frame and can miss the true top, hence the tolerance
                // on the peak below.
                top = std::max(top, e.transform().position().y);
                return !e.IsKnockBack();
            },
            60);
        EXPECT_GE(frames, c.framesMin);
        EXPECT_LE(frames, c.framesMax);
        EXPECT_NEAR(top - startY, c.peak, 0.02f);
        EXPECT_FLOAT_EQ(e.transform().position().y, startY);
        EXPECT_GT(X(e), startX);  // away from the player
        Run(30);
    }
}

TEST_F(DamageTest, AHitDuringAKnockBackDoesNotRestartIt) {
    Enemy& e = TheEnemy();
    e.OnDamaged(1);
    Run(5);
    float time = e.knockBackData.time;
    int hp = e.data.hp;
    e.OnDamaged(1);
    EXPECT_EQ(e.data.hp, hp - 1);
    EXPECT_FLOAT_EQ(e.knockBackData.time, time);
    // 5 frames before the second hit and 7 after make 12, the length of one undisturbed arc; a
    // restart would need about 12 more.
    EXPECT_EQ(RunUntil([&] { return !e.IsKnockBack(); }, 60), 7);
}

TEST_F(DamageTest, KnockBackStopsAtTheStageBounds) {
    Player& p = ThePlayer();
    Enemy& e = TheEnemy();
    p.data.hp = p.data.maxHp = 100;
    // Both fighters start 0.01 inside their bounds, 19 for the enemy and -17 for the player, so
    // the first push already reaches them.
    PlaceX(e, 18.99f);
    PlaceX(p, -16.99f);
    e.OnDamaged(1);
    p.OnDamaged(1);
    float furthestE = X(e), furthestP = X(p);
    RunUntil(
        [&] {
            // The extremes are kept frame by frame, because the final position alone would not
            // show whether a bound was crossed on the way.
            furthestE = std::max(furthestE, X(e));
            furthestP = std::min(furthestP, X(p));
            return !e.IsKnockBack() && !p.IsKnockBack();
        },
        60);
    // Held at the bound; the arc's last, falling step still moves back a little.
    EXPECT_FLOAT_EQ(furthestE, 19.f);
    EXPECT_FLOAT_EQ(furthestP, -17.f);
    EXPECT_NEAR(X(e), 19.f, 0.02f);
    EXPECT_NEAR(X(p), -17.f, 0.02f);
}

TEST_F(DamageTest, HitBlinkEndsInTheSavedColours) {
    Enemy& e = TheEnemy();
    // Copied before the first hit, so the comparison does not depend on what the blinks do to the
    // enemy's own list.
    std::vector<engine::Color> saved = e.skinColor;
    ASSERT_FALSE(saved.empty());
    e.OnDamaged(1);
    Run(3);
    e.OnDamaged(1);  // overlapping blink sequences
    Run(30);
    // One index runs on across all renderers and their materials, so skinColor must hold its
    // colours in this same order.
    size_t i = 0;
    for (auto* r : e.gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        for (engine::Material* m : r->materials()) EXPECT_EQ(m->GetColor("Color_FEA156F"), saved[i++]);
    EXPECT_EQ(e.model->transform().localPosition(), (engine::Vec3{0, 0, 0}));  // shake restored
}

TEST_F(DamageTest, CounterStateEffectShowsInTheEnemysRecoveryExceptOnBonusStages) {
    Enemy& e = TheEnemy();
    ASSERT_TRUE(e.counterEff);
    EXPECT_FALSE(e.counterEff->activeSelf());
    e.ShowCounterEffect(true);
    EXPECT_TRUE(e.counterEff->activeSelf());
    // Hidden first, so that the last check can only pass if the bonus stage keeps the effect from
    // showing.
    e.ShowCounterEffect(false);
    SetStageType(E_STAGE_TYPE::BOUNS);
    e.ShowCounterEffect(true);
    EXPECT_FALSE(e.counterEff->activeSelf());
}

}  // namespace
