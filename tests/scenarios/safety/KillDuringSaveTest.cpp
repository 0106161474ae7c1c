// A child saving in a loop is killed with SIGKILL at random moments of its saves. After every kill the
// save decodes to the last profile it reported or the one it was writing, never a fresh one; the settings
// store parses with one of those two values; and the next start clears any cut-off temporary file.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>

#include <cstdlib>
#include <random>

#include "engine/platform/SettingsStore.h"
#include "tests/scenarios/safety/SafetyKit.h"

namespace {

using namespace safety;

// The child: loads what is there, then advances the stage and the settings copy of it, reporting each
// completed pair on the pipe. It stops when the test goes away (the write fails) or after a bound.
[[noreturn]] void SaveLoop(const fs::path& dir, int reportFd) {
    ::signal(SIGPIPE, SIG_DFL);
    GameEnv env(dir);
    UserInfo user;
    user.mutableUserData() = user.LoadUserData();
    for (int i = 0; i < 100000; ++i) {
        user.ClearStage();
        engine::Settings().SetInt("stage", user.CurrentStage());
        int stage = user.CurrentStage();
        if (::write(reportFd, &stage, sizeof stage) != sizeof stage) break;
    }
    ::_exit(0);
}

int Kills() {
    // CI runs the default; a longer soak can ask for more.
    const char* v = std::getenv("INKDUEL_KILLS");
    return v ? std::max(1, std::atoi(v)) : 200;
}

TEST(KillDuringSaveTest, NoKillLosesTheSaveOrTheSettings) {
    fs::path dir = FreshDir("kill");
    std::mt19937 random(20261225);
    int reported = 1;  // the stage of a new profile
    int kills = Kills(), sawBackupOnly = 0, sawTemp = 0, sawNewer = 0;
    for (int k = 0; k < kills; ++k) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveLoop(dir, fds[1]);
        }
        ::close(fds[1]);
        // Let a random number of saves complete, then kill somewhere inside a later one.
        int wanted = 1 + static_cast<int>(random() % 4), got = 0, stage = 0;
        while (got < wanted && ::read(fds[0], &stage, sizeof stage) == sizeof stage) {
            reported = stage;
            ++got;
        }
        ASSERT_EQ(got, wanted) << "the saving child stopped early";
        for (unsigned yields = random() % 24; yields > 0; --yields) ::sched_yield();
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Saves the child completed while this side was not reading are in the pipe still.
        while (::read(fds[0], &stage, sizeof stage) == sizeof stage) reported = stage;
        ::close(fds[0]);

        const fs::path save = dir / "saveData.dat", temp = dir / "saveData.dat.tmp";
        sawBackupOnly += !fs::exists(save);
        sawTemp += fs::exists(temp);
        {
            GameEnv env(dir);
            UserInfo user;
            UserData loaded = user.LoadUserData();
            ASSERT_TRUE(loaded.stage == reported || loaded.stage == reported + 1)
                << "kill " << k << ": loaded stage " << loaded.stage << ", last reported " << reported;
            sawNewer += loaded.stage == reported + 1;
            EXPECT_FALSE(fs::exists(temp)) << "kill " << k;
            EXPECT_FALSE(user.SavesBlocked());
            engine::SettingsStore settings(dir / "settings.json");
            int kept = settings.GetInt("stage", -1);
            ASSERT_TRUE(kept == reported || kept == reported + 1)
                << "kill " << k << ": settings hold " << kept;
        }
        for (const auto& e : fs::directory_iterator(dir))
            ASSERT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos)
                << "kill " << k << " left a file that does not decode: " << e.path();
    }
    // How the kills fell, for the record: between the two renames, with a cut-off temporary file, after a
    // save that completed but was not yet reported.
    std::printf("kills %d: save missing (backup used) %d, temporary file left %d, unreported save %d\n",
                kills, sawBackupOnly, sawTemp, sawNewer);
    RecordProperty("kills", kills);
    fs::remove_all(dir);
}

}  // namespace
