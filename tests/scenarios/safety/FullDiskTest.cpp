// A full file system: every save and settings write fails, each is reported once, and the old save, its
// backup and the settings stay as they were. A small tmpfs is mounted in a private mount namespace of a
// child where the machine allows it (root); elsewhere the write failure is injected with a file-size limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/scenarios/safety/SafetyKit.h"

namespace {

using namespace safety;

constexpr int kPassedOnTmpfs = 0;
constexpr int kPassedInjected = 10;

bool MountSmallTmpfs(const fs::path& dir) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") == 0;
}

void FillUp(const fs::path& dir) {
    int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    // The last pages too: small writes until nothing more fits.
    while (fd >= 0 && ::write(fd, "x", 1) == 1) {
    }
    if (fd >= 0) ::close(fd);
}

// Runs in the child; answers kPassedOnTmpfs / kPassedInjected, or 1 with the failed check on stderr.
int FullDiskRun(const fs::path& dir) {
    bool tmpfs = MountSmallTmpfs(dir);
    GameEnv env(dir);
    auto fail = [](const char* what) {
        std::fprintf(stderr, "full disk: %s\n", what);
        return 1;
    };
    {
        UserInfo before;
        before.mutableUserData().stage = 7;
        before.SaveData();
        before.mutableUserData().stage = 8;
        before.mutableUserData().coin = 900;
        before.SaveData();
        engine::Settings().SetFloat("volumeBGM", 0.3f);
    }
    const fs::path save = dir / "saveData.dat", backup = dir / "saveData.dat.bak",
                   settings = dir / "settings.json";
    std::string oldSave = ReadAll(save), oldBackup = ReadAll(backup), oldSettings = ReadAll(settings);

    if (tmpfs) {
        FillUp(dir);
    } else {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16;  // the hard limit stays, so space can "come back"
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    int saveLines = 0, settingsLines = 0;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) {
        saveLines += line.rfind("SAVE:", 0) == 0 && line.find("cannot write") != std::string::npos;
        settingsLines += line.rfind("SETTINGS:", 0) == 0 && line.find("cannot write") != std::string::npos;
    });
    UserInfo user;
    user.mutableUserData() = user.LoadUserData();
    for (int i = 0; i < 5; ++i) {
        user.ClearStage();
        user.AddCoin(10);
        engine::Settings().SetFloat("volumeBGM", 0.1f * float(i));
    }
    engine::Log::SetSink(nullptr);

    if (ReadAll(save) != oldSave) return fail("the save changed");
    if (ReadAll(backup) != oldBackup) return fail("the backup changed");
    if (ReadAll(settings) != oldSettings) return fail("settings.json changed");
    if (fs::exists(dir / "saveData.dat.tmp") || fs::exists(dir / "settings.json.tmp"))
        return fail("a temporary file was left behind");
    if (saveLines != 1) return fail("the failed save was not reported exactly once");
    if (settingsLines != 1) return fail("the failed settings write was not reported exactly once");
    if (user.CurrentStage() != 13) return fail("play did not go on in memory");
    if (!UserInfo::TakeSaveFailureNotice() || UserInfo::TakeSaveFailureNotice())
        return fail("the player was not told exactly once");
    // A scene load while writes fail keeps what was played, not what the file still holds.
    UserInfo reread;
    if (reread.LoadUserData().stage != 13) return fail("a reload lost the progress kept in memory");
    auto onFile = Decode(save);
    if (!onFile || onFile->stage != 8) return fail("the old save does not decode");
    // Space comes back: the next save writes what was kept.
    if (tmpfs) {
        fs::remove(dir / "filler");
    } else {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    reread.mutableUserData() = reread.LoadUserData();
    reread.AddCoin(1);
    onFile = Decode(save);
    if (!onFile || onFile->stage != 13 || onFile->coin != 951)
        return fail("the kept progress was not written");
    if (UserInfo::SavesFailing()) return fail("saves still count as failing");
    UserInfo later;
    if (later.LoadUserData().stage != 13) return fail("the written save does not load");
    return tmpfs ? kPassedOnTmpfs : kPassedInjected;
}

TEST(FullDiskTest, OldSaveBackupAndSettingsSurviveAndEachFailureIsReportedOnce) {
    fs::path dir = FreshDir("full");
    int result = InChild([&] { return FullDiskRun(dir); });
    EXPECT_TRUE(result == kPassedOnTmpfs || result == kPassedInjected) << "child answered " << result;
    RecordProperty("full_disk", result == kPassedOnTmpfs ? "tmpfs" : "injected file-size limit");
    fs::remove_all(dir);
}

}  // namespace
