// The game program on outside files that are odd: a FIFO in place of each file it reads, a deeply nested
// settings.json, save fields outside what the game can play, table values outside their ranges, and the
// complete temporary file a kill between the save's two renames leaves. Every run is bounded by a timeout,
// so a program that blocks fails the test instead of hanging it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "tests/scenarios/safety/SafetyKit.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace safety;

// Gives each test a private folder: data_ inside it is what the game sees as its data folder,
// while the copied tables, scripts, captured output and state dump lie beside it in dir_. A test
// prepares files, calls RunGame once, then reads log_ and End(), which hold nothing useful before
// that call.
class OutsideFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name of a parameterised test holds a slash, as in IsRefusedWithoutBlocking/save, so
        // the folder can be two levels deep; FreshDir creates both.
        dir_ = FreshDir(std::string("outside-") +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        data_ = dir_ / "data";
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Runs the game for `frames` headless frames with `extra` arguments; answers the exit status.
    int RunGame(const std::string& extra, int frames = 40) {
        // RunCommand wraps this text in single quotes for sh, so neither `extra` nor a path may
        // hold a single quote, and a space splits an argument. A run killed at the timeout does
        // not answer 0, 2 or 3, so it fails whichever status a test expects.
        std::string command = GameProgram() + " --headless --fixed-dt --seed 5 --frames " +
                              std::to_string(frames) + " --data-dir " + data_.string() + " --dump-state " +
                              (dir_ / "end.json").string() + " " + extra;
        return RunCommand(command, dir_ / "out.txt", log_);
    }
    // Parsing without exceptions turns a missing or broken dump into a discarded value. Indexing
    // that value with a key throws, which still fails the test, so check the exit status first to
    // get the game's output with the failure.
    nlohmann::json End() const { return nlohmann::json::parse(ReadAll(dir_ / "end.json"), nullptr, false); }
    // Copies the shipped CSV files so that a test can spoil one and leave the source tree alone.
    // Call it once a test: copy_file throws when the target exists.
    fs::path Tables() {
        fs::path tables = dir_ / "tables";
        fs::create_directories(tables);
        for (const auto& e : fs::directory_iterator(inkduel_test::SourceDir() / "content" / "tables"))
            if (e.path().extension() == ".csv") fs::copy_file(e.path(), tables / e.path().filename());
        return tables;
    }
    static void MakeFifo(const fs::path& p) {
        // mkfifo fails on a path that exists, and the table case puts its FIFO where a copied CSV
        // already lies. The assertion below leaves only this helper; the calling test runs on.
        fs::remove(p);
        ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
    }
    fs::path dir_, data_;
    // Standard output and standard error of the latest RunGame, replaced by each run.
    std::string log_;
};

// Each input kind, with a FIFO in its place: refused at once, with the kind's own outcome.
struct FifoCase {
    const char* name;
    const char* file;  // in the data folder; "script" and "table" are special
    // 0 where the game plays on without the file, as for the four in the data folder; 2 for a
    // refused script and 3 for a refused table, both of which end the run.
    int status;
    const char* says;
};

class FifoTest : public OutsideFilesTest, public ::testing::WithParamInterface<FifoCase> {};

// Opening a FIFO for reading normally waits for a writer, and none ever comes here. A program that
// opened it like a plain file would hang until RunCommand kills it, and the status check would
// fail.
TEST_P(FifoTest, IsRefusedWithoutBlocking) {
    const FifoCase& c = GetParam();
    std::string extra;
    if (std::string(c.file) == "script") {
        MakeFifo(dir_ / "script.jsonl");
        extra = "--script " + (dir_ / "script.jsonl").string();
    } else if (std::string(c.file) == "table") {
        fs::path tables = Tables();
        MakeFifo(tables / "table_upgrade.csv");
        extra = "--tables " + tables.string();
    } else {
        MakeFifo(data_ / c.file);
    }
    EXPECT_EQ(RunGame(extra), c.status) << log_;
    EXPECT_NE(log_.find(c.says), std::string::npos) << log_;
    EXPECT_NE(log_.find("not a regular file"), std::string::npos) << log_;
}

INSTANTIATE_TEST_SUITE_P(Inputs, FifoTest,
                         ::testing::Values(FifoCase{"save", "saveData.dat", 0, "SAVE: "},
                                           FifoCase{"settings", "settings.json", 0, "SETTINGS: "},
                                           FifoCase{"config", "config.json", 0, "CONFIG: "},
                                           FifoCase{"remote_config", "remote_config.json", 0,
                                                    "remote_config.json"},
                                           FifoCase{"script", "script", 2, "script "},
                                           FifoCase{"table", "table", 3, "TABLE: table_upgrade"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OutsideFilesTest, DeepSettingsKeepOnlyTheirFlatValuesAndNeverGrow) {
    const int depth = 100000;
    // Two short flat values, 200000 brackets and a string of 10000 characters. The size limit
    // below can hold only if the game rewrites the file without the last two, which are the two
    // that "dropped 2" counts.
    std::string text = "{\"volumeBGM\":0.25,\"otherBuild\":\"kept\",\"deep\":" + std::string(depth, '[') +
                       std::string(depth, ']') + ",\"huge\":\"" + std::string(10000, 'x') + "\"}";
    WriteText(data_ / "settings.json", text);
    ASSERT_EQ(RunGame(""), 0) << log_;
    std::string after = ReadAll(data_ / "settings.json");
    EXPECT_LT(after.size(), 2048u);
    auto j = nlohmann::json::parse(after, nullptr, false);
    ASSERT_TRUE(j.is_object()) << after;
    // 0.25 has an exact binary form, so plain equality holds after the value is read and written
    // again.
    EXPECT_EQ(j["volumeBGM"], 0.25);
    EXPECT_EQ(j["otherBuild"], "kept");
    EXPECT_FALSE(j.contains("deep"));
    EXPECT_FALSE(j.contains("huge"));
    EXPECT_EQ(CountOf(log_, "SETTINGS: "), 1) << log_;
    EXPECT_NE(log_.find("dropped 2"), std::string::npos) << log_;
}

TEST_F(OutsideFilesTest, DeepConfigAndRemoteConfigAreIgnored) {
    const std::string deep = std::string(30000, '[') + std::string(30000, ']');
    WriteText(data_ / "config.json", "{\"debug_panel\":true,\"x\":" + deep + "}");
    // A plain, well-formed value stands beside the deep one in both files. The table check below
    // expects the outcome of a failed fetch, so the plain value must not be picked out of a
    // refused file.
    WriteText(data_ / "remote_config.json", "{\"table_select\":1,\"x\":" + deep + "}");
    ASSERT_EQ(RunGame(""), 0) << log_;
    EXPECT_NE(log_.find("CONFIG: "), std::string::npos) << log_;
    EXPECT_EQ(End()["stageTable"], "A");  // a failed fetch
}

// A save whose fields lie outside what the game can play loads as a playable profile, one warning a field.
struct FieldCase {
    const char* field;
    std::string value;   // JSON
    // "a visit time" is a marker, not JSON: that result depends on the clock, so the test checks
    // only the form of the text.
    const char* dumped;  // the profile's value after the load, as JSON
};

class SaveFieldTest : public OutsideFilesTest, public ::testing::WithParamInterface<FieldCase> {};

// The game's own code writes a good save, one field is replaced in its decoded text, and the game
// runs on the result. For example, stage 2147483647 must come back as 999999999, with one warning.
TEST_P(SaveFieldTest, IsBroughtIntoRangeWithOneWarningNamingIt) {
    const FieldCase& c = GetParam();
    {
        // Encoding and decoding need the platform this sets up, so the whole edit stays inside its
        // scope, which closes before the game starts.
        GameEnv env(data_);
        UserInfo writer;
        writer.mutableUserData().stage = 3;
        writer.mutableUserData().coin = 40;
        writer.SaveData();
        // The field goes in as raw JSON, as an edited file or another build would hold it.
        auto plain = *GameUtility::Decoding(ReadAll(data_ / "saveData.dat"));
        // The ordered form keeps the fields in the order the game wrote them; the default one
        // would sort them by name, and more than the one field would change.
        auto j = nlohmann::ordered_json::parse(plain);
        j[c.field] = nlohmann::ordered_json::parse(c.value);
        WriteText(data_ / "saveData.dat", GameUtility::Encoding(j.dump()));
        // With no backup to fall back on, the edited save is the only source of the profile.
        // Removing a file that is not there is no error.
        fs::remove(data_ / "saveData.dat.bak");
    }
    ASSERT_EQ(RunGame("", 60), 0) << log_;
    nlohmann::json end = End();
    if (std::string(c.dumped) == "a visit time")  // the start of this run, in local time
        EXPECT_TRUE(UserInfo::IsVisitTimeText(end["profile"][c.field].get<std::string>())) << end["profile"];
    else
        EXPECT_EQ(end["profile"][c.field], nlohmann::json::parse(c.dumped)) << log_;
    // The space after the name keeps a longer field name that begins the same way from being
    // counted.
    EXPECT_EQ(CountOf(log_, std::string("SAVE: ") + c.field + " "), 1) << log_;
    // Playable: the stage is set up with its player and its base.
    EXPECT_GE(end["stage"]["no"].get<int>(), 1);
    EXPECT_FALSE(end["player"].is_null()) << log_;
    EXPECT_EQ(end["gameState"], "DRAW");
    const std::string field = c.field;
    // Repairing one field must leave the others alone: the writer's 40 coins survive except where
    // coin itself is the bad field, -50 becoming 0.
    EXPECT_EQ(end["profile"]["coin"], field == "coin" ? 0 : 40);
    for (const auto& e : fs::directory_iterator(data_))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SaveFieldTest,
    ::testing::Values(FieldCase{"stage", "0", "1"}, FieldCase{"stage", "-5", "1"},
                      FieldCase{"stage", "2147483647", "999999999"}, FieldCase{"coin", "-50", "0"},
                      FieldCase{"fever", "5", "3"}, FieldCase{"fever", "-2", "0"},
                      FieldCase{"tryCount", std::to_string(INT_MIN), "0"}, FieldCase{"equipSkin", "999", "0"},
                      FieldCase{"equipSkin", "-1", "0"}, FieldCase{"equipSkin", "5", "0"},  // not owned
                      FieldCase{"lastLoginTime", "\"2026\"", "a visit time"}),
    [](const auto& p) {
        // Test names may hold only letters, digits and underscores, and must differ. Stage -5
        // becomes stage__5, so the sign still leaves a mark.
        std::string name = std::string(p.param.field) + "_" + p.param.value;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Runs in this process, without the game program. Setting clamps at both ends, and a win at the
// top must leave the stage there instead of stepping past it.
TEST_F(OutsideFilesTest, AStageAtTheTopSaturatesOnTheNextWin) {
    GameEnv env(data_);
    UserInfo user;
    user.SetCurrentStage(INT_MAX);
    EXPECT_EQ(user.CurrentStage(), UserInfo::MAX_STAGE_NUMBER);
    user.ClearStage();
    EXPECT_EQ(user.CurrentStage(), UserInfo::MAX_STAGE_NUMBER);
    user.SetCurrentStage(INT_MIN);
    EXPECT_EQ(user.CurrentStage(), 1);
}

// A table value outside its column's range stops the load with one line, status 3.
struct TableCase {
    const char* name;
    // Counted from zero, since the test steps over this many commas: 11 means the cell after the
    // eleventh comma.
    int column;  // of table_stageA, row 1
    std::string value;
    const char* says;
};

class TableRangeTest : public OutsideFilesTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableRangeTest, StopsTheLoadWithOneLine) {
    const TableCase& c = GetParam();
    fs::path tables = Tables();
    std::string text = ReadAll(tables / "table_stageA.csv");
    // Skips the header line, so the edit lands in the first data row.
    size_t lineStart = text.find('\n') + 1;
    size_t cell = lineStart;
    for (int i = 0; i < c.column; ++i) cell = text.find(',', cell) + 1;
    // Stopping at a carriage return or newline as well lets the last column be replaced without
    // damaging the line end.
    size_t cellEnd = text.find_first_of(",\r\n", cell);
    text.replace(cell, cellEnd - cell, c.value);
    WriteText(tables / "table_stageA.csv", text);
    EXPECT_EQ(RunGame("--tables " + tables.string()), 3) << log_;
    EXPECT_EQ(CountOf(log_, "TABLE: "), 1) << log_;
    EXPECT_NE(log_.find(c.says), std::string::npos) << log_;
    EXPECT_LT(log_.size(), 600u) << "the error line quotes too much of the value";
}

// The two attack values are the limits of a 32-bit int and 3e38 is just below the largest float,
// so they fit their types and only a range check can refuse them. The message shows 3e+38, the
// number printed anew, not the cell's text.
INSTANTIATE_TEST_SUITE_P(
    Values, TableRangeTest,
    ::testing::Values(
        TableCase{"attack_int_max", 11, "2147483647",
                  "column enemyBaseAtkValue: value 2147483647 is outside 0..1000000"},
        TableCase{"attack_int_min", 11, "-2147483648",
                  "column enemyBaseAtkValue: value -2147483648 is outside"},
        TableCase{"move_speed_negative", 13, "-0.05",
                  "column enemyMovementSpeedCoeff: value -0.05 is outside"},
        TableCase{"move_speed_huge", 13, "3e38", "column enemyMovementSpeedCoeff: value 3e+38 is outside"},
        TableCase{"reward_negative", 17, "-5", "column clearReward: value -5 is outside"},
        TableCase{"fill_above_one", 19, "1.5", "column progressRewardFillRate: value 1.5 is outside 0..1"},
        TableCase{"huge_text_cell", 12, std::string(1 << 20, 'x'),
                  "column enemyHpValue: expected a whole number"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OutsideFilesTest, AByteOrderMarkIsReadAsOne) {
    fs::path tables = Tables();
    // The argument is read in full before WriteText opens and empties the same file. Taken as
    // text, the three bytes would become part of the first header cell.
    WriteText(tables / "table_stageA.csv", "\xEF\xBB\xBF" + ReadAll(tables / "table_stageA.csv"));
    EXPECT_EQ(RunGame("--tables " + tables.string()), 0) << log_;
    EXPECT_EQ(End()["stage"]["no"], 1);
}

TEST_F(OutsideFilesTest, AHugeTapNameIsQuotedShort) {
    // The name is 4194304 characters long, while the whole output must stay under 600.
    WriteText(dir_ / "s.jsonl", "{\"frame\":35,\"tap\":\"" + std::string(4 << 20, 'T') + "\"}\n");
    EXPECT_EQ(RunGame("--script " + (dir_ / "s.jsonl").string()), 2);
    EXPECT_NE(log_.find("no active, visible button is bound to \"TTT"), std::string::npos)
        << log_.substr(0, 300);
    EXPECT_LT(log_.size(), 600u);
}

// A kill between the save's two renames: the old file is already the backup, the new one whole under
// its temporary name. That newest save is the one the game plays on.
TEST_F(OutsideFilesTest, CompleteTemporaryBesideAMissingSaveIsPromoted) {
    {
        GameEnv env(data_);
        UserInfo user;
        user.mutableUserData().stage = 7;
        user.SaveData();
        user.mutableUserData().stage = 8;
        user.mutableUserData().coin = 123;
        user.SaveData();
    }
    // The second save made the stage 7 file the backup, so after this rename stage 8 exists only
    // under the temporary name. A game that went straight to the backup would show 7.
    fs::rename(data_ / "saveData.dat", data_ / "saveData.dat.tmp");
    ASSERT_EQ(RunGame(""), 0) << log_;
    EXPECT_EQ(End()["profile"]["stage"], 8) << log_;
    EXPECT_EQ(End()["profile"]["coin"], 123);
    EXPECT_FALSE(fs::exists(data_ / "saveData.dat.tmp"));
    GameEnv env(data_);
    auto promoted = Decode(data_ / "saveData.dat");
    ASSERT_TRUE(promoted.has_value());
    EXPECT_EQ(promoted->stage, 8);
    EXPECT_NE(log_.find("takes its place"), std::string::npos) << log_;
}

TEST_F(OutsideFilesTest, CutOffTemporaryBesideAMissingSaveGivesWayToTheBackup) {
    {
        GameEnv env(data_);
        UserInfo user;
        user.mutableUserData().stage = 7;
        user.SaveData();
        user.mutableUserData().stage = 8;
        user.SaveData();
    }
    std::string whole = ReadAll(data_ / "saveData.dat");
    fs::remove(data_ / "saveData.dat");
    // Half of the encoded text stands for a write that was cut off. The stage 8 save is gone, so
    // the expected 7 can come only from the backup.
    WriteText(data_ / "saveData.dat.tmp", whole.substr(0, whole.size() / 2));
    ASSERT_EQ(RunGame(""), 0) << log_;
    EXPECT_EQ(End()["profile"]["stage"], 7) << log_;
    EXPECT_FALSE(fs::exists(data_ / "saveData.dat.tmp"));
}

TEST_F(OutsideFilesTest, AnOversizedSaveIsMovedAsideUnread) {
    // 2097152 characters, 32 times the 64 KB named in the message. The player gets a new profile
    // at stage 1.
    WriteText(data_ / "saveData.dat", std::string(2 << 20, 'A'));
    ASSERT_EQ(RunGame(""), 0) << log_;
    EXPECT_EQ(End()["profile"]["stage"], 1);
    EXPECT_NE(log_.find("larger than 64 KB"), std::string::npos) << log_;
    // Exactly one file must carry the .corrupt- mark: the oversized save is kept under another
    // name, not deleted.
    int aside = 0;
    for (const auto& e : fs::directory_iterator(data_))
        aside += e.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, 1);
}

}  // namespace
