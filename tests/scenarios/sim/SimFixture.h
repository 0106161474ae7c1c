// Runs the simulator program as a designer does and reads what it wrote.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace sim_test {

namespace fs = std::filesystem;

inline const fs::path kSim = inkduel_test::BinaryDir() / "apps/inkduel-sim/inkduel-sim";

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's exit status, also kept in `log`.status; its output goes to `log`.
inline int Sim(const std::string& args, const fs::path& log) {
    std::string command = kSim.string() + " " + args + " > " + log.string() + " 2>&1";
    int status = std::system(command.c_str());
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ofstream(log.string() + ".status") << code;
    return code;
}

// The exit status of the run whose output went to `log`; -1 when it never ran.
inline int Status(const fs::path& log) {
    std::string text = ReadFile(log.string() + ".status");
    return text.empty() ? -1 : std::stoi(text);
}

// The outputs of simulator runs that several tests read. Each test runs in a process of its own, so the
// first to come makes them under a lock and the others wait and read them; a new build of the simulator
// or of the tests makes them again.
inline fs::path SharedRuns(const std::string& name, const std::function<void(const fs::path&)>& make) {
    fs::path dir = inkduel_test::BinaryDir() / "test-output" / "sim" / name;
    fs::create_directories(dir.parent_path());
    int lock = open((dir.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    flock(lock, LOCK_EX);
    auto stamp = [](const fs::path& f) {
        return std::to_string(fs::last_write_time(f).time_since_epoch().count());
    };
    std::string want = stamp(kSim) + " " + stamp("/proc/self/exe");
    if (ReadFile(dir / "stamp") != want) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        make(dir);
        std::ofstream(dir / "stamp") << want;
    }
    flock(lock, LOCK_UN);
    close(lock);
    return dir;
}

// Every file below `dir` but the game's own log lines (relative path → contents), for comparing runs.
inline std::map<std::string, std::string> Tree(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename() != "game.log")
            out[fs::relative(e.path(), dir).string()] = ReadFile(e.path());
    return out;
}

inline int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace sim_test
