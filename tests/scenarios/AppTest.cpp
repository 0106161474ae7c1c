// The program's command line and automation, run in-process.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "apps/inkduel/App.h"
#include "apps/inkduel/Script.h"
#include "engine/platform/Files.h"
#include "game/hub/SceneInit.h"
#include "game/services/EventManager.h"
#include "tests/support/FreshLaunch.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole program inside the test process through RunApp and judges it by what it leaves
// behind: exit status, JSON state dumps, PNG screenshots and stderr text. A test writes a script
// of one JSON object per line into its own temporary folder, starts the program on it and reads
// the results back from the same folder. Launch statics belong to the process, so they are reset
// before each fixture test, and again by tests that compare several launches. The parser is also
// tested directly, without a run.
class AppTest : public ::testing::Test {
protected:
    fs::path dir;
    AppTest() {
        // The process id and test name keep tests running in parallel processes out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("inkduel-app-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an interrupted run may still be here.
        fs::remove_all(dir);
        fs::create_directories(dir);
        inkduel_test::ResetLaunchStatics();
    }
    ~AppTest() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. A folder named inside `name` must already exist.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--data-dir", (dir / "data").string()});
        return RunApp(args);
    }
    // Needs an existing file, since the optional is dereferenced unchecked; malformed JSON throws.
    nlohmann::json ReadJson(const fs::path& p) { return nlohmann::json::parse(*engine::Files::ReadText(p)); }
};

TEST_F(AppTest, ScriptedDumpAndFinalDumpShowTheDrawingStage) {
    // The empty line between the two entries is deliberate: the run must still exit with 0.
    fs::path script =
        Write("s.jsonl", "{\"frame\":5,\"dump\":\"" + (dir / "early.json").string() +
                             "\"}\n\n{\"frame\":40,\"dump\":\"" + (dir / "late.json").string() + "\"}\n");
    ASSERT_EQ(Run({"--script", script.string(), "--frames", "60", "--fixed-dt", "--seed", "7", "--dump-state",
                   (dir / "end.json").string()}),
              0);
    nlohmann::json early = ReadJson(dir / "early.json");
    EXPECT_EQ(early["frame"], 4);  // applied at the start of frame 5
    nlohmann::json late = ReadJson(dir / "late.json");
    EXPECT_EQ(late["gameState"], "DRAW");
    EXPECT_EQ(late["stage"]["no"], 1);
    EXPECT_EQ(late["stageTable"], "A");
    nlohmann::json end = ReadJson(dir / "end.json");
    // The final dump comes after the last frame has run, so it shows the full count, unlike a
    // scripted dump.
    EXPECT_EQ(end["frame"], 60);
    EXPECT_TRUE(end["enemy"].is_null());
    EXPECT_FALSE(end["player"].is_null());
}

TEST_F(AppTest, ScreenshotIsThePortraitFrame) {
    fs::path shot = dir / "shot.png";
    ASSERT_EQ(Run({"--frames", "10", "--screenshot", shot.string()}), 0);
    auto png = engine::Files::ReadText(shot);
    ASSERT_TRUE(png.has_value());
    // The first 24 bytes hold the 8-byte signature, the header chunk's length and type (8), then
    // width and height (4 each), so the reads at 16 and 20 stay inside the file.
    ASSERT_GT(png->size(), 24u);
    // PNG stores numbers with the high byte first: 720 is the bytes 0, 0, 2, 208, and 2 * 256 +
    // 208 = 720. Going through unsigned char keeps a byte such as 208 from being sign-extended
    // where char is signed.
    auto be32 = [&](size_t at) {
        auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>((*png)[at + i])); };
        return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    };
    EXPECT_EQ(png->substr(1, 3), "PNG");
    EXPECT_EQ(be32(16), 720u);
    EXPECT_EQ(be32(20), 1280u);
}

// A run without a window builds only the frames a screenshot reads; those must show what they show
// when every frame before them was built and read too.
TEST_F(AppTest, AScreenshotAfterFramesNobodyReadShowsWhatItShowsWhenEveryFrameIsRead) {
    const std::string play =
        "{\"frame\":10,\"down\":[360,300]}\n{\"frame\":11,\"move\":[380,310]}\n"
        "{\"frame\":12,\"move\":[420,360.5]}\n{\"frame\":20,\"up\":[420,360.5]}\n"
        "{\"frame\":30,\"tap\":\"OnTouchFight\"}\n";
    // Plays the same input in both variants; only the number of screenshots differs. Seed and
    // start time are pinned so that neither can cause a difference.
    auto run = [&](const std::string& name, bool everyFrame) {
        std::string script = play;
        // With everyFrame false the condition fails at once and no line is added.
        for (int f = 2; everyFrame && f <= 90; ++f)
            script += "{\"frame\":" + std::to_string(f) + ",\"screenshot\":\"" +
                      (dir / (name + "-each.png")).string() + "\"}\n";
        script += "{\"frame\":45,\"screenshot\":\"" + (dir / (name + "-45.png")).string() + "\"}\n";
        // Both variants use the same data folder, so progress saved by the first would otherwise
        // carry into the second.
        fs::remove_all(dir / "data");
        inkduel_test::ResetLaunchStatics();
        return Run({"--script", Write(name + ".jsonl", script).string(), "--frames", "90", "--seed", "7",
                    "--start-time", "1767225600", "--screenshot", (dir / (name + "-end.png")).string(),
                    "--dump-state", (dir / (name + ".json")).string()});
    };
    ASSERT_EQ(run("some", false), 0);
    ASSERT_EQ(run("all", true), 0);
    // The state dump is compared as well: reading frames must not change the game either.
    for (const char* picture : {"-45.png", "-end.png", ".json"}) {
        auto some = engine::Files::ReadText(dir / (std::string("some") + picture));
        auto all = engine::Files::ReadText(dir / (std::string("all") + picture));
        ASSERT_TRUE(some && all) << picture;
        // Compared inside EXPECT_TRUE so that a mismatch does not print whole binary files.
        EXPECT_TRUE(*some == *all) << picture;
    }
}

TEST_F(AppTest, BadArgumentsAndScriptLinesExitTwo) {
    EXPECT_EQ(Run({"--no-such-option"}), 2);
    EXPECT_EQ(Run({"--frames", "ten"}), 2);
    EXPECT_EQ(Run({"--window", "720"}), 2);
    EXPECT_EQ(Run({"--script", (dir / "missing.jsonl").string()}), 2);
    EXPECT_EQ(
        Run({"--script",
             Write("bad.jsonl", "{\"frame\":1,\"dump\":\"a.json\"}\n{\"frame\":2,\"jump\":1}\n").string()}),
        2);
    // Actions that find nothing to act on stop the run too.
    EXPECT_EQ(Run({"--script", Write("close.jsonl", "{\"frame\":3,\"close\":\"ad\"}\n").string()}), 2);
    // No frame limit is given, so it is the failing action at frame 40 that has to end the run.
    EXPECT_EQ(Run({"--script", Write("tap.jsonl", "{\"frame\":40,\"tap\":\"OnTouchNothing\"}\n").string()}),
              2);
}

struct BadLine {
    const char* text;
    const char* message;
};

TEST(ScriptTest, EveryBadLineIsNamedWithItsNumber) {
    const BadLine cases[] = {
        {"not json", "line 2: not valid JSON"},
        {"{\"down\":[1,2]}", "line 2: \"frame\" must be a frame number from 1"},
        {"{\"frame\":0,\"down\":[1,2]}", "line 2: \"frame\" must be a frame number from 1"},
        {"{\"frame\":3,\"down\":[1]}", "line 2: \"down\" needs [x, y]"},
        {"{\"frame\":3,\"key\":\"space\"}", "line 2: unknown key name \"space\""},
        {"{\"frame\":3,\"down\":[1,2],\"up\":[1,2]}", "line 2: needs exactly one action"},
        {"{\"frame\":3,\"tap\":\"OnTouchFight\",\"extra\":1}", "line 2: unknown key \"extra\""},
        {"{\"frame\":3,\"ads\":\"maybe\"}", "line 2: \"ads\" must be \"fill\" or \"nofill\""},
        {"{\"frame\":3,\"text\":[\"stageInput\"]}", "line 2: \"text\" needs [field, text]"},
    };
    for (const BadLine& c : cases) {
        // A valid first line puts the bad one second, which shows that the reported number is
        // counted.
        ScriptLoadResult r =
            ParseScript(std::string("{\"frame\":1,\"up\":[0,0]}\n") + c.text + "\n", "t.jsonl");
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.text << " gave: " << r.error;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(r.error.rfind("script t.jsonl ", 0), 0u);
    }
    // The later frame is given first, so after sorting the "up" action of frame 9 is at index 1.
    ScriptLoadResult good =
        ParseScript("{\"frame\":9,\"up\":[1,2]}\n{\"frame\":3,\"text\":[\"a\",\"b\"]}\n", "g");
    ASSERT_TRUE(good.error.empty());
    ASSERT_EQ(good.script.actions.size(), 2u);
    EXPECT_EQ(good.script.actions[0].frame, 3);  // ordered by frame
    EXPECT_EQ(good.script.actions[1].point.y, 2.f);
}

}  // namespace

namespace {

TEST_F(AppTest, BrokenTableStopsTheRunWithStatusThreeAndOneLine) {
    fs::path tables = dir / "tables";
    // The table is broken in a copy, leaving the built tables intact for other tests.
    fs::copy(inkduel_test::BinaryDir() / "content/tables", tables);
    std::string text = *engine::Files::ReadText(tables / "table_upgrade.csv");
    size_t secondLine = text.find('\n') + 1;
    // Replaces the first field only, from the start of the row up to its comma: a row "1,5" would
    // become "zero,5".
    text.replace(secondLine, text.find(',', secondLine) - secondLine, "zero");  // levelNo of the first level
    Write("tables/table_upgrade.csv", text);
    ::testing::internal::CaptureStderr();
    // The status is kept and checked later, so that nothing can leave the test while stderr is
    // still captured.
    int status = Run({"--tables", tables.string(), "--frames", "40"});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 3);
    EXPECT_NE(err.find("TABLE: table_upgrade line 2 column levelNo: "), std::string::npos) << err;
    size_t tableLines = 0;
    for (size_t at = err.find("TABLE:"); at != std::string::npos; at = err.find("TABLE:", at + 1))
        ++tableLines;
    EXPECT_EQ(tableLines, 1u) << err;  // reported once
}

}  // namespace

namespace {

TEST_F(AppTest, TallScreenGetsBlackBarsAroundThePortraitView) {
    fs::path shot = dir / "tall.png";
    ASSERT_EQ(Run({"--frames", "5", "--window", "1080x2400", "--screenshot", shot.string()}), 0);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, 1080);
    ASSERT_EQ(h, 2400);
    auto at = [&](int x, int yFromTop) { return pixels + (static_cast<size_t>(yFromTop) * w + x) * 3; };
    // At 1080 wide a 9:16 view is 1920 high, leaving (2400 - 1920) / 2 = 240 rows on each side: 0
    // to 239 and 2160 to 2399. Rows 230 and 2170 test close to the view's edges.
    for (int y : {20, 230, 2170, 2390}) {  // inside the 240-pixel bars above and below
        unsigned char* p = at(540, y);
        EXPECT_EQ(p[0] + p[1] + p[2], 0) << "row " << y;
    }
    // Without this check an entirely black picture would pass.
    unsigned char* centre = at(540, 1200);
    EXPECT_GT(centre[0] + centre[1] + centre[2], 0);
    stbi_image_free(pixels);
}

}  // namespace

namespace {

TEST_F(AppTest, TapPressesARealButtonAndTheDumpListsTheWidgets) {
    fs::path before = dir / "before.json", after = dir / "after.json";
    fs::path script = Write("tap.jsonl", "{\"frame\":40,\"dump\":\"" + before.string() + "\"}\n" +
                                             "{\"frame\":41,\"tap\":\"OnTouchSettings\"}\n" +
                                             "{\"frame\":43,\"dump\":\"" + after.string() + "\"}\n");
    ASSERT_EQ(Run({"--script", script.string(), "--frames", "45"}), 0);
    auto handlers = [&](const fs::path& p) {
        std::set<std::string> out;
        nlohmann::json dump = ReadJson(p);
        for (const auto& w : dump["widgets"]) out.insert(w["handler"].get<std::string>());
        return out;
    };
    EXPECT_TRUE(handlers(before).count("OnTouchUpgradeAttack"));
    // The close button must be missing first, or finding it later would prove nothing about the
    // tap.
    EXPECT_FALSE(handlers(before).count("OnTouchSettingsClose"));
    EXPECT_TRUE(handlers(after).count("OnTouchSettingsClose"));  // the tap opened the panel
    bool levelShown = false;
    nlohmann::json dump = ReadJson(after);
    for (const auto& w : dump["widgets"]) levelShown |= w["text"] == "LEVEL 1";
    EXPECT_TRUE(levelShown);
}

}  // namespace

TEST_F(AppTest, FreshInstallationsGetTheirOwnIdUnlessSeeded) {
    // Each run is a new installation in its own data folder.
    auto cuidOf = [&](const std::string& name, std::vector<std::string> extra) {
        inkduel_test::ResetLaunchStatics();
        // RunApp is called directly here because Run fixes the data folder, and each installation
        // needs its own.
        fs::path data = dir / name;
        std::vector<std::string> args{"--headless", "--data-dir", data.string(),
                                      "--frames",   "40",         "--fixed-dt"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(RunApp(args), 0);
        // A missing key gives an empty string, which the length check below turns into a failure.
        return ReadJson(data / "settings.json").value("cuid", std::string());
    };
    std::string first = cuidOf("a", {}), second = cuidOf("b", {});
    EXPECT_EQ(first.size(), 36u);
    EXPECT_NE(first, second);
    EXPECT_EQ(cuidOf("c", {"--seed", "7"}), cuidOf("d", {"--seed", "7"}));
}
