// A second program on the same data folder is refused while the first runs, and the first one's files
// stay as it wrote them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "apps/inkduel/App.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "tests/support/FreshLaunch.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// The status stays -1 unless the command exited normally, so a run killed by a signal matches no
// expected exit code.
struct ProgramRun {
    int status = -1;
    std::string err;
};

// The real program on `data`, its exit status and what it wrote to stderr.
ProgramRun RunProgram(const fs::path& data, const fs::path& errFile) {
    std::string command = (inkduel_test::BinaryDir() / "apps/inkduel/inkduel").string() +
                          " --headless --frames 30 " + "--fixed-dt --data-dir " + data.string() + " 2>" +
                          errFile.string() + " >/dev/null";
    int raw = std::system(command.c_str());
    ProgramRun run;
    // std::system returns a wait status, not the exit code: on Linux an exit with 4 arrives as
    // 1024, and WEXITSTATUS turns it back into 4.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = engine::Files::ReadText(errFile).value_or("");
    return run;
}

std::map<std::string, std::string> FilesOf(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // Looks at the top level only and skips folders. Comparing two of these maps finds added,
    // missing and changed files alike.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = engine::Files::ReadText(entry.path()).value_or("");
    return files;
}

TEST(OneInstanceTest, ASecondInstanceIsRefusedWhileTheFirstKeepsItsSaves) {
    fs::path dir = fs::temp_directory_path() / ("inkduel-one-instance-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path data = dir / "data";
    inkduel_test::ResetLaunchStatics();
    {
        // The first program lives in this test's process and ends with the block, so it is gone
        // before the last run expects the folder to be free.
        App first;
        ASSERT_FALSE(first.Setup({"--headless", "--data-dir", data.string(), "--fixed-dt", "--seed", "5"}));
        engine::HeadlessBackend backend(first.engine(), engine::HeadlessDesc{});
        first.Start();
        backend.Run(90, [&](int frame) { first.BeforeFrame(frame); });
        std::map<std::string, std::string> before = FilesOf(data);
        ASSERT_TRUE(before.count("settings.json")) << "the first run wrote no settings";

        // RunProgram waits for the second program, and the first plays no frame meanwhile, so a
        // changed file can only be the second one's doing. The error file lies beside the data
        // folder to stay out of that comparison.
        ProgramRun second = RunProgram(data, dir / "second.err");
        EXPECT_EQ(second.status, 4);
        EXPECT_EQ(second.err,
                  "inkduel: another instance is running on the data folder " + data.string() + "\n");
        EXPECT_EQ(FilesOf(data), before) << "the refused instance changed the first one's files";

        // The first program must still play on after the refusal. Adding 90 carries the frame
        // numbers on from the first 90 frames instead of starting them over.
        backend.Run(30, [&](int frame) { first.BeforeFrame(90 + frame); });
        EXPECT_EQ(first.Finish(), 0);
    }
    // With the first one gone, the folder is free again.
    EXPECT_EQ(RunProgram(data, dir / "third.err").status, 0);
    fs::remove_all(dir);
}

}  // namespace
