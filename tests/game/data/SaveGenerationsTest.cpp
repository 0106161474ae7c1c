// The save's previous generation, the fall-backs that use it, and what a reset and a cut-off write leave.
#include <gtest/gtest.h>

#include <climits>

#include "DataTestEnv.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/core/GameUtility.h"
#include "game/data/DataManager.h"

namespace {

namespace fs = std::filesystem;

// Each test works on real files in a folder of its own: UserInfo objects write and load the save,
// and the tests then look at the folder and at the collected log lines.
class SaveGenerationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = datatest::FreshDir("generations");
        env_ = std::make_unique<datatest::Env>(datatest::ShippedTables(), dataDir_);
        DataManager::Instance()->Init();
        // The sink goes in after Init, so logged_ holds only what the test itself causes and tests
        // can ask for an exact number of lines.
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& line) { logged_.push_back(line); });
    }
    // The sink captures this, so it has to go before the fixture is destroyed, or a later log line
    // would be pushed into a dead vector.
    void TearDown() override { engine::Log::SetSink(nullptr); }

    fs::path Save() const { return dataDir_ / "saveData.dat"; }
    fs::path Backup() const { return dataDir_ / "saveData.dat.bak"; }
    fs::path Temp() const { return dataDir_ / "saveData.dat.tmp"; }
    // A new UserInfo for each call, so every call writes one complete generation and only the
    // stage differs between them.
    void SaveStage(int stage) {
        UserInfo u;
        u.mutableUserData().stage = stage;
        u.SaveData();
    }
    int LoadedStage() { return UserInfo().LoadUserData().stage; }
    // Each comparison adds 0 or 1. The folder is not searched recursively, so only files right
    // beside the save count.
    int CorruptFiles() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dataDir_))
            n += e.path().filename().string().find(".corrupt-") != std::string::npos;
        return n;
    }

    fs::path dataDir_;
    std::unique_ptr<datatest::Env> env_;
    std::vector<std::string> logged_;
};

// Saving 5, 6 and 7 shifts the generations by one each time: after 6 the backup holds 5, after 7
// it holds 6 and 5 is gone.
TEST_F(SaveGenerationsTest, EachSaveKeepsThePreviousOneAsBackup) {
    SaveStage(5);
    EXPECT_FALSE(fs::exists(Backup()));  // nothing to keep yet
    SaveStage(6);
    SaveStage(7);
    std::string why;
    // Both files are decoded directly instead of being loaded through UserInfo, because a load may
    // fall back and so hide which file holds which stage.
    auto current = UserData::FromJson(*GameUtility::Decoding(*engine::Files::ReadText(Save())), &why);
    auto previous = UserData::FromJson(*GameUtility::Decoding(*engine::Files::ReadText(Backup())), &why);
    ASSERT_TRUE(current && previous);
    EXPECT_EQ(current->stage, 7);
    EXPECT_EQ(previous->stage, 6);
    EXPECT_FALSE(fs::exists(Temp()));
}

TEST_F(SaveGenerationsTest, CorruptSaveFallsBackToThePreviousGeneration) {
    SaveStage(8);
    SaveStage(9);
    datatest::WriteFile(Save(), "garbage that is no save");
    EXPECT_EQ(LoadedStage(), 8);
    EXPECT_EQ(CorruptFiles(), 1);  // still kept for recovery
    // One line must name both the file moved aside and the backup used instead.
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("saveData.dat.corrupt-"), std::string::npos) << logged_[0];
    EXPECT_NE(logged_[0].find("previous save saveData.dat.bak"), std::string::npos) << logged_[0];
    // The next save goes in beside the backup, which stays the good generation.
    UserInfo u;
    // Stage 8 comes from the backup and ClearStage raises it to 9. The fresh load below finds 9
    // only if that clear reached the save.
    u.mutableUserData() = u.LoadUserData();
    u.ClearStage();
    EXPECT_EQ(LoadedStage(), 9);
}

TEST_F(SaveGenerationsTest, MissingSaveWithABackupPlaysOnTheBackup) {
    SaveStage(3);
    SaveStage(4);
    fs::remove(Save());
    EXPECT_EQ(LoadedStage(), 3);
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("saveData.dat is missing"), std::string::npos) << logged_[0];
}

TEST_F(SaveGenerationsTest, NewProfileOnlyWhenNeitherGenerationDecodes) {
    SaveStage(3);
    SaveStage(4);
    datatest::WriteFile(Save(), "bad");
    datatest::WriteFile(Backup(), "worse");
    // Stage 1 is where a new profile starts. Both unusable files are moved aside, hence two
    // corrupt files, but the whole event gives a single log line.
    EXPECT_EQ(LoadedStage(), 1);
    EXPECT_EQ(CorruptFiles(), 2);
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("starting a new profile"), std::string::npos) << logged_[0];
}

TEST_F(SaveGenerationsTest, TemporaryFileOfACutOffWriteIsRemovedAtTheNextStart) {
    SaveStage(6);
    datatest::WriteFile(Temp(), "half a sa");
    // The load does the clean-up, so it must run before the check that the temporary file is gone.
    EXPECT_EQ(LoadedStage(), 6);
    EXPECT_FALSE(fs::exists(Temp()));
}

TEST_F(SaveGenerationsTest, SaveResetRemovesBackupAndTemporaryFile) {
    SaveStage(6);
    SaveStage(7);
    datatest::WriteFile(Temp(), "half");
    UserInfo().SaveDelete();
    EXPECT_FALSE(fs::exists(Save()));
    EXPECT_FALSE(fs::exists(Backup()));
    EXPECT_FALSE(fs::exists(Temp()));
    EXPECT_EQ(LoadedStage(), 1);
}

TEST_F(SaveGenerationsTest, SaveThatIsAFolderIsUnreadableAndNeverReplaced) {
    // A path that exists but cannot be read as a file, whoever runs the test.
    SaveStage(4);
    // The real save is kept under another name, and a folder takes its place. The inner folder
    // makes it non-empty, so a plain remove fails on it, and its survival shows that nothing
    // replaced the path.
    fs::rename(Save(), dataDir_ / "real");
    fs::create_directories(Save() / "inside");
    UserInfo u;
    u.InitUserInfo();
    EXPECT_TRUE(u.SavesBlocked());
    u.AddCoin(50);
    u.ClearStage();
    EXPECT_TRUE(fs::is_directory(Save() / "inside"));
    EXPECT_FALSE(fs::exists(Backup()));
    EXPECT_FALSE(fs::exists(Temp()));
    int reports = 0;
    for (const auto& line : logged_) reports += line.find("cannot be read") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // Progress of the run survives the next scene load in memory, still without a write.
    UserInfo next;
    // A second object must see stage 2 and 50 coins, so the progress is held outside u. Stage 2 is
    // a new profile's 1 plus one clear, not the 4 in the renamed file.
    next.InitUserInfo();
    EXPECT_EQ(next.CurrentStage(), 2);
    EXPECT_EQ(next.Coin(), 50);
    EXPECT_TRUE(fs::is_directory(Save()));
    // Counted again over all lines: still 1 means the second load did not repeat the report.
    reports = 0;
    for (const auto& line : logged_) reports += line.find("cannot be read") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(SaveGenerationsTest, UnreadableSaveWithAGoodBackupPlaysOnTheBackupWithoutWriting) {
    SaveStage(5);
    SaveStage(6);
    fs::rename(Save(), dataDir_ / "real");
    fs::create_directories(Save() / "inside");
    // The backup holds stage 5 here. Its full text is kept so that any write by the clear below
    // would show, not just a changed stage.
    std::string backupBefore = *engine::Files::ReadText(Backup());
    UserInfo u;
    u.InitUserInfo();
    EXPECT_TRUE(u.SavesBlocked());
    EXPECT_EQ(u.CurrentStage(), 5);
    u.ClearStage();
    EXPECT_EQ(*engine::Files::ReadText(Backup()), backupBefore);
    EXPECT_TRUE(fs::is_directory(Save() / "inside"));
    // Once the save reads again, it is the profile, and saving resumes.
    fs::remove_all(Save());
    fs::rename(dataDir_ / "real", Save());
    UserInfo after;
    after.InitUserInfo();
    EXPECT_FALSE(after.SavesBlocked());
    EXPECT_EQ(after.CurrentStage(), 6);
}

// MoveAside answers the new path on success and an empty optional when there is nothing to move,
// so callers must test the result before using it.
TEST_F(SaveGenerationsTest, MoveAsideThatFailsAnswersNoPath) {
    EXPECT_FALSE(engine::Files::MoveAside(dataDir_ / "no such file").has_value());
    datatest::WriteFile(Save(), "garbage");
    std::optional<fs::path> aside = engine::Files::MoveAside(Save());
    ASSERT_TRUE(aside.has_value());
    EXPECT_TRUE(fs::exists(*aside));
    EXPECT_FALSE(fs::exists(Save()));
}

}  // namespace
