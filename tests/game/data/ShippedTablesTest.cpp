/*
 * Checks the shipped data tables against the rules the game's progress depends on. One group runs
 * once for stage table A and once for B, mostly walking every stage from 1 to GetMaxStage, and the
 * other checks the tables both share. The fixtures build an environment on the shipped tables,
 * call Init and then read through DataManager. A fixed list of prop sets turns an accessory set
 * into the items and prop count it offers, which the announcement and difficulty tests need. The
 * difficulty test plays a whole stage table with a simulated player.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "DataTestEnv.h"
#include "game/data/DataManager.h"

namespace {

// What each prop-set template lays around its base: prop count and stones (the templates follow this).
struct SetProps {
    int props;
    bool fire;
    bool thunder;
};
// Read with at(), which throws for an unknown id, so a new prop set needs an entry here. The
// accessory test below checks that every propId in the table has one. For example, 1017 lays three
// props and has both fire and thunder.
const std::map<int, SetProps> kSetProps = {
    {1001, {1, false, false}}, {1002, {2, false, false}}, {1003, {3, false, false}},
    {1004, {1, false, false}}, {1005, {2, false, false}}, {1006, {3, false, false}},
    {1007, {1, false, false}}, {1008, {2, false, false}}, {1009, {3, false, false}},
    {1010, {1, true, false}},  {1011, {2, true, false}},  {1012, {2, true, false}},
    {1013, {3, true, false}},  {1014, {1, false, true}},  {1015, {2, false, true}},
    {1016, {2, false, true}},  {1017, {3, true, true}},   {1018, {3, true, true}},
    {1019, {3, true, true}},
};

// Failure messages print the item as its number here, from 0 for SWORD to 3 for THUNDER.
enum class Item { SWORD, SPEAR, FIRE, THUNDER };

// Sword and spear are decided by the base weapon, fire and thunder by the props around it, so one
// set can offer several items at once.
bool Offers(const AccessoryData& set, Item item) {
    switch (item) {
        case Item::SWORD:
            return set.baseWeaponType == E_WEAPON_BASE_TYPE::SWORD;
        case Item::SPEAR:
            return set.baseWeaponType == E_WEAPON_BASE_TYPE::SPEAR;
        case Item::FIRE:
            return kSetProps.at(set.propId).fire;
        case Item::THUNDER:
            return kSetProps.at(set.propId).thunder;
    }
    // Only a value outside the four enumerators gets here.
    return false;
}

struct Announcement {
    Item item;
    // The item must be absent from the first set up to and including this stage and present on the
    // one after it.
    int wonStage;
};

struct TableCase {
    E_TABLE_STAGE_TYPE table;
    std::vector<Announcement> announcements;
};

class ShippedTablesTest : public ::testing::TestWithParam<TableCase> {
protected:
    void SetUp() override {
        env_ = std::make_unique<datatest::Env>(datatest::ShippedTables());
        // Chosen before Init, so that the load already sees which stage table to use.
        RemoteConfigData::stageTableType = GetParam().table;
        dm_ = DataManager::Instance();
        dm_->Init();
    }
    // Dereferences without a check, so no has to be a stage the table holds, from 1 to
    // GetMaxStage.
    const StageData& Stage(int no) const { return *dm_->GetStageData(no); }
    std::unique_ptr<datatest::Env> env_;
    DataManager* dm_ = nullptr;
};

TEST_P(ShippedTablesTest, AreasAreWholeAndEndWithTheirBoss) {
    const int n = dm_->GetMaxStage();
    ASSERT_GE(n, 60);
    int area = 0;
    // The step is at the end of the body: start jumps by the area's size, so an area of 11 at
    // stage 1 is followed by one at stage 12.
    for (int start = 1; start <= n;) {
        ++area;
        int size = Stage(start).areaMaxStage;
        // An assertion rather than an expectation, because a size of 0 would keep start in place
        // and loop forever.
        ASSERT_TRUE(size == 11 || size == 9 || size == 8 || size == 6) << "stage " << start;
        ASSERT_LE(start + size - 1, n) << "area " << area << " runs past the table";
        for (int k = 0; k < size; ++k) {
            const StageData& s = Stage(start + k);
            // The id is the area number times 100 plus the place in the area, counted from 1: the
            // third stage of area 2 has k = 2 and id 203.
            EXPECT_EQ(s.id, area * 100 + k + 1) << "stage " << s.no;
            EXPECT_EQ(s.areaMaxStage, size) << "stage " << s.no;
            // Comparing the two conditions checks both directions: the last stage is a boss, and
            // no earlier stage of the area is.
            EXPECT_EQ(s.stageType == E_STAGE_TYPE::BOSS, k == size - 1) << "stage " << s.no;
        }
        start += size;
    }
    // Generated stages loop over whole areas of 11 starting at stage 24.
    EXPECT_EQ(Stage(24).id % 100, 1);
    EXPECT_EQ(Stage(24).areaMaxStage, 11);
    // After the first 23 stages the rest must divide into areas of 11, or the loop would jump back
    // in the middle of an area. A table of 67 stages fits, as 44 is four areas.
    EXPECT_EQ((n - 23) % 11, 0);
}

TEST_P(ShippedTablesTest, BonusStagesUseTheGiftBoxAndNothingElseDoes) {
    int bonus = 0;
    for (int no = 1; no <= dm_->GetMaxStage(); ++no) {
        const StageData& s = Stage(no);
        bool isBonus = s.stageType == E_STAGE_TYPE::BOUNS;
        bonus += isBonus;
        // Fails for a bonus stage without the gift box and also for a gift box on any other stage.
        EXPECT_EQ(s.enemyId == E_ENEMY_TYPE::BONUS, isBonus) << "stage " << no;
        if (isBonus) {
            // This index means that the stage fills no sketch; the sketch bar test skips such
            // stages.
            EXPECT_EQ(s.rewardSketchId, Const::MAX_REWARD_INDEX) << "stage " << no;
            EXPECT_EQ(s.enemyAttack, 0) << "stage " << no;
        }
    }
    EXPECT_GE(bonus, 5);
}

TEST_P(ShippedTablesTest, AnnouncedItemsFirstAppearOnTheNextStage) {
    for (const Announcement& a : GetParam().announcements) {
        SCOPED_TRACE("item " + std::to_string(static_cast<int>(a.item)) + " won on " +
                     std::to_string(a.wonStage));
        // Looks at the first set of the stage right after the win, where the player expects to
        // meet the new item.
        EXPECT_TRUE(Offers(*dm_->GetAccessoryData(Stage(a.wonStage + 1).propFirstId), a.item));
        for (int no = 1; no <= a.wonStage; ++no)
            EXPECT_FALSE(Offers(*dm_->GetAccessoryData(Stage(no).propFirstId), a.item))
                << "first set of " << no;
        // Finds the lowest stage at which the random pool may bring a set with the item. It must
        // not come before the announcement either.
        int earliestRandom = INT32_MAX;
        for (const auto& set : dm_->tables().accessories.rows)
            if (Offers(*set, a.item)) earliestRandom = std::min(earliestRandom, set->minAppearingStage);
        EXPECT_GE(earliestRandom, a.wonStage + 1);
        // The accessory table follows table A, so there the random pool opens on that very stage.
        if (GetParam().table == E_TABLE_STAGE_TYPE::A) {
            EXPECT_EQ(earliestRandom, a.wonStage + 1);
        }
    }
}

// Follows the bar stage by stage. current is the sketch being filled, lastFill its latest level
// and runLength the number of stages spent on it. A run such as 0.3, 0.6, 1.0 earns the sketch,
// and only then may another begin.
TEST_P(ShippedTablesTest, SketchBarsClimbToOneAndEarnNewSketches) {
    const int n = dm_->GetMaxStage();
    std::vector<int> earned;
    int current = 0, runLength = 0;
    float lastFill = 0;
    for (int no = 1; no <= n; ++no) {
        const StageData& s = Stage(no);
        // Stages without a sketch do not end the run; the bar goes on from lastFill at the next
        // stage that has one.
        if (s.rewardSketchId == Const::MAX_REWARD_INDEX) continue;
        ASSERT_NE(dm_->GetSummonWeaponDataByIndex(s.rewardSketchId), nullptr) << "stage " << no;
        if (s.rewardSketchId != current) {
            // 0 means that no run has begun yet, so the first sketch needs no finished one before
            // it.
            EXPECT_TRUE(current == 0 || lastFill == 1.0f)
                << "run of " << current << " cut before 1.0 at " << no;
            current = s.rewardSketchId;
            lastFill = 0;
            runLength = 0;
        }
        ++runLength;
        // Strictly rising, and lastFill starts at 0, so even the first stage must add something.
        // Once at 1.0 the same sketch cannot follow again directly, as nothing is both above 1.0
        // and at most 1.0.
        EXPECT_GT(s.addSketchReward, lastFill) << "stage " << no;
        EXPECT_LE(s.addSketchReward, 1.0f) << "stage " << no;
        lastFill = s.addSketchReward;
        // The exact comparison is sound because 1.0 has an exact float value; a table entry of
        // 0.99 would not count as full.
        if (lastFill == 1.0f) {
            EXPECT_GE(runLength, 3) << "sketch " << current << " fills in too few stages";
            earned.push_back(static_cast<int>(dm_->GetSummonWeaponSktechType(current)));
        }
    }
    EXPECT_EQ(Stage(n).rewardSketchId, Const::MAX_REWARD_INDEX);
    // A set drops duplicates, so equal sizes mean that each sketch is earned once.
    std::set<int> unique(earned.begin(), earned.end());
    EXPECT_EQ(unique.size(), earned.size()) << "a sketch is earned twice";
    // A default UserData is a new profile, so its list holds the sketches owned from the start.
    const std::vector<int> start = UserData{}.haveSketch;
    for (int sketch : earned)
        EXPECT_EQ(std::find(start.begin(), start.end(), sketch), start.end())
            << "sketch owned from the start";
    EXPECT_EQ(earned.size(), 15u);
    EXPECT_EQ(earned.front(), static_cast<int>(E_SKETCH_TYPE::CAR));
}

TEST_P(ShippedTablesTest, EnemyWeaponsMatchTheirKind) {
    for (int no = 1; no <= dm_->GetMaxStage(); ++no) {
        const StageData& s = Stage(no);
        // Weapon ids come in blocks of five per kind: id 7 gives 7 / 5 = 1. Id 15 is the exception
        // and belongs to kind 0, where the division would give 3.
        int kind = s.enemyWeaponId == 15 ? 0 : s.enemyWeaponId / 5;
        EXPECT_EQ(kind, static_cast<int>(s.enemyWeaponBaseType)) << "stage " << no;
        EXPECT_FALSE(dm_->GetEnemyName(s.enemyWeaponId).empty());
        // The stage row repeats the base weapon of its first set, so a change to either table must
        // keep the two equal.
        EXPECT_EQ(s.weaponBaseFirstType, dm_->GetAccessoryData(s.propFirstId)->baseWeaponType)
            << "stage " << no;
    }
}

// A player who wins every stage on the first try, spends coins on the cheapest of attack, HP and ink,
// and links every prop of the first set must be able to win each stage: the time it needs to beat the
// enemy stays below the time the enemy needs, with a margin.
TEST_P(ShippedTablesTest, DifficultyCanBeFollowedWithSensibleUpgrades) {
    // Starts as a new profile and lives only in memory: the levels are raised directly and nothing
    // is saved.
    UserInfo player;
    int coins = 0;
    float worst = 0;
    int worstStage = 0;
    for (int no = 1; no <= dm_->GetMaxStage(); ++no) {
        const StageData& s = Stage(no);
        const AccessoryData& set = *dm_->GetAccessoryData(s.propFirstId);
        int props = kSetProps.at(set.propId).props;
        if (s.stageType == E_STAGE_TYPE::BOUNS) {
            coins += s.clearCoin * 18 + props * Const::BONUS_COIN_LINK_VALUE;
            // A bonus stage has no fight to measure. This also skips the shopping below, so its
            // coins are first spent after the next fight.
            continue;
        }
        // Taken before this stage's coins are added, so each fight is met with the upgrades paid
        // for by earlier stages.
        float attack = static_cast<float>(player.Attack(props, set.baseWeaponType));
        float hp = static_cast<float>(player.HP());
        // The fraction of the damage is dropped, which can leave 0; the lower bound of 1 further
        // down keeps the division valid.
        float enemyDamage = std::trunc(UserInfo::GetWeaponFector(s.enemyWeaponBaseType) * s.enemyAttack);
        float playerSwing = 0.7f + 0.4f * UserInfo::GetAttackDelaySpeed(set.baseWeaponType);
        float enemySwing = 0.8f / s.enemyAttackSpeed +
                           s.enemyAttackAfterDelay * UserInfo::GetAttackDelaySpeed(s.enemyWeaponBaseType);
        // Rounded up because a partly needed hit still costs a whole swing: 100 enemy hit points
        // against an attack of 30 take four swings.
        float playerTime = std::ceil(s.enemyHp / attack) * playerSwing;
        float enemyTime = std::ceil(hp / std::max(1.0f, enemyDamage)) * enemySwing;
        // The share of the enemy's time that the player needs: 0.5 means winning in half the time,
        // 1 or more means losing the race.
        float danger = playerTime / enemyTime;
        // Setting this variable prints a line per fight for tuning the tables; the result of the
        // test stays the same.
        if (std::getenv("INKDUEL_PRINT_DANGER"))
            printf("%d type %d lv %d/%d/%d atk %.0f hp %.0f ehp %d edmg %.0f danger %.2f\n", no,
                   static_cast<int>(s.stageType), player.userData().attackLevel, player.userData().hpLevel,
                   player.userData().inkLevel, attack, hp, s.enemyHp, enemyDamage, danger);
        if (danger > worst) {
            worst = danger;
            worstStage = no;
        }
        coins += s.clearCoin;
        // Buys the cheapest upgrade again and again, reading the prices anew as each purchase
        // raises its own. With 100 coins and prices of 40, 30 and 50, the one for 30 goes first.
        // Every purchase costs more than 0, so the loop ends.
        for (;;) {
            E_UPGRADE_TYPE best = E_UPGRADE_TYPE::MAX;
            int bestPrice = INT32_MAX;
            for (E_UPGRADE_TYPE t : {E_UPGRADE_TYPE::ATTACK, E_UPGRADE_TYPE::HP, E_UPGRADE_TYPE::INK}) {
                int price = dm_->GetUpgradePrice(t, player.GetUpgradeLevel(t));
                // A price of 0 marks the last level, so a finished upgrade is passed over. The
                // strict comparison leaves a tie with the earlier type: attack, then HP, then ink.
                if (price > 0 && price < bestPrice) {
                    bestPrice = price;
                    best = t;
                }
            }
            // best is still MAX when all three upgrades are at their last level. Otherwise the
            // coins left over are kept for the next stage.
            if (best == E_UPGRADE_TYPE::MAX || bestPrice > coins) break;
            coins -= bestPrice;
            // Each comparison adds 1 for the type just bought and 0 for the other two.
            player.mutableUserData().attackLevel += best == E_UPGRADE_TYPE::ATTACK;
            player.mutableUserData().hpLevel += best == E_UPGRADE_TYPE::HP;
            player.mutableUserData().inkLevel += best == E_UPGRADE_TYPE::INK;
        }
    }
    // The limit below 1 is the margin: even in the hardest fight the player needs less than 92
    // percent of the enemy's time.
    EXPECT_LT(worst, 0.92f) << "stage " << worstStage << " is out of reach";
    GTEST_LOG_(INFO) << "hardest stage " << worstStage << ", danger " << worst;
}

// The winning stages come from the game's constants, so moving one of those constants means moving
// the item in the matching stage table too.
INSTANTIATE_TEST_SUITE_P(Tables, ShippedTablesTest,
                         ::testing::Values(TableCase{E_TABLE_STAGE_TYPE::A,
                                                     {{Item::SWORD, Const::BASE_SWORD_STAGE1},
                                                      {Item::SPEAR, Const::BASE_SPEAR_STAGE1},
                                                      {Item::FIRE, Const::PROP_FIRE_STAGE1},
                                                      {Item::THUNDER, Const::PROP_LIGHTING_STAGE1}}},
                                           TableCase{E_TABLE_STAGE_TYPE::B,
                                                     {{Item::SWORD, Const::BASE_SWORD_STAGE2},
                                                      {Item::SPEAR, Const::BASE_SPEAR_STAGE2},
                                                      {Item::FIRE, Const::PROP_FIRE_STAGE2},
                                                      {Item::THUNDER, Const::PROP_LIGHTING_STAGE2}}}),
                         [](const auto& param) {
                             return param.param.table == E_TABLE_STAGE_TYPE::A ? "A" : "B";
                         });

// Sets no stage table type, because the tests on it read only tables that do not depend on that
// choice.
class ShippedSharedTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = std::make_unique<datatest::Env>(datatest::ShippedTables());
        dm_ = DataManager::Instance();
        dm_->Init();
    }
    std::unique_ptr<datatest::Env> env_;
    DataManager* dm_ = nullptr;
};

TEST_F(ShippedSharedTablesTest, NineSkinsWithBonusesAndWeights) {
    const auto& skins = dm_->tables().skins.rows;
    ASSERT_EQ(skins.size(), 9u);
    // Collects the item ids so that the size check at the end finds any id used by two skins.
    std::set<int> itemIds;
    for (int id = 0; id < 9; ++id) {
        const SkinData* s = dm_->GetSkinData(id);
        ASSERT_NE(s, nullptr) << id;
        itemIds.insert(s->itemId);
        EXPECT_GE(s->statValue1, 1.0f);
        EXPECT_GE(s->statValue2, 1.0f);
        EXPECT_FALSE(s->dsc.empty());
        // Skin 0 is exempt: the others need a positive weight and at least one bonus that is not
        // BASIC.
        if (id > 0) {
            EXPECT_GT(s->relatedValue, 0) << id;
            EXPECT_TRUE(s->statType1 != E_SKIN_STAT_TYPE::BASIC || s->statType2 != E_SKIN_STAT_TYPE::BASIC)
                << id;
        }
    }
    EXPECT_EQ(itemIds.size(), 9u);
}

TEST_F(ShippedSharedTablesTest, SkinPricesRiseSteeplyForEveryPurchaseCount) {
    int previous = 0;
    for (int count = 0; count <= 8; ++count) {
        const SkinObtainData* row = dm_->GetSkinObtainData(count);
        ASSERT_NE(row, nullptr) << count;
        // Each price must be at least 1.3 times the one before, so 100 must be followed by 130 or
        // more. previous starts at 0, which lets the first row pass.
        EXPECT_GE(row->price, previous * 1.3) << count;
        EXPECT_GT(row->adsCoin, 0);
        previous = row->price;
    }
    // Much stricter than the single steps: eight rises of 1.3 alone would give only about 8 times
    // the first price.
    EXPECT_GE(previous, 50 * dm_->GetSkinObtainData(0)->price);
}

TEST_F(ShippedSharedTablesTest, UpgradeLevelsRiseToALastLevel) {
    // The attack table sets the number of levels for all four upgrades, so the other tables must
    // reach their last level at the same row.
    int levels = static_cast<int>(dm_->tables().attackData.size());
    ASSERT_GE(levels, 10);
    for (E_UPGRADE_TYPE t :
         {E_UPGRADE_TYPE::ATTACK, E_UPGRADE_TYPE::INK, E_UPGRADE_TYPE::HP, E_UPGRADE_TYPE::OFF_COIN})
        for (int level = 1; level < levels; ++level) {
            // The price in a row is what leaving that level costs, which is why it rises until the
            // last level, where it is 0.
            int price = dm_->GetUpgradePrice(t, level), before = dm_->GetUpgradePrice(t, level - 1);
            if (level == levels - 1)
                EXPECT_EQ(price, 0) << "last level of " << static_cast<int>(t);
            else
                EXPECT_GT(price, before) << static_cast<int>(t) << " level " << level;
        }
    for (int level = 1; level < levels; ++level) {
        EXPECT_GT(dm_->GetAttackValue(level), dm_->GetAttackValue(level - 1));
        EXPECT_GT(dm_->GetHP(level), dm_->GetHP(level - 1));
        // Ink alone may stay the same from one level to the next; attack, hit points and the
        // offline limit must grow each time.
        EXPECT_GE(dm_->GetInkAmount(level), dm_->GetInkAmount(level - 1));
        EXPECT_GT(dm_->GetOffCoinData(level)->limit, dm_->GetOffCoinData(level - 1)->limit);
    }
}

TEST_F(ShippedSharedTablesTest, AccessorySetsCoverEveryBaseInRisingOrder) {
    std::set<E_WEAPON_BASE_TYPE> bases;
    int previous = 0, index = 0;
    for (const auto& set : dm_->tables().accessories.rows) {
        bases.insert(set->baseWeaponType);
        // Several sets may open on the same stage, but none may open earlier than the row before
        // it.
        EXPECT_GE(set->minAppearingStage, previous) << set->propId;
        // The index must equal the row's position, counted from 0, so inserting a row means
        // renumbering those after it.
        EXPECT_EQ(set->index, index++);
        EXPECT_TRUE(kSetProps.count(set->propId)) << set->propId;
        previous = set->minAppearingStage;
    }
    EXPECT_EQ(bases.size(), 3u);
}

TEST_F(ShippedSharedTablesTest, OneSketchRowPerSketchType) {
    for (int t = 0; t < static_cast<int>(E_SKETCH_TYPE::MAX); ++t) {
        const SummonWeaponData* s = dm_->GetSummonWeaponData(static_cast<E_SKETCH_TYPE>(t));
        ASSERT_NE(s, nullptr) << t;
        EXPECT_FALSE(s->name.empty());
        // The first sketch types share their numbers with the effect types, so inserting a value
        // into either enum breaks the match. Sketches beyond the last effect are free in their
        // effect type.
        if (t < static_cast<int>(E_SKETCH_EFFECT_TYPE::MAX)) {
            EXPECT_EQ(static_cast<int>(s->effectType), t);
        }
        EXPECT_GE(s->soundId, 0);
        EXPECT_LE(s->soundId, 7);
    }
    // Every type was found above, so an equal row count also rules out duplicate and surplus rows.
    EXPECT_EQ(dm_->tables().summonWeapons.rows.size(), static_cast<size_t>(E_SKETCH_TYPE::MAX));
}

}  // namespace
