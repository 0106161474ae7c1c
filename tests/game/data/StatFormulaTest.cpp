/*
 * Checks the stat numbers UserInfo works out from the tables and from its fixed weapon and prop
 * factors. The fixture writes a small table set into a fresh folder, opens an environment on it
 * and then initialises the DataManager singleton, so the attack, hit point, skin and ink tests
 * compute from known rows. The weapon and prop factors are static functions and are tested without
 * that setup. Attack and composed enemy damage are expected truncated to whole numbers, while
 * plain factors are compared as floats.
 */
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "game/data/DataManager.h"

namespace {

// Upgrade rows give attack 10 at level 0 and HP 100; skins: 0 neutral, 1 = HP x1.2 and speed x1.1.
class StatFormulaTest : public ::testing::Test {
protected:
    // The order counts: the tables are on disk before the environment is opened on their folder,
    // and the manager is initialised last.
    void SetUp() override {
        auto dir = datatest::FreshDir("tables");
        datatest::WriteTables(dir, datatest::MinimalTables());
        env_ = std::make_unique<datatest::Env>(dir);
        DataManager::Instance()->Init();
    }
    // Held by the fixture so that the environment outlives SetUp and lasts through the test body.
    std::unique_ptr<datatest::Env> env_;
};

struct AttackCase {
    int inkLevel;
    int links;
    E_WEAPON_BASE_TYPE weapon;
    bool summoned;
    int expected;
};

class AttackTest : public StatFormulaTest, public ::testing::WithParamInterface<AttackCase> {};

// The base of 16 at ink level 3 is 10 plus 2 per level. A summoned weapon uses 1.5 in place of the
// prop factor: the spear row has two links, yet 16 x 1.5 x 1.1 = 26.4 gives 26. The sword row ends
// at 18.4 x 0.85 = 15.64 and gives 15, so the result is cut, not rounded.
TEST_P(AttackTest, TruncatesTheFloatProduct) {
    UserInfo user;
    user.mutableUserData().inkLevel = GetParam().inkLevel;
    bool summoned = GetParam().summoned;
    // The callback stands in for the running game's summon state; it captures a copy of the flag.
    user.isWeaponSummon = [summoned] { return summoned; };
    EXPECT_EQ(user.Attack(GetParam().links, GetParam().weapon), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, AttackTest,
    ::testing::Values(AttackCase{3, 2, E_WEAPON_BASE_TYPE::SWORD, false, 15},   // 16 x 1.15 = 18.4, x 0.85
                      AttackCase{3, 2, E_WEAPON_BASE_TYPE::SPEAR, true, 26},    // 16 x 1.5 = 24, x 1.1
                      AttackCase{0, 0, E_WEAPON_BASE_TYPE::HAMMER, false, 10},  //
                      AttackCase{0, 1, E_WEAPON_BASE_TYPE::HAMMER, false, 11},  // 10 x 1.1
                      AttackCase{0, 3, E_WEAPON_BASE_TYPE::SPEAR, false, 13},   // 12 x 1.1 = 13.2
                      AttackCase{0, 5, E_WEAPON_BASE_TYPE::HAMMER, false, 10},  // five props: no bonus
                      AttackCase{0, 0, E_WEAPON_BASE_TYPE::MAX, false, 10}));

// Attack level 30 has no row and adds 0 instead of failing, which leaves the 2 x 2 = 4 from ink
// level 2. Hammer and zero props both multiply by 1.
TEST_F(StatFormulaTest, AttackLevelWithoutARowCountsZero) {
    UserInfo user;
    user.mutableUserData().attackLevel = 30;
    user.mutableUserData().inkLevel = 2;
    EXPECT_EQ(user.Attack(0, E_WEAPON_BASE_TYPE::HAMMER), 4);
}

// The skin and summon factors multiply: 100 x 1.2 = 120, then x 1.2 = 144. The last 120 comes from
// the summon factor alone, because skin 8 falls back to neutral.
TEST_F(StatFormulaTest, HitPointsTakeSkinAndSummonFactors) {
    UserInfo user;
    EXPECT_EQ(user.HP(), 100);
    user.mutableUserData().equipSkin = 1;
    EXPECT_EQ(user.HP(), 120);
    user.isWeaponSummon = [] { return true; };
    EXPECT_EQ(user.HP(), 144);
    user.mutableUserData().equipSkin = 8;  // no such row: neutral
    EXPECT_EQ(user.HP(), 120);
    EXPECT_FLOAT_EQ(user.GetSkinValue(E_SKIN_STAT_TYPE::SPEED), 1.0f);
}

TEST_F(StatFormulaTest, SkinSlotsAnswerTheirOwnStat) {
    UserInfo user;
    user.mutableUserData().equipSkin = 1;
    EXPECT_FLOAT_EQ(user.GetSkinValue(E_SKIN_STAT_TYPE::HP), 1.2f);
    EXPECT_FLOAT_EQ(user.GetSkinValue(E_SKIN_STAT_TYPE::SPEED), 1.1f);
    // A stat the skin has no bonus for reads as the neutral factor 1.
    EXPECT_FLOAT_EQ(user.GetSkinValue(E_SKIN_STAT_TYPE::BASIC), 1.0f);
}

TEST_F(StatFormulaTest, InkIsTheTableAmountOfTheLevel) {
    UserInfo user;
    EXPECT_FLOAT_EQ(user.Ink(), 24.0f);
    user.mutableUserData().inkLevel = 1;
    EXPECT_FLOAT_EQ(user.Ink(), 25.0f);
}

struct WeaponRow {
    E_WEAPON_BASE_TYPE type;
    float damage, attackSpeed, move, delay;
};

class WeaponFactorTest : public ::testing::TestWithParam<WeaponRow> {};

TEST_P(WeaponFactorTest, FollowsTheWeaponTable) {
    const auto& w = GetParam();
    EXPECT_FLOAT_EQ(UserInfo::GetWeaponFector(w.type), w.damage);
    EXPECT_FLOAT_EQ(UserInfo::GetAttackSpeed(w.type), w.attackSpeed);
    // Not a column of WeaponRow, because the expected value is 1 for each weapon kind, MAX
    // included.
    EXPECT_FLOAT_EQ(UserInfo::GetPlayerAttackSpeed(w.type), 1.0f);
    EXPECT_FLOAT_EQ(UserInfo::GetMoveSpeed(w.type), w.move);
    EXPECT_FLOAT_EQ(UserInfo::GetAttackDelaySpeed(w.type), w.delay);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WeaponFactorTest,
                         ::testing::Values(WeaponRow{E_WEAPON_BASE_TYPE::HAMMER, 1.0f, 1.0f, 1.0f, 1.0f},
                                           WeaponRow{E_WEAPON_BASE_TYPE::SWORD, 0.85f, 1.0f, 1.1f, 0.8f},
                                           WeaponRow{E_WEAPON_BASE_TYPE::SPEAR, 1.1f, 1.0f, 1.0f, 1.25f},
                                           WeaponRow{E_WEAPON_BASE_TYPE::MAX, 1.0f, 1.0f, 0.1f, 0.4f}));

// One, two and three props give 1.1, 1.15 and 1.2. Zero, four, five and a negative count all give
// the neutral 1.
TEST(PropFactor, OnlyOneToThreePropsCount) {
    const float expected[] = {1.0f, 1.1f, 1.15f, 1.2f, 1.0f, 1.0f};
    for (int n = 0; n < 6; ++n) EXPECT_FLOAT_EQ(UserInfo::GetPropFactor(n), expected[n]) << n;
    EXPECT_FLOAT_EQ(UserInfo::GetPropFactor(-1), 1.0f);
}

TEST(EnemyAndPlayerComposition, MatchTheBalancedNumbers) {
    // Enemy attack 25 through each weapon's damage factor, truncated.
    EXPECT_EQ(static_cast<int>(UserInfo::GetWeaponFector(E_WEAPON_BASE_TYPE::SWORD) * 25), 21);
    // 1.1 x 25 = 27.5 must give 27, which tells truncation from rounding.
    EXPECT_EQ(static_cast<int>(UserInfo::GetWeaponFector(E_WEAPON_BASE_TYPE::SPEAR) * 25), 27);
    EXPECT_EQ(static_cast<int>(UserInfo::GetWeaponFector(E_WEAPON_BASE_TYPE::HAMMER) * 25), 25);
    // Player move speed and pause after a swing.
    EXPECT_FLOAT_EQ(UserInfo::GetMoveSpeed(E_WEAPON_BASE_TYPE::SWORD) * 0.1f * 1.2f, 0.132f);
    // The delay factor scales a pause of 0.4: 0.8 x 0.4 = 0.32 for the sword and 1.25 x 0.4 = 0.5
    // for the spear.
    EXPECT_FLOAT_EQ(UserInfo::GetAttackDelaySpeed(E_WEAPON_BASE_TYPE::SWORD) * 0.4f, 0.32f);
    EXPECT_FLOAT_EQ(UserInfo::GetAttackDelaySpeed(E_WEAPON_BASE_TYPE::SPEAR) * 0.4f, 0.5f);
}

}  // namespace
