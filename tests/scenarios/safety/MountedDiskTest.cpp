// The game program on a data folder that fills up, or is remounted read-only, between two sessions: a small
// tmpfs in a private mount namespace (unshare -rm). Progress won while saves fail survives every scene load
// of the session, the failure is reported once, the player is told on screen, and the old save stays whole.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenarios/safety/SafetyKit.h"

namespace {

using namespace safety;

struct DiskCase {
    const char* name;
    const char* spoil;  // shell commands run on the mounted folder $D between the sessions
};

class MountedDiskTest : public ::testing::TestWithParam<DiskCase> {
protected:
    void SetUp() override {
        if (std::system("unshare -rm true >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "this machine gives no private mount namespace (unshare -rm is refused)";
        dir_ = FreshDir(std::string("mounted-") + GetParam().name);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    fs::path Write(const std::string& name, const std::string& text) {
        WriteText(dir_ / name, text);
        return dir_ / name;
    }
    std::string Game(const std::string& script, const std::string& log) const {
        return GameProgram() +
               " --headless --fixed-dt --seed 3 --debug-panel --frames 100 --data-dir $D --script " +
               (dir_ / script).string() + " --dump-state " + (dir_ / (script + ".end.json")).string() + " >" +
               (dir_ / log).string() + " 2>&1";
    }
    nlohmann::json Dump(const std::string& name) const {
        return nlohmann::json::parse(ReadAll(dir_ / name), nullptr, false);
    }
    static bool Shows(const nlohmann::json& dump, const std::string& text) {
        if (!dump.contains("widgets")) return false;
        for (const auto& w : dump["widgets"])
            if (w.contains("text") && w["text"].is_string() && w["text"] == text) return true;
        return false;
    }
    fs::path dir_;
};

TEST_P(MountedDiskTest, ProgressSurvivesSceneLoadsAndTheOldSaveStaysWhole) {
    // Session one reaches stage 5 with room to spare; session two jumps to 12, then takes 10000 coins,
    // each through the debug panel, which reloads the scene every time.
    Write("first.jsonl",
          "{\"frame\":40,\"tap\":\"OnTouchDebug\"}\n{\"frame\":42,\"text\":[\"stageInput\",\"5\"]}\n");
    std::string early = (dir_ / "early.json").string(), mid = (dir_ / "mid.json").string(),
                late = (dir_ / "late.json").string();
    Write(
        "second.jsonl",
        "{\"frame\":38,\"dump\":\"" + early +
            "\"}\n{\"frame\":40,\"tap\":\"OnTouchDebug\"}\n{\"frame\":42,\"text\":[\"stageInput\",\"12\"]}\n"
            "{\"frame\":50,\"dump\":\"" +
            mid +
            "\"}\n{\"frame\":55,\"tap\":\"OnTouchDebug\"}\n"
            "{\"frame\":57,\"tap\":\"OnTouchCoin\"}\n{\"frame\":70,\"dump\":\"" +
            late + "\"}\n");
    std::string script = "set -e; D=" + (dir_ / "data").string() +
                         "; mount -t tmpfs -o size=128k tmpfs $D; " + Game("first.jsonl", "first.log") +
                         "; " + GetParam().spoil + "; " + Game("second.jsonl", "second.log") +
                         "; cp $D/saveData.dat " + (dir_ / "after.dat").string();
    Write("run.sh", script);
    std::string log;
    int status = RunCommand("unshare -rm sh " + (dir_ / "run.sh").string(), dir_ / "shell.log", log);
    std::string second = ReadAll(dir_ / "second.log");
    ASSERT_EQ(status, 0) << log << ReadAll(dir_ / "first.log") << second;

    nlohmann::json end = Dump("second.jsonl.end.json"), atStart = Dump("early.json"),
                   atMid = Dump("mid.json"), atLate = Dump("late.json");
    ASSERT_TRUE(end.is_object() && atStart.is_object() && atMid.is_object() && atLate.is_object()) << second;
    // The first save of the session fails at the scene's start; the player is told then, once.
    EXPECT_TRUE(Shows(atStart, "PROGRESS CANNOT BE SAVED")) << atStart["widgets"].dump();
    EXPECT_FALSE(Shows(atMid, "PROGRESS CANNOT BE SAVED"));
    EXPECT_EQ(atMid["profile"]["stage"], 12) << second;
    EXPECT_EQ(atLate["profile"]["stage"], 12);
    EXPECT_EQ(atLate["profile"]["coin"], 10000);
    EXPECT_EQ(end["profile"]["stage"], 12);
    EXPECT_EQ(end["stage"]["no"], 12);
    EXPECT_EQ(CountOf(second, "SAVE: cannot write"), 1) << second;

    // The file still holds session one's stage 5.
    GameEnv env(dir_ / "data");
    auto kept = Decode(dir_ / "after.dat");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->stage, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Disks, MountedDiskTest,
    ::testing::Values(DiskCase{"full",
                               "dd if=/dev/zero of=$D/filler bs=4096 2>/dev/null || true; "
                               "while printf x >>$D/filler 2>/dev/null; do :; done"},
                      DiskCase{"read_only", "mount -o remount,ro $D"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
