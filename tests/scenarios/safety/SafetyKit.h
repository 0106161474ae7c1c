// Shared by the crash-safety tests: a fresh data folder, the game's engine on it, a forked child, and a
// save file read back as its record.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/core/GameUtility.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/data/UserInfo.h"
#include "tests/support/TestPaths.h"

namespace safety {

namespace fs = std::filesystem;

inline fs::path FreshDir(const std::string& tag) {
    fs::path dir = fs::temp_directory_path() / ("inkduel-safety-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// An engine whose platform keeps the save and settings in `dataDir` and reads the shipped tables.
struct GameEnv {
    explicit GameEnv(const fs::path& dataDir) {
        engine.MakeCurrent();
        engine::PlatformDesc desc;
        desc.dataDir = dataDir;
        desc.tablesDir = inkduel_test::SourceDir() / "content" / "tables";
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
        UserInfo::ClearMemorySave();
        DataManager::Instance()->Init();
    }
    engine::Engine engine;
};

// The record a save file holds, or nullopt when it is missing or does not decode.
inline std::optional<UserData> Decode(const fs::path& file) {
    auto text = engine::Files::ReadText(file);
    if (!text) return std::nullopt;
    auto plain = GameUtility::Decoding(*text);
    if (!plain) return std::nullopt;
    return UserData::FromJson(*plain);
}

inline std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `body` in a forked child and answers its exit status (-1 when it did not exit normally). The child
// never returns into the test framework.
inline int InChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game program of this build, and a command that runs it as an unprivileged user when the tests run
// as root (for whom a mode-000 file or a read-only folder is no obstacle). Empty when that cannot be done.
inline std::string GameProgram() {
    return (inkduel_test::BinaryDir() / "apps/inkduel/inkduel").string();
}
inline std::optional<std::string> AsOrdinaryUser() {
    if (::geteuid() != 0) return std::string();
    if (std::system("setpriv --version >/dev/null 2>&1") != 0) return std::nullopt;
    return std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ");
}
constexpr uid_t kNobody = 65534;

// Runs `command` through the shell with its output in `log`; answers the exit status (-1 when it did not
// exit normally). The command is killed after a minute, so a program that hangs fails the test instead of
// hanging it.
inline int RunCommand(const std::string& command, const fs::path& outFile, std::string& log) {
    std::string line = "timeout -s KILL 60 sh -c '" + command + "' >" + outFile.string() + " 2>&1";
    int status = std::system(line.c_str());
    log = ReadAll(outFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

inline void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace safety
