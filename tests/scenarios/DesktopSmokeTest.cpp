// The desktop program opens its window and runs a few frames, under a virtual display when no real one
// is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

// Starts the built program as a separate process through the shell and checks its exit status, its
// saved screenshot and its stderr log. A real display is preferred, a virtual one is the fallback,
// and with neither the test is skipped.
TEST(DesktopSmoke, WindowRunsAFewFramesAndExitsCleanly) {
    // A DISPLAY that is set but empty counts as no display.
    const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    if (!display && !xvfb) GTEST_SKIP() << "neither a display nor xvfb-run (package xvfb) is available";
    fs::path data = fs::temp_directory_path() / ("inkduel-desktop-" + std::to_string(::getpid()));
    fs::path shot = data / "window.png";
    std::string program = (inkduel_test::BinaryDir() / "apps/inkduel/inkduel").string();
    // The folder must exist before the shell redirects stderr into it.
    fs::create_directories(data);
    fs::path log = data / "stderr.txt";
    std::string run = program + " --frames 20 --window 360x640 --data-dir " + data.string() +
                      " --screenshot " + shot.string() + " 2>" + log.string();
    std::string command = display ? run : "xvfb-run -a -s '-screen 0 1280x1024x24' " + run;
    int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command;
    EXPECT_TRUE(fs::exists(shot)) << "the window's last frame was not saved";
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Exit status and screenshot alone would not tell a window from a headless run, so the log is
    // searched too.
    EXPECT_EQ(text.find("running headless"), std::string::npos) << "no window was opened: " << text;
    fs::remove_all(data);
}
