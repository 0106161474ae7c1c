// The game program run as an ordinary user on a save it cannot read (mode 000) and on a read-only data
// folder. As root the program is started through setpriv as nobody, since root reads and writes anything.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/scenarios/safety/SafetyKit.h"

namespace {

using namespace safety;

class PrivilegeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto prefix = AsOrdinaryUser();
        if (!prefix) GTEST_SKIP() << "running as root without setpriv";
        prefix_ = *prefix;
        dir_ = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        data_ = dir_ / "data";
        fs::create_directories(data_);
        // The stage-8 player of the report.
        GameEnv env(data_);
        UserInfo player;
        player.mutableUserData().stage = 8;
        player.mutableUserData().coin = 4321;
        player.mutableUserData().attackLevel = 5;
        player.SaveData();
    }
    void TearDown() override {
        if (!dir_.empty()) {
            ::chmod(data_.c_str(), 0755);
            fs::remove_all(dir_);
        }
    }
    // Hands the folder to the user the program runs as.
    void OwnFolder(const fs::path& p) {
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(p.c_str(), kNobody, kNobody), 0);
        }
    }
    // Runs the program for a few frames; answers its exit status, its output in `log`.
    int RunGame(std::string& log) {
        fs::path out = dir_ / "out.txt";
        std::string cmd = prefix_ + GameProgram() + " --headless --fixed-dt --frames 70 --data-dir " +
                          data_.string() + " >" + out.string() + " 2>&1";
        int status = std::system(cmd.c_str());
        log = ReadAll(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static int Count(const std::string& log, const std::string& part) {
        int n = 0;
        for (size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++n;
        return n;
    }

    std::string prefix_;
    fs::path dir_, data_;
};

TEST_F(PrivilegeTest, SaveTheGameCannotReadIsKeptAndNeverWrittenOver) {
    const fs::path save = data_ / "saveData.dat";
    std::string before = ReadAll(save);
    ASSERT_EQ(::chmod(save.c_str(), 0), 0);
    OwnFolder(data_);
    OwnFolder(save);
    std::string log;
    EXPECT_EQ(RunGame(log), 0) << log;
    EXPECT_EQ(ReadAll(save), before) << log;  // read as root
    struct stat st {};
    ASSERT_EQ(::stat(save.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0u);
    EXPECT_FALSE(fs::exists(data_ / "saveData.dat.bak")) << "a generation was rotated";
    EXPECT_FALSE(fs::exists(data_ / "saveData.dat.tmp"));
    EXPECT_EQ(Count(log, "cannot be read"), 1) << log;
    GameEnv env(data_);  // the save key is configuration of a platform
    auto record = Decode(save);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->stage, 8);
    EXPECT_EQ(record->coin, 4321);
}

TEST_F(PrivilegeTest, ReadOnlyDataFolderKeepsTheSaveAndReportsOnce) {
    const fs::path save = data_ / "saveData.dat";
    std::string before = ReadAll(save);
    // Owned by root and not writable by the program's user (or, for an ordinary user, by anyone).
    ASSERT_EQ(::chmod(data_.c_str(), ::geteuid() == 0 ? 0755 : 0555), 0);
    std::string log;
    EXPECT_EQ(RunGame(log), 0) << log;
    ::chmod(data_.c_str(), 0755);
    EXPECT_EQ(ReadAll(save), before);
    EXPECT_FALSE(fs::exists(data_ / "saveData.dat.tmp"));
    EXPECT_EQ(Count(log, "SAVE: cannot write"), 1) << log;
    // The player played on their own profile, not a fresh one.
    EXPECT_EQ(Count(log, "new profile"), 0) << log;
}

}  // namespace
