/*
 * Checks the loading and lookup of the game's CSV tables by writing small tables into a fresh
 * folder, starting an engine on it and calling DataManager::Init. One parameterised group spoils
 * the valid tables and compares the whole TableError text, so wording, line number and column name
 * are all fixed here. The other groups load good tables and test lookups, random draws, reloads,
 * the choice of stage table and the stages generated past the end of the table. Tables are edited
 * as text before they are written, since Init reads them from disk, and the chosen stage table is
 * a static that Env sets back to A.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DataTestEnv.h"
#include "game/data/DataManager.h"
#include "game/data/TableError.h"

namespace {

using datatest::Env;

// Replaces the `col`-th cell of the `row`-th line (0 = header) of a table's text.
std::string SetCell(const std::string& text, int row, int col, const std::string& value) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::vector<std::string> cells;
    // Splits at each comma with no quoting, and an empty last cell would be lost because getline
    // gives nothing after a final comma. The tables passed in here have neither quotes nor empty
    // last cells.
    std::stringstream cs(lines.at(row));
    for (std::string c; std::getline(cs, c, ',');) cells.push_back(c);
    cells.at(col) = value;
    std::string joined;
    for (size_t i = 0; i < cells.size(); ++i) joined += (i ? "," : "") + cells[i];
    lines[row] = joined;
    std::string out;
    // Every line gets its break back, so the result can be cut after the header and have more rows
    // appended, as LoadFifty does.
    for (auto& l : lines) out += l + "\n";
    return out;
}

using Tables = std::map<std::string, std::string>;

// breakIt gets the valid tables before they are written and may also set statics, such as the
// choice of stage table. message is compared as a whole, so a partial match is not enough.
struct ErrorCase {
    const char* name;
    std::function<void(Tables&)> breakIt;
    const char* message;
};

class TableErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TableErrorTest, StopsTheLoadWithOneLine) {
    auto dir = datatest::FreshDir("tables");
    Tables t = datatest::MinimalTables();
    GetParam().breakIt(t);
    // The Env constructor resets this static to A, so a choice made by breakIt is kept here and
    // put back once env exists. Without that the table B case would load table A, which is valid,
    // and no error would come.
    E_TABLE_STAGE_TYPE chosen = RemoteConfigData::stageTableType;
    datatest::WriteTables(dir, t);
    if (t.count("table_enemyWeapon") && t["table_enemyWeapon"] == "<none>")
        std::filesystem::remove(dir / "table_enemyWeapon.csv");
    Env env(dir);
    RemoteConfigData::stageTableType = chosen;
    DataManager* dm = DataManager::Instance();
    try {
        dm->Init();
        FAIL() << "no error for " << GetParam().name;
    } catch (const TableError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
    // After a failed first load the manager must look empty, with no stage count and no skin, even
    // when the error lies in another table.
    EXPECT_FALSE(dm->IsLoaded());
    EXPECT_EQ(dm->GetMaxStage(), 0);
    EXPECT_EQ(dm->GetSkinData(0), nullptr);
}

// Positions, from 0, of the cells in a stage row, in the order of datatest::kStageHeader. They
// must move with that header: a wrong position would spoil a different cell and the message would
// name another column.
const int kHp = 12, kSpeed = 13, kSky = 3, kEnv = 4, kFirstSet = 5, kEnemyWeaponType = 7, kEnemyWeaponId = 8,
          kEnemyChar = 9, kAi = 10, kStageType = 16, kReward = 18, kFill = 19;

INSTANTIATE_TEST_SUITE_P(
    Kinds, TableErrorTest,
    ::testing::Values(
        ErrorCase{"missing resource", [](Tables& tables) { tables["table_enemyWeapon"] = "<none>"; },
                  "TABLE: table_enemyWeapon: resource Table/table_enemyWeapon not found"},
        ErrorCase{"missing column",
                  [](Tables& tables) {
                      tables["table_stageA"] = SetCell(tables["table_stageA"], 0, kHp, "enemyHp");
                  },
                  "TABLE: table_stageA line 2 column enemyHpValue: missing"},
        ErrorCase{"short line",
                  [](Tables& tables) { tables["table_enemyWeapon"] = "index,name\n0,CLUB\n1\n"; },
                  "TABLE: table_enemyWeapon line 3 column name: missing"},
        ErrorCase{
            "whole number in a float column",
            [](Tables& tables) { tables["table_stageA"] = SetCell(tables["table_stageA"], 11, kSpeed, "1"); },
            "TABLE: table_stageA line 12 column enemyMovementSpeedCoeff: expected a decimal number, found "
            "the integer 1 (write it with a decimal point, e.g. 1.0)"},
        ErrorCase{
            "text in an int column",
            [](Tables& tables) { tables["table_stageA"] = SetCell(tables["table_stageA"], 11, kHp, "lots"); },
            "TABLE: table_stageA line 12 column enemyHpValue: expected a whole number, found the text "
            "\"lots\""},
        ErrorCase{
            "float in an int column",
            [](Tables& tables) { tables["table_stageA"] = SetCell(tables["table_stageA"], 3, kHp, "30.5"); },
            "TABLE: table_stageA line 4 column enemyHpValue: expected a whole number, found the number "
            "30.500000"},
        ErrorCase{
            "number in a text column",
            [](Tables& tables) { tables["table_skinItem"] = SetCell(tables["table_skinItem"], 2, 9, "100"); },
            "TABLE: table_skinItem line 3 column description: expected text, found the integer 100"},
        ErrorCase{
            "duplicate key",
            [](Tables& tables) { tables["table_stageA"] = SetCell(tables["table_stageA"], 7, 1, "103"); },
            "TABLE: table_stageA line 8 column stageId: duplicate key 103 (first on line 4)"},
        ErrorCase{"duplicate second key of accessories",
                  [](Tables& tables) {
                      // The second set keeps its own accSetPropId 1002 and takes index 0 from the
                      // first, so only a check on the second key can catch it.
                      tables["table_accessorySet"] = SetCell(tables["table_accessorySet"], 2, 1, "0");
                  },
                  "TABLE: table_accessorySet line 3 column index: duplicate key 0 (first on line 2)"},
        ErrorCase{"fewer than 24 stages",
                  [](Tables& tables) { tables["table_stageA"] = datatest::StageTable(23); },
                  "TABLE: table_stageA line 24 column stageNo: at least 24 stages are needed, found 23"},
        ErrorCase{
            "stage numbers with a gap",
            [](Tables& tables) { tables["table_stageA"] = SetCell(tables["table_stageA"], 24, 0, "25"); },
            "TABLE: table_stageA line 25 column stageNo: stage numbers must run 1..24 without gaps, found "
            "25"},
        ErrorCase{
            "no set on stage 1",
            [](Tables& tables) {
                // The sets open at stages 1 and 5. Raising the first to 2 leaves stage 1 without a
                // set. The error belongs to no single row, so the message has no line number.
                tables["table_accessorySet"] = SetCell(tables["table_accessorySet"], 1, 3, "2");
            },
            "TABLE: table_accessorySet: column minAppearingStage: no set has minAppearingStage <= 1, so a "
            "retry on stage 1 has nothing to draw from"},
        ErrorCase{"first set naming no set",
                  [](Tables& tables) {
                      // The accessory table has only the sets 1001 and 1002.
                      tables["table_stageA"] = SetCell(tables["table_stageA"], 5, kFirstSet, "1009");
                  },
                  "TABLE: table_stageA line 6 column playerFirstSetId: names no accessory set (1009)"},
        ErrorCase{"reward naming no sketch",
                  [](Tables& tables) {
                      // The sketch weapons are 10 and 110. The 999 that StageRow writes names
                      // neither, yet it loads and counts as no reward; 20 gets no such exemption.
                      tables["table_stageA"] = SetCell(tables["table_stageA"], 2, kReward, "20");
                  },
                  "TABLE: table_stageA line 3 column progressRewardObjectId: names no sketch weapon (20)"},
        ErrorCase{"enemy weapon naming no weapon",
                  [](Tables& tables) {
                      // The enemy weapons are 0 and 1, so 7 is a well-formed number that leads to
                      // no row.
                      tables["table_stageA"] = SetCell(tables["table_stageA"], 2, kEnemyWeaponId, "7");
                  },
                  "TABLE: table_stageA line 3 column enemyWeaponId: names no enemy weapon (7)"},
        ErrorCase{
            "enemy model out of range",
            [](Tables& tables) {
                tables["table_stageA"] = SetCell(tables["table_stageA"], 9, kEnemyChar, "7");
            },
            "TABLE: table_stageA line 10 column enemyCharId: value 7 is outside its enumeration (0..6)"},
        ErrorCase{
            "retreat pattern in the table",
            [](Tables& tables) { tables["table_stageA"] = SetCell(tables["table_stageA"], 9, kAi, "9"); },
            "TABLE: table_stageA line 10 column enemyAI: value 9 is outside its enumeration (0..8)"},
        ErrorCase{
            "enemy weapon kind out of range",
            [](Tables& tables) {
                tables["table_stageA"] = SetCell(tables["table_stageA"], 9, kEnemyWeaponType, "3");
            },
            "TABLE: table_stageA line 10 column enemyWeaponType: value 3 is outside its enumeration (0..2)"},
        ErrorCase{
            "sky out of range",
            [](Tables& tables) { tables["table_stageA"] = SetCell(tables["table_stageA"], 9, kSky, "-1"); },
            "TABLE: table_stageA line 10 column stageSkyId: value -1 is outside its enumeration (0..6)"},
        ErrorCase{
            "background out of range",
            [](Tables& tables) { tables["table_stageA"] = SetCell(tables["table_stageA"], 9, kEnv, "7"); },
            "TABLE: table_stageA line 10 column stageEnvironmentId: value 7 is outside its enumeration "
            "(0..6)"},
        ErrorCase{
            "stage kind out of range",
            [](Tables& tables) {
                // The column is called enemyCharType, but its value ends up in
                // StageData::stageType: LoadFifty writes 1 here to get a BOSS stage.
                tables["table_stageA"] = SetCell(tables["table_stageA"], 9, kStageType, "3");
            },
            "TABLE: table_stageA line 10 column enemyCharType: value 3 is outside its enumeration (0..2)"},
        ErrorCase{
            "reward fill written as an integer",
            [](Tables& tables) { tables["table_stageA"] = SetCell(tables["table_stageA"], 9, kFill, "1"); },
            "TABLE: table_stageA line 10 column progressRewardFillRate: expected a decimal number, found "
            "the integer 1 (write it with a decimal point, e.g. 1.0)"},
        ErrorCase{
            "sketch effect out of range",
            [](Tables& tables) {
                tables["table_sketchData"] = SetCell(tables["table_sketchData"], 1, 4, "12");
            },
            "TABLE: table_sketchData line 2 column effectId: value 12 is outside its enumeration (0..11)"},
        ErrorCase{"sketch kind out of range",
                  [](Tables& tables) {
                      // The index of the GUITAR row goes from 10 to 17, one above the limit, while
                      // its id 110 stays as it was.
                      tables["table_sketchData"] = SetCell(tables["table_sketchData"], 2, 1, "17");
                  },
                  "TABLE: table_sketchData line 3 column index: value 17 is outside its enumeration (0..16)"},
        ErrorCase{
            "skin stat out of range",
            [](Tables& tables) { tables["table_skinItem"] = SetCell(tables["table_skinItem"], 2, 7, "3"); },
            "TABLE: table_skinItem line 3 column statType2: value 3 is outside its enumeration (0..2)"},
        ErrorCase{
            "no starting skin",
            [](Tables& tables) { tables["table_skinItem"] = SetCell(tables["table_skinItem"], 1, 0, "2"); },
            "TABLE: table_skinItem: no row for the starting skin 0"},
        ErrorCase{
            "upgrade levels with a gap",
            [](Tables& tables) { tables["table_upgrade"] = SetCell(tables["table_upgrade"], 2, 0, "2"); },
            "TABLE: table_upgrade line 3 column levelNo: levels must run 0..1 without gaps, found 2"},
        ErrorCase{"table B when chosen",
                  [](Tables& tables) {
                      // This runs before Env is built; the test body carries the choice across
                      // Env's reset.
                      RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::B;
                      // Row 30 is the last of table B and table A stays valid, so the message can
                      // only come from reading B through to its end.
                      tables["table_stageB"] = SetCell(tables["table_stageB"], 30, kHp, "0");
                  },
                  "TABLE: table_stageB line 31 column enemyHpValue: an enemy needs at least 1 hit point"}),
    [](const auto& param) {
        // GoogleTest wants letters, digits and underscores in these names, so other characters
        // turn into underscores: "no set on stage 1" becomes no_set_on_stage_1. Two cases must not
        // end up with the same name.
        std::string n = param.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Holds the valid tables until the test calls Load, so a test edits tables_ first and loads
// afterwards. env_ is a member because the engine has to live on after Load returns, for the
// lookups and for a second Init.
class MinimalTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = datatest::FreshDir("tables");
        tables_ = datatest::MinimalTables();
    }
    DataManager& Load() {
        datatest::WriteTables(dir_, tables_);
        // Env has to come before Init, which reads the tables through the current engine's
        // platform.
        env_ = std::make_unique<Env>(dir_);
        DataManager* dm = DataManager::Instance();
        dm->Init();
        return *dm;
    }
    std::filesystem::path dir_;
    Tables tables_;
    std::unique_ptr<Env> env_;
};

TEST_F(MinimalTablesTest, LooksUpEveryTableByItsKeys) {
    DataManager& dm = Load();
    // Stage numbers run from 1 and ids are 100 + number, so number 24 and id 124 must lead to the
    // same record, not to a copy. Stage 25 is past the end and gives null.
    EXPECT_EQ(dm.GetMaxStage(), 24);
    ASSERT_NE(dm.GetStageData(24), nullptr);
    EXPECT_EQ(dm.GetStageData(24)->id, 124);
    EXPECT_EQ(dm.GetStageDataById(124), dm.GetStageData(24));
    EXPECT_EQ(dm.GetStageData(25), nullptr);
    EXPECT_FLOAT_EQ(dm.GetStageData(3)->enemyMoveSpeed, 0.05f);
    EXPECT_EQ(dm.GetStageData(3)->enemyAIType, E_ENEMY_ACTION_TYPE::HOLD1);

    ASSERT_NE(dm.GetSkinData(1), nullptr);
    EXPECT_EQ(dm.GetSkinData(1)->statType2, E_SKIN_STAT_TYPE::SPEED);
    EXPECT_EQ(dm.GetSkinData(9), nullptr);
    // The key is tryNo, not index: the row with tryNo 1 costs 900, while the row with index 1
    // costs 400. A row with index 2 exists, yet 2 gives null because no row has that tryNo.
    EXPECT_EQ(dm.GetSkinObtainData(1)->price, 900);
    EXPECT_EQ(dm.GetSkinObtainData(2), nullptr);

    // GUITAR is index 10 in the sketch table and has id 110. A kind without a row gives 0. An id
    // without a row, such as 55, falls back to CAR, so CAR as an answer does not prove that the id
    // exists.
    EXPECT_EQ(dm.GetSummonWeaponId(E_SKETCH_TYPE::GUITAR), 110);
    EXPECT_EQ(dm.GetSummonWeaponId(E_SKETCH_TYPE::FROG), 0);
    EXPECT_EQ(dm.GetSummonWeaponSktechType(110), E_SKETCH_TYPE::GUITAR);
    EXPECT_EQ(dm.GetSummonWeaponSktechType(55), E_SKETCH_TYPE::CAR);
    // Despite the method's name the argument is the id 110, not the index 10.
    EXPECT_EQ(dm.GetSummonWeaponDataByIndex(110)->name, "GUITAR");

    // Index 1 and accSetPropId 1002 are two keys of one row and must give the same pointer.
    EXPECT_EQ(dm.GetAccessoryDataByIndex(1), dm.GetAccessoryData(1002));
    EXPECT_EQ(dm.GetAccessoryData(1003), nullptr);
    EXPECT_EQ(dm.GetEnemyName(1), "BLADE");
    // An unknown weapon gives an empty name rather than an error.
    EXPECT_EQ(dm.GetEnemyName(5), "");
}

TEST_F(MinimalTablesTest, UpgradeRowsGiveFourKindsAndEndAtTheLastLevel) {
    DataManager& dm = Load();
    EXPECT_EQ(dm.GetUpgradePrice(E_UPGRADE_TYPE::ATTACK, 0), 25);
    EXPECT_EQ(dm.GetUpgradePrice(E_UPGRADE_TYPE::INK, 0), 40);
    EXPECT_EQ(dm.GetUpgradePrice(E_UPGRADE_TYPE::OFF_COIN, 0), 60);
    // Level 1 is the last row and itself carries price 0, level 2 has no row, and MAX has no price
    // column. All of them give 0, so a price of 0 alone does not tell the last level from a
    // missing one.
    EXPECT_EQ(dm.GetUpgradePrice(E_UPGRADE_TYPE::HP, 1), 0);
    EXPECT_EQ(dm.GetUpgradePrice(E_UPGRADE_TYPE::HP, 2), 0);
    EXPECT_EQ(dm.GetUpgradePrice(E_UPGRADE_TYPE::MAX, 0), 0);
    EXPECT_EQ(dm.GetAttackValue(1), 13);
    EXPECT_EQ(dm.GetInkAmount(1), 25);
    EXPECT_EQ(dm.GetHP(0), 100);
    // Levels outside 0..1 give 0, above the table as with 7 and below it as with -1 further down.
    EXPECT_EQ(dm.GetHP(7), 0);
    ASSERT_NE(dm.GetOffCoinData(1), nullptr);
    EXPECT_EQ(dm.GetOffCoinData(1)->limit, 64);
    EXPECT_EQ(dm.GetAttackValue(-1), 0);
}

TEST_F(MinimalTablesTest, ColumnOrderAndUnreadColumnsDoNotMatter) {
    // Cells are found by the names in the header, so their order is free and the extra note column
    // is skipped without an error.
    tables_["table_enemyWeapon"] = "note,name,index\nx,CLUB,0\ny,BLADE,1\n";
    DataManager& dm = Load();
    EXPECT_EQ(dm.GetEnemyName(0), "CLUB");
}

TEST_F(MinimalTablesTest, RandomSetsComeOnlyFromOpenSets) {
    DataManager& dm = Load();
    // Set 1001 opens at stage 1 and 1002 at stage 5, so a draw at stage 4 has one candidate, and a
    // single stray 1002 fails the test.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(dm.GetCurrentAccessoryData(4)->propId, 1001);
    bool sawLater = false;
    // At stage 5 both sets are open. If they are equally likely, 200 draws miss 1002 with a chance
    // of 1 in 2 to the power 200, so a failure here means that the set is not offered.
    for (int i = 0; i < 200; ++i) sawLater |= dm.GetCurrentAccessoryData(5)->propId == 1002;
    EXPECT_TRUE(sawLater);
    // Stage 0 is below the lowest minAppearingStage, 1, so there is nothing to draw and the result
    // is null.
    EXPECT_EQ(dm.GetCurrentAccessoryData(0), nullptr);
}

TEST_F(MinimalTablesTest, SketchRewardNeedsAStageBeforeTheLast) {
    // Only stages 23 and 24 get reward 10, which is CAR in the sketch table; stages 1 to 22 have
    // 999. Stage 1 then tests a row without a reward, 23 one with a reward, and 0 a stage that
    // does not exist.
    tables_["table_stageA"] = std::string(datatest::kStageHeader);
    for (int i = 1; i <= 24; ++i)
        tables_["table_stageA"] += datatest::StageRow(i, 30, i >= 23 ? 10 : 999, "0.5");
    DataManager& dm = Load();
    EXPECT_FALSE(dm.IsGetSketchRewaed(1));
    EXPECT_TRUE(dm.IsGetSketchRewaed(23));
    EXPECT_FALSE(dm.IsGetSketchRewaed(24));  // the last row never shows the bar
    EXPECT_FALSE(dm.IsGetSketchRewaed(0));
}

TEST_F(MinimalTablesTest, NotOwnedSkinsComeInTableOrder) {
    DataManager& dm = Load();
    // A new UserInfo owns skin 0 and the table holds 0 and 1, so 1 is what is left.
    UserInfo user;
    auto missing = dm.GetNotHaveSkinData(user);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0]->id, 1);
    user.AddSkin(1);
    EXPECT_TRUE(dm.GetNotHaveSkinData(user).empty());
}

TEST_F(MinimalTablesTest, AFailedReloadKeepsTheTablesInUse) {
    DataManager& dm = Load();
    const StageData* before = dm.GetStageData(5);
    // A name of 1 counts as an integer in a text column, so the next Init throws although the
    // stage table on disk is still good.
    datatest::WriteFile(dir_ / "table_enemyWeapon.csv", "index,name\n0,1\n");
    EXPECT_THROW(dm.Init(), TableError);
    EXPECT_TRUE(dm.IsLoaded());
    // The same pointer shows that the stage records were not replaced, so callers holding records
    // can go on using them after a failed reload.
    EXPECT_EQ(dm.GetStageData(5), before);
    EXPECT_EQ(dm.GetEnemyName(0), "CLUB");
}

TEST_F(MinimalTablesTest, AnyNonZeroRemoteChoiceLoadsTableB) {
    datatest::WriteTables(dir_, tables_);
    // Load would not do here: it builds its own Env, which resets the choice to A, and calls Init
    // at once. The choice has to be set between those two steps.
    Env env(dir_);
    // The cast lets any number through, so 2 has to act like 1. The stage counts, 24 for A and 30
    // for B, tell which table was read.
    for (int choice : {0, 1, 2}) {
        RemoteConfigData::stageTableType = static_cast<E_TABLE_STAGE_TYPE>(choice);
        DataManager::Instance()->Init();
        EXPECT_EQ(DataManager::Instance()->GetMaxStage(), choice == 0 ? 24 : 30) << choice;
        EXPECT_EQ(DataManager::Instance()->tables().stageFileName,
                  choice == 0 ? "table_stageA" : "table_stageB");
    }
}

// Stage rows whose numbers tell them apart: hp = 1000 + no, id = 100 + no.
class InfiniteStageTest : public MinimalTablesTest {
protected:
    // Loads 50 stages, of which 24 and 50 are BOSS stages and 40 has enemy weapon type 2. These
    // marks show which row a generated stage takes its types from.
    DataManager& LoadFifty() {
        std::string t = datatest::kStageHeader;
        for (int i = 1; i <= 50; ++i) {
            std::string row = datatest::StageRow(i, 1000 + i);
            // SetCell works on a whole table, so the header goes in front, which makes the stage
            // row 1, and is cut off again by its length. This holds because SetCell rebuilds the
            // untouched header exactly, line break included.
            if (i == 24 || i == 50)
                row = SetCell(std::string(datatest::kStageHeader) + row, 1, 16, "1")
                          .substr(std::string(datatest::kStageHeader).size());
            if (i == 40)
                row = SetCell(std::string(datatest::kStageHeader) + row, 1, 7, "2")
                          .substr(std::string(datatest::kStageHeader).size());
            t += row;
        }
        tables_["table_stageA"] = t;
        return Load();
    }
};

// looksLike is the row that gives the id and the types, numbersOf the row that gives the hp. Past
// stage 50 they cycle apart: looks through the 27 rows 24..50, numbers through the 11 rows 40..50.
// Stage 77 is 26 after 51, so it looks like 24 + 26 % 27 = 50 and has the numbers of 40 + 26 % 11
// = 44.
struct LoopCase {
    int stage;
    int looksLike;
    int numbersOf;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InfiniteStageCases : public InfiniteStageTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(InfiniteStageCases, LooksAndNumbersCycleSeparately) {
    DataManager& dm = LoadFifty();
    const LoopCase& c = GetParam();
    const StageData* s = dm.GetInfiniteStageData(c.stage);
    ASSERT_NE(s, nullptr);
    // no is the stage asked for, while id stays that of the row it looks like. Ids of generated
    // stages therefore repeat: 24, 51 and 78 all have 124.
    EXPECT_EQ(s->no, c.stage);
    EXPECT_EQ(s->id, 100 + c.looksLike);
    EXPECT_EQ(s->enemyHp, 1000 + c.numbersOf);
    EXPECT_EQ(s->stageType, dm.GetStageData(c.looksLike)->stageType);
    // For stage 51 the looks row 24 has weapon type 0 and the numbers row 40 has type 2, so a type
    // taken from the wrong row is noticed.
    EXPECT_EQ(s->enemyWeaponBaseType, dm.GetStageData(c.looksLike)->enemyWeaponBaseType);
}

// The numbers wrap from 50 to 40 between stages 61 and 62, and the looks wrap from 50 to 24
// between 77 and 78. Stage 30 lies inside the table and gives its own row for both.
INSTANTIATE_TEST_SUITE_P(Fifty, InfiniteStageCases,
                         ::testing::Values(LoopCase{51, 24, 40}, LoopCase{61, 34, 50}, LoopCase{62, 35, 40},
                                           LoopCase{77, 50, 44}, LoopCase{78, 24, 45}, LoopCase{30, 30, 30}));

TEST_F(InfiniteStageTest, GeneratedRecordsStayValidAndKeepTheirStage) {
    DataManager& dm = LoadFifty();
    // Both pointers are read after the second call, so making stage 52 must not overwrite or move
    // the record of 51, and asking for 51 again must give that same record.
    const StageData* a = dm.GetInfiniteStageData(51);
    const StageData* b = dm.GetInfiniteStageData(52);
    EXPECT_EQ(a->no, 51);
    EXPECT_EQ(b->no, 52);
    EXPECT_EQ(dm.GetInfiniteStageData(51), a);
    EXPECT_EQ(a->stageType, E_STAGE_TYPE::BOSS);  // looks like stage 24
    EXPECT_FLOAT_EQ(a->enemyAttackAfterDelay, 1.0f);
}

}  // namespace
