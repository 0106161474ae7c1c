// A run folder is one run: a folder holding another run is refused, a run stopped by SIGINT or by a
// killed parent resumes to the very folder an uninterrupted run writes, and a broken table or policy
// stops the run with its one line and leaves no folder behind.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "tests/scenarios/sim/SimFixture.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace sim_test;

constexpr const char* kSmall = "run --players 6 --stages 2 --jobs 2 --seed 21 --policy spender";

class SimFolderTest : public ::testing::Test {
protected:
    fs::path dir = inkduel_test::BinaryDir() / "test-output" / "sim-folder" /
                   (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "scratch");
        setenv("INKDUEL_SIM_SCRATCH", (dir / "scratch").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("INKDUEL_SIM_SCRATCH");
        if (!HasFailure()) fs::remove_all(dir);
    }
    // The simulator with its scratch folders in this test's own.
    int Run(const std::string& args, const std::string& log) { return Sim(args, dir / log); }
};

// The program started with its error output on a pipe, for a test that acts on what it says.
struct Started {
    pid_t pid = -1;
    FILE* output = nullptr;
};

Started Start(const std::string& args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::string command = "exec " + kSim.string() + " " + args;
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fdopen(fds[0], "r")};
}

// Reads the progress lines (off a terminal, one when players have finished) until one shows players
// finished with others still to come; false when the run ended first.
bool ReadUntilSomeFinished(FILE* output, std::string& seen) {
    char text[512];
    while (std::fgets(text, sizeof text, output)) {
        seen += text;
        std::string line = text;
        if (line.find("/6 players") != std::string::npos && line.find(" 6/6 ") == std::string::npos)
            return true;
    }
    return false;
}

TEST_F(SimFolderTest, AFolderHoldingAnotherRunIsRefusedUnlessForcedOrResumed) {
    std::string out = " --no-progress --out " + (dir / "run").string();
    ASSERT_EQ(Run("run --players 1 --stages 1 --seed 2" + out, "first.log"), 0)
        << ReadFile(dir / "first.log");
    std::string csv = ReadFile(dir / "run" / "attempts.csv");
    // Another run into it: refused, the old one untouched.
    EXPECT_EQ(Run("run --players 2 --stages 1 --seed 3" + out, "again.log"), 2);
    EXPECT_NE(ReadFile(dir / "again.log").find("holds another run (1 players, 1 stages, seed 2"),
              std::string::npos)
        << ReadFile(dir / "again.log");
    EXPECT_EQ(ReadFile(dir / "run" / "attempts.csv"), csv);
    // A resume of other settings is refused too, naming the setting.
    EXPECT_EQ(Run("run --players 2 --stages 1 --seed 2 --resume" + out, "other.log"), 2);
    EXPECT_NE(ReadFile(dir / "other.log").find("another players"), std::string::npos)
        << ReadFile(dir / "other.log");
    // --force removes only what a run writes: a folder holding anything else is refused.
    std::ofstream(dir / "run" / "notes.txt") << "mine";
    EXPECT_EQ(Run("run --players 2 --stages 1 --seed 3 --force" + out, "foreign.log"), 2);
    EXPECT_NE(ReadFile(dir / "foreign.log").find("notes.txt, which no run writes"), std::string::npos);
    EXPECT_EQ(ReadFile(dir / "run" / "notes.txt"), "mine");
    fs::remove(dir / "run" / "notes.txt");
    ASSERT_EQ(Run("run --players 2 --stages 1 --seed 3 --force" + out, "forced.log"), 0)
        << ReadFile(dir / "forced.log");
    auto record = nlohmann::json::parse(ReadFile(dir / "run" / "run.json"));
    EXPECT_EQ(record["players"], 2);
    EXPECT_EQ(record["state"], "complete");
    EXPECT_FALSE(record.contains("owner"));
    EXPECT_EQ(Tree(dir / "run").count("players/p0000001/analytics.jsonl"), 1u);
}

class SimResumeTest : public SimFolderTest, public ::testing::WithParamInterface<int> {};

TEST_P(SimResumeTest, AResumedRunIsTheRunNeverStopped) {
    const int signal = GetParam();
    ASSERT_EQ(Run(std::string(kSmall) + " --no-progress --out " + (dir / "whole").string(), "whole.log"), 0)
        << ReadFile(dir / "whole.log");
    std::string stopped = std::string(kSmall) + " --out " + (dir / "stopped").string();
    Started run = Start(stopped);
    ASSERT_GT(run.pid, 0);
    std::string seen;
    ASSERT_TRUE(ReadUntilSomeFinished(run.output, seen)) << seen;
    kill(run.pid, signal);
    for (char text[512]; std::fgets(text, sizeof text, run.output);) seen += text;
    std::fclose(run.output);
    int status = 0;
    waitpid(run.pid, &status, 0);
    if (signal == SIGINT) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << seen;
        EXPECT_NE(seen.find("SIM: resume with: inkduel-sim " + stopped + " --resume"), std::string::npos)
            << seen;
        auto record = nlohmann::json::parse(ReadFile(dir / "stopped" / "run.json"));
        EXPECT_EQ(record["state"], "interrupted");
        // The scratch folder went with the run.
        EXPECT_TRUE(fs::is_empty(dir / "scratch"));
    } else {
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    // A report on the stopped run says so and reads only its finished players.
    ASSERT_EQ(
        Run("report " + (dir / "stopped").string() + " --out " + (dir / "r.html").string(), "report.log"), 0)
        << ReadFile(dir / "report.log");
    std::string said = ReadFile(dir / "report.log");
    EXPECT_NE(said.find("is incomplete: the run was interrupted with"), std::string::npos) << said;
    EXPECT_NE(ReadFile(dir / "r.html").find("class=\"warning\""), std::string::npos);

    ASSERT_EQ(Run(std::string(kSmall) + " --no-progress --resume --out " + (dir / "stopped").string(),
                  "resume.log"),
              0)
        << ReadFile(dir / "resume.log");
    EXPECT_EQ(Tree(dir / "stopped"), Tree(dir / "whole"));
    // No player of the stopped run plays on, and its scratch folder is gone: its owner is.
    EXPECT_TRUE(fs::is_empty(dir / "scratch"));
}

INSTANTIATE_TEST_SUITE_P(Signals, SimResumeTest, ::testing::Values(SIGINT, SIGKILL), [](const auto& p) {
    return std::string(p.param == SIGINT ? "AfterSigint" : "AfterSigkill");
});

TEST_F(SimFolderTest, ABrokenTableOrPolicyStopsTheRunWithItsOneLine) {
    fs::copy(inkduel_test::SourceDir() / "content/tables", dir / "tables", fs::copy_options::recursive);
    std::string text = ReadFile(dir / "tables" / "table_stageA.csv");
    size_t row = text.find("\n2,");
    ASSERT_NE(row, std::string::npos);
    text[row + 3] = 'x';  // stage 2's stageId is no number any more
    std::ofstream(dir / "tables" / "table_stageA.csv", std::ios::binary) << text;
    std::ofstream(dir / "bad.json") << R"({"name": "bad", "draw": {"aimNoize": 3}})";
    struct Case {
        std::string args, line;
    };
    const Case cases[] = {
        {"--tables " + (dir / "tables").string(), "TABLE: "},
        {"--policy " + (dir / "bad.json").string(), "POLICY: "},
    };
    for (const Case& c : cases) {
        fs::path out = dir / "out";
        EXPECT_EQ(
            Run("run --players 6 --stages 3 --jobs 3 " + c.args + " --out " + out.string(), "broken.log"), 3)
            << c.args;
        std::string said = ReadFile(dir / "broken.log");
        EXPECT_EQ(CountLines(said), 1) << said;
        EXPECT_EQ(said.rfind(c.line, 0), 0u) << said;
        EXPECT_FALSE(fs::exists(out)) << c.args << ": a folder that looks like a run is left";
    }
}

}  // namespace
