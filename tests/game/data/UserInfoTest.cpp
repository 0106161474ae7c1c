/*
 * Covers the player profile: which changes are saved, how sketches and upgrade levels are looked
 * up, and how coins are paid for time away. Each test gets a fresh table folder and a fresh save
 * folder, so a save file that appears was written by that test. Most checks change a UserInfo and
 * compare its record in memory with the one decoded from the file. The offline coin tests first
 * save a profile with an earlier visit time, then load it into a second UserInfo through
 * InitUserInfo with a fixed clock.
 */
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "engine/platform/Files.h"
#include "game/core/GameUtility.h"
#include "game/data/DataManager.h"

namespace {

using namespace std::chrono_literals;

// Profile tests run over the minimal tables (offline coin level 0: 5 an hour, at most 100) with a save
// folder, so every write can be observed.
class UserInfoTest : public ::testing::Test {
protected:
    // Two folders are used so that the written tables and the save file stay apart. Both exist
    // before the environment is opened on them, and the manager is initialised last.
    void SetUp() override {
        tablesDir_ = datatest::FreshDir("tables");
        datatest::WriteTables(tablesDir_, datatest::MinimalTables());
        dataDir_ = datatest::FreshDir("profile");
        env_ = std::make_unique<datatest::Env>(tablesDir_, dataDir_);
        DataManager::Instance()->Init();
    }
    std::filesystem::path SavePath() const { return dataDir_ / "saveData.dat"; }
    // The saved record as the file holds it now.
    UserData Saved() const {
        // The file holds encoded text, so it is decoded before the JSON is parsed. A missing file
        // gives a default record, which is why tests that need proof of a write check that the
        // file exists first.
        auto file = engine::Files::ReadText(SavePath());
        if (!file) return UserData{};
        return *UserData::FromJson(*GameUtility::Decoding(*file));
    }
    void RemoveSave() { std::filesystem::remove(SavePath()); }

    std::filesystem::path tablesDir_, dataDir_;
    std::unique_ptr<datatest::Env> env_;
};

// Each change must reach the file before it returns.
struct WriteCase {
    // Names the case in failure messages and, with its spaces replaced, in the test's own name.
    const char* name;
    std::function<void(UserInfo&)> change;
    // Runs twice, on the record in memory and on the one read back from the file, so both must
    // agree with the change.
    std::function<bool(const UserData&)> holds;
};

class UserInfoWriteTest : public UserInfoTest, public ::testing::WithParamInterface<WriteCase> {};

// Starts from 300 coins and three sketches, and the cases rely on these values. The save is
// deleted after this preparation and right before the change, so a file found afterwards can only
// come from the change itself.
TEST_P(UserInfoWriteTest, ChangeIsSaved) {
    UserInfo user;
    user.mutableUserData().coin = 300;
    user.mutableUserData().haveSketch = {10, 11, 3};
    RemoveSave();
    GetParam().change(user);
    ASSERT_TRUE(std::filesystem::exists(SavePath())) << GetParam().name;
    EXPECT_TRUE(GetParam().holds(user.userData())) << GetParam().name << " in memory";
    EXPECT_TRUE(GetParam().holds(Saved())) << GetParam().name << " on file";
}

// Several cases test limits: 300 - 500 coins stops at 0, fever 5 is held at 3, and clearing stage
// 1 leads to stage 2. Changes with no effect, such as adding an owned skin or removing an absent
// new sketch, must still write the file.
INSTANTIATE_TEST_SUITE_P(
    Operations, UserInfoWriteTest,
    ::testing::Values(WriteCase{"spend more than owned", [](UserInfo& u) { u.AddCoin(-500); },
                                [](const UserData& d) { return d.coin == 0; }},
                      WriteCase{"earn", [](UserInfo& u) { u.AddCoin(45); },
                                [](const UserData& d) { return d.coin == 345; }},
                      WriteCase{"fever above the cap", [](UserInfo& u) { u.SetFever(5); },
                                [](const UserData& d) { return d.fever == 3; }},
                      WriteCase{"fever", [](UserInfo& u) { u.SetFever(2); },
                                [](const UserData& d) { return d.fever == 2; }},
                      WriteCase{"stage", [](UserInfo& u) { u.SetCurrentStage(12); },
                                [](const UserData& d) { return d.stage == 12; }},
                      WriteCase{"clear stage", [](UserInfo& u) { u.ClearStage(); },
                                [](const UserData& d) { return d.stage == 2; }},
                      WriteCase{"try count", [](UserInfo& u) { u.SetCurrentTryCount(4); },
                                [](const UserData& d) { return d.tryCount == 4; }},
                      WriteCase{"power draws", [](UserInfo& u) { u.SetPowerDrawCount(2); },
                                [](const UserData& d) { return d.powerDrawCount == 2; }},
                      WriteCase{"draw count", [](UserInfo& u) { u.SetStackDrawCount(7); },
                                [](const UserData& d) { return d.stackDrawCount == 7; }},
                      WriteCase{"battle count", [](UserInfo& u) { u.SetStackBattleCount(6); },
                                [](const UserData& d) { return d.stackBattleCount == 6; }},
                      WriteCase{"skins bought", [](UserInfo& u) { u.SetBuySkinCount(3); },
                                [](const UserData& d) { return d.buySkinCount == 3; }},
                      WriteCase{"equip", [](UserInfo& u) { u.SetEquipSkin(E_PLAYER_TYPE::C4); },
                                [](const UserData& d) { return d.equipSkin == 4; }},
                      WriteCase{"add skin", [](UserInfo& u) { u.AddSkin(2); },
                                [](const UserData& d) {
                                    // A new profile already owns skin 0, so skin 2 is appended
                                    // after it.
                                    return d.haveSkin == std::vector<int>{0, 2};
                                }},
                      WriteCase{"add owned skin", [](UserInfo& u) { u.AddSkin(0); },
                                [](const UserData& d) { return d.haveSkin == std::vector<int>{0}; }},
                      WriteCase{"add owned sketch", [](UserInfo& u) { u.AddSketch(11); },
                                [](const UserData& d) {
                                    // An owned sketch is neither added again nor moved to the end;
                                    // the list keeps its order.
                                    return d.haveSketch == std::vector<int>{10, 11, 3};
                                }},
                      WriteCase{"new sketch", [](UserInfo& u) { u.AddNewSketch(4); },
                                [](const UserData& d) { return d.newSketch == std::vector<int>{4}; }},
                      WriteCase{"remove absent new sketch", [](UserInfo& u) { u.RemoveNewSketch(4); },
                                [](const UserData& d) { return d.newSketch.empty(); }},
                      WriteCase{"upgrade level of no kind",
                                [](UserInfo& u) { u.SetUpgradeLevel(E_UPGRADE_TYPE::MAX, 3); },
                                [](const UserData& d) {
                                    // MAX names no upgrade, so all four levels must keep their 0
                                    // although the record is saved.
                                    return d.attackLevel == 0 && d.inkLevel == 0 && d.hpLevel == 0 &&
                                           d.coinOffLevel == 0;
                                }},
                      WriteCase{"ink level", [](UserInfo& u) { u.UpgradeLevel(E_UPGRADE_TYPE::INK, 2); },
                                [](const UserData& d) { return d.inkLevel == 2 && d.hpLevel == 0; }},
                      WriteCase{"hp level", [](UserInfo& u) { u.SetUpgradeLevel(E_UPGRADE_TYPE::HP, 5); },
                                [](const UserData& d) { return d.hpLevel == 5 && d.inkLevel == 0; }},
                      WriteCase{"visit time", [](UserInfo& u) { u.SaveTime(); },
                                [](const UserData& d) { return d.lastLoginTime.size() == 14; }}),
    [](const auto& param) {
        // GoogleTest does not accept spaces in the names of parameterized tests, so they become
        // underscores; names must also stay unique within the suite.
        std::string n = param.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// Unlike the changes above, this setter touches memory only, so a caller that needs the value kept
// has to save it. The check relies on the save folder being empty at the start.
TEST_F(UserInfoTest, PlayTimeSetterDoesNotSave) {
    UserInfo user;
    user.SetTotalPlayTime(42);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(user.TotalPlayTime(), 42);
}

// The check uses up the mark: the first call finds sketch 5 and removes it, the second finds
// nothing. The removal is saved as well, so the mark does not come back after a restart.
TEST_F(UserInfoTest, CheckNewSketchAnswersTrueOnce) {
    UserInfo user;
    user.AddNewSketch(5);
    EXPECT_TRUE(user.CheckNewSketch(5));
    EXPECT_FALSE(user.CheckNewSketch(5));
    EXPECT_TRUE(Saved().newSketch.empty());
}

// One step through the owned list: the list, the sketch shown now, the direction and the sketch
// expected next.
struct BrowseCase {
    std::vector<int> owned;
    int from;
    bool next;
    int expected;
};

class SketchBrowseTest : public UserInfoTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(SketchBrowseTest, WrapsAroundTheOwnedList) {
    UserInfo user;
    user.mutableUserData().haveSketch = GetParam().owned;
    EXPECT_EQ(user.GetNextSketchIndex(GetParam().from, GetParam().next), GetParam().expected);
}

// The step goes by position in the list, not by sketch number: in {10, 11, 3} the next after 11 is
// 3, and the next after 3 wraps to 10. Sketch 7 is not owned and is treated as if it stood at the
// first position, so its next is 11. A list of one always answers with its own entry.
INSTANTIATE_TEST_SUITE_P(Owned, SketchBrowseTest,
                         ::testing::Values(BrowseCase{{10, 11, 3}, 3, true, 10},
                                           BrowseCase{{10, 11, 3}, 10, false, 3},
                                           BrowseCase{{10, 11, 3}, 7, true, 11},
                                           BrowseCase{{10, 11, 3}, 11, true, 3},
                                           BrowseCase{{10, 11, 3}, 11, false, 10},
                                           BrowseCase{{10}, 10, true, 10}, BrowseCase{{10}, 10, false, 10}));

// The list is kept in the order of gaining, so the last entry is the latest: 11 in a new profile,
// then 2 once it is added, although 2 is the smaller number. An empty list answers 0.
TEST_F(UserInfoTest, LatestSketchIsTheLastGained) {
    UserInfo user;
    EXPECT_EQ(user.GetSketchIndex(), 11);
    user.AddSketch(2);
    EXPECT_EQ(user.GetSketchIndex(), 2);
    user.mutableUserData().haveSketch.clear();
    EXPECT_EQ(user.GetSketchIndex(), 0);
}

// Each kind gets a different level, so two kinds sharing or swapping a field would show up.
TEST_F(UserInfoTest, UpgradeLevelsMapToTheirOwnFields) {
    UserInfo user;
    user.SetUpgradeLevel(E_UPGRADE_TYPE::ATTACK, 1);
    user.SetUpgradeLevel(E_UPGRADE_TYPE::INK, 2);
    user.SetUpgradeLevel(E_UPGRADE_TYPE::HP, 3);
    user.SetUpgradeLevel(E_UPGRADE_TYPE::OFF_COIN, 4);
    EXPECT_EQ(user.userData().attackLevel, 1);
    EXPECT_EQ(user.userData().inkLevel, 2);
    EXPECT_EQ(user.userData().hpLevel, 3);
    EXPECT_EQ(user.userData().coinOffLevel, 4);
    EXPECT_EQ(user.GetUpgradeLevel(E_UPGRADE_TYPE::INK), 2);
    // A kind without a field reads as level 0.
    EXPECT_EQ(user.GetUpgradeLevel(E_UPGRADE_TYPE::MAX), 0);
}

struct OfflineCase {
    const char* name;
    std::chrono::seconds away;
    int paid;
};

class OfflineCoinTest : public UserInfoTest, public ::testing::WithParamInterface<OfflineCase> {};

// One time point serves both as the end of the absence and as the clock of the second profile, so
// the time away does not depend on how long the test runs. The visit time must move to now in
// every case, even when nothing is paid: after forty minutes the part hour is dropped, not kept
// for the next visit.
TEST_P(OfflineCoinTest, PaysWholeHoursUpToTheLimit) {
    auto now = UserInfo::Clock::now();
    {
        // The earlier visit is saved by a profile of its own, so the one under test gets its state
        // from the file.
        UserInfo before;
        before.mutableUserData().coin = 10;
        before.mutableUserData().lastLoginTime = UserInfo::FormatVisitTime(now - GetParam().away);
        before.SaveData();
    }
    UserInfo user;
    // The clock has to be replaced before InitUserInfo, which reads it to work out the time away.
    user.now = [now] { return now; };
    user.InitUserInfo();
    EXPECT_EQ(user.Coin(), 10 + GetParam().paid);
    EXPECT_EQ(user.userData().lastLoginTime, UserInfo::FormatVisitTime(now));
    EXPECT_EQ(Saved().lastLoginTime, UserInfo::FormatVisitTime(now));
    EXPECT_EQ(Saved().coin, 10 + GetParam().paid);
}

// At 5 coins an hour, 7 h 59 min counts as 7 hours and pays 35. Thirty hours would be 150 but stop
// at the limit of 100. A last visit five hours in the future pays 0 and takes no coins away.
INSTANTIATE_TEST_SUITE_P(Away, OfflineCoinTest,
                         ::testing::Values(OfflineCase{"almost_eight_hours", 7h + 59min, 35},
                                           OfflineCase{"thirty_hours", 30h, 100},
                                           OfflineCase{"forty_minutes", 40min, 0},
                                           OfflineCase{"one_hour", 1h, 5},
                                           OfflineCase{"clock_set_back", -5h, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// Without an earlier visit there is no time away to pay for, but the time is stored so that the
// next start has something to count from.
TEST_F(UserInfoTest, NewProfileGetsAVisitTimeButNoCoins) {
    UserInfo user;
    user.InitUserInfo();
    EXPECT_EQ(user.Coin(), 0);
    EXPECT_EQ(user.userData().lastLoginTime.size(), 14u);
    EXPECT_EQ(Saved().lastLoginTime, user.userData().lastLoginTime);
}

// Level 9 has no offline row, so nothing is paid even after years away. The old visit time stays
// in place, in contrast to the paying cases, where it moves to now.
TEST_F(UserInfoTest, NoOfflineRowForTheLevelPaysNothingAndKeepsTheVisitTime) {
    {
        UserInfo before;
        before.mutableUserData().coinOffLevel = 9;
        before.mutableUserData().lastLoginTime = "20200101000000";
        before.SaveData();
    }
    UserInfo user;
    user.InitUserInfo();
    EXPECT_EQ(user.Coin(), 0);
    EXPECT_EQ(user.userData().lastLoginTime, "20200101000000");
}

// The first two are accepted, including 29 February of the leap year 2024. The rejected ones are
// 29 February 2023, 13 and 15 digits, separators, day 32, hour 24, minute 60 and year 0.
TEST(VisitTime, ParsesOnlyRealFourteenDigitTimes) {
    EXPECT_TRUE(UserInfo::ParseVisitTime("20261222193000").has_value());
    EXPECT_TRUE(UserInfo::ParseVisitTime("20240229000000").has_value());
    for (const char* bad : {"20230229000000", "2026122219300", "202612221930000", "2026-12-22 1930",
                            "20261232000000", "20261222240000", "20261222196000", "00001222193000"})
        EXPECT_FALSE(UserInfo::ParseVisitTime(bad).has_value()) << bad;
    // Formatting a parsed time gives back the same text down to the second.
    auto t = *UserInfo::ParseVisitTime("20261222193005");
    EXPECT_EQ(UserInfo::FormatVisitTime(t), "20261222193005");
}

}  // namespace
