// Values a save may hold that the game cannot use: levels beyond the upgrade table, visit times beyond the
// clock or in the future, counters at the top of the int range.
#include <gtest/gtest.h>

#include <climits>

#include "DataTestEnv.h"
#include "engine/platform/Log.h"
#include "game/data/DataManager.h"

namespace {

class SaveRangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = std::make_unique<datatest::Env>(datatest::ShippedTables());
        // The cap lies far above the 1.5 second frames of the play time test, so such a frame
        // counts in full.
        env_->engine.time().maximumDeltaTime = 100;
        DataManager::Instance()->Init();
    }
    // Saves `data` (in memory on this platform) and loads it the way a stage start does, at `now`.
    UserInfo Loaded(const UserData& data, UserInfo::Clock::time_point now) {
        // Writer and reader are separate objects, so the values have to pass through the saved
        // form.
        UserInfo writer;
        writer.mutableUserData() = data;
        writer.SaveData();
        UserInfo user;
        // The clock must be replaced before InitUserInfo, which settles the pay for the time away.
        // It captures now by value, so it stays valid in the returned object.
        user.now = [now] { return now; };
        user.InitUserInfo();
        return user;
    }
    std::unique_ptr<datatest::Env> env_;
};

struct LevelCase {
    const char* name;
    int level;
    int expected;  // -1: the table's last level
};

class UpgradeLevelRangeTest : public SaveRangesTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(UpgradeLevelRangeTest, LevelsOutsideTheTableAreBroughtIntoItAndLogged) {
    const DataManager::Tables& t = DataManager::Instance()->tables();
    UserData d;
    d.attackLevel = d.hpLevel = d.inkLevel = GetParam().level;
    std::vector<std::string> logged;
    // The sink refers to the local vector, so it is taken out again right after the load, before
    // the vector can go out of scope.
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    UserInfo user = Loaded(d, UserInfo::Clock::now());
    engine::Log::SetSink(nullptr);
    // Turns the expected value into a level per table, since the tables need not be equally long:
    // -1 with 20 rows gives level 19, while 0 stays 0.
    auto expect = [&](size_t rows) { return GetParam().expected < 0 ? int(rows) - 1 : GetParam().expected; };
    EXPECT_EQ(user.GetUpgradeLevel(E_UPGRADE_TYPE::ATTACK), expect(t.attackData.size()));
    EXPECT_EQ(user.GetUpgradeLevel(E_UPGRADE_TYPE::HP), expect(t.hpData.size()));
    EXPECT_EQ(user.GetUpgradeLevel(E_UPGRADE_TYPE::INK), expect(t.inkData.size()));
    // The stage stays playable: ink to draw with, hit points and an attack.
    EXPECT_GT(user.Ink(), 0.f);
    EXPECT_GT(user.HP(), 0);
    EXPECT_GT(user.Attack(1, E_WEAPON_BASE_TYPE::SWORD), 0);
    // One line for each of the three levels that was brought into range.
    int lines = 0;
    for (const auto& l : logged) lines += l.find("outside the upgrade table") != std::string::npos;
    EXPECT_EQ(lines, 3);
}

// INT_MAX and INT_MIN are the values where a careless plus or minus one would overflow. The names
// become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeLevelRangeTest,
                         ::testing::Values(LevelCase{"far_above", 9999, -1}, LevelCase{"below", -1, 0},
                                           LevelCase{"int_max", INT_MAX, -1},
                                           LevelCase{"int_min", INT_MIN, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The counterpart to the test above: valid levels pass unchanged, and a normal load logs nothing
// at all.
TEST_F(SaveRangesTest, LevelsInsideTheTableAreKeptWithoutALine) {
    UserData d;
    d.attackLevel = 3;
    d.inkLevel = 2;
    std::vector<std::string> logged;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    UserInfo user = Loaded(d, UserInfo::Clock::now());
    engine::Log::SetSink(nullptr);
    EXPECT_EQ(user.GetUpgradeLevel(E_UPGRADE_TYPE::ATTACK), 3);
    EXPECT_EQ(user.GetUpgradeLevel(E_UPGRADE_TYPE::INK), 2);
    EXPECT_TRUE(logged.empty());
}

struct VisitCase {
    const char* name;
    const char* visit;
};

class VisitTimeRangeTest : public SaveRangesTest, public ::testing::WithParamInterface<VisitCase> {};

// Off-coin level 3 would pay for a visit in the past, so unchanged coins show that the bad time
// was ignored. The visit time is replaced by now, which gives the next start a usable time to
// count from.
TEST_P(VisitTimeRangeTest, PaysNothingAndKeepsTheProfile) {
    UserData d;
    d.coin = 120;
    d.stage = 8;
    d.coinOffLevel = 3;
    d.lastLoginTime = GetParam().visit;
    auto now = *UserInfo::ParseVisitTime("20261225120000");
    UserInfo user = Loaded(d, now);
    EXPECT_EQ(user.Coin(), 120);
    EXPECT_EQ(user.CurrentStage(), 8);  // the record itself is good
    EXPECT_EQ(user.userData().lastLoginTime, "20261225120000");
}

// Two kinds of case. The last two are ordinary times later than the noon used as now. The others
// are out of the clock's reach: a signed 64-bit count of nanoseconds from 1970 runs from September
// 1677 to April 2262, so 16770101 and 22630101 lie just outside.
INSTANTIATE_TEST_SUITE_P(
    Times, VisitTimeRangeTest,
    ::testing::Values(VisitCase{"year_6026", "60261225120000"}, VisitCase{"year_9999", "99991231235959"},
                      VisitCase{"year_2263", "22630101000000"}, VisitCase{"year_1000", "10000101000000"},
                      VisitCase{"year_1677", "16770101000000"}, VisitCase{"next_week", "20270101120000"},
                      VisitCase{"one_hour_ahead", "20261225130000"}),
    [](const auto& p) { return std::string(p.param.name); });

// ParseVisitTime needs a time the clock can hold, IsVisitTimeText only a real calendar date. The
// last check has a date that does not exist, as 2023 is no leap year.
TEST_F(SaveRangesTest, VisitTimesBeyondTheClockHaveNoTimePointButStillReadAsDates) {
    for (const char* t : {"60261225120000", "99991231235959", "00010101000000", "16000101000000"}) {
        EXPECT_FALSE(UserInfo::ParseVisitTime(t).has_value()) << t;
        EXPECT_TRUE(UserInfo::IsVisitTimeText(t)) << t;
    }
    EXPECT_TRUE(UserInfo::ParseVisitTime("22000101000000").has_value());
    EXPECT_TRUE(UserInfo::ParseVisitTime("17000101000000").has_value());
    EXPECT_FALSE(UserInfo::IsVisitTimeText("20230229000000"));
}

TEST_F(SaveRangesTest, AVisitInThePastStillPaysItsHours) {
    UserData d;
    d.coinOffLevel = 3;
    d.lastLoginTime = "20261225090000";
    const UpgradeData* row = DataManager::Instance()->GetOffCoinData(3);
    ASSERT_NE(row, nullptr);
    UserInfo user = Loaded(d, *UserInfo::ParseVisitTime("20261225120000"));
    // From 09:00 to 12:00 is three hours, so three times the row's hourly value, but never more
    // than its limit.
    EXPECT_EQ(user.Coin(), std::min(row->limit, row->value * 3));
}

TEST_F(SaveRangesTest, PlayTimeAtTheTopOfTheIntRangeStaysThere) {
    UserInfo user;
    user.SetTotalPlayTime(INT_MAX);
    Timer::Create();
    // Bind gets the address of the local user, so user has to outlive both frames. The frames add
    // three seconds in all, and a plain addition to INT_MAX would overflow.
    Timer::Instance()->Bind(&user, [] { return false; });
    env_->engine.Frame(1.5f);
    env_->engine.Frame(1.5f);
    EXPECT_EQ(user.TotalPlayTime(), INT_MAX);
}

}  // namespace
