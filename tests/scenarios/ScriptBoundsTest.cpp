// Frame numbers and points a script or the command line may not ask for: above the frame cap, beyond
// 32 bits, or beyond the float range.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "apps/inkduel/App.h"
#include "apps/inkduel/Options.h"
#include "apps/inkduel/Script.h"
#include "tests/support/FreshLaunch.h"

namespace {

// Checks the limits on frame numbers and points at three levels: the script parser, the option
// parser and a whole run. Both parsers accept frames up to and including 10000000, and script
// points must fit in a float. A refused value gives an error naming its line or option, and the
// program then exits with 2.
struct OutOfRange {
    const char* line;
    const char* message;
};

TEST(ScriptBoundsTest, FramesAndPointsOutOfRangeAreRefusedNamingTheLine) {
    // The frame check has to come before any narrowing: cut to 32 bits, 4294967296 becomes 0 and
    // 4294967297 becomes a valid 1. For points, 1e39 fits a double but not a float, whose largest
    // value is about 3.4e38, while 1e400 overflows even a double and is refused as JSON.
    const OutOfRange cases[] = {
        {R"({"frame":4294967296,"dump":"a.json"})", "\"frame\" must be a frame number from 1 to 10000000"},
        {R"({"frame":4294967297,"dump":"a.json"})", "\"frame\" must be a frame number from 1 to 10000000"},
        {R"({"frame":2000000000,"dump":"a.json"})", "\"frame\" must be a frame number from 1 to 10000000"},
        {R"({"frame":10000001,"dump":"a.json"})", "\"frame\" must be a frame number from 1 to 10000000"},
        {R"({"frame":18446744073709551615,"dump":"a.json"})", "\"frame\" must be a frame number"},
        {R"({"frame":-3,"dump":"a.json"})", "\"frame\" must be a frame number"},
        {R"({"frame":5,"down":[1e39,3]})", "\"down\" needs [x, y] of finite numbers"},
        {R"({"frame":5,"move":[3,-1e300]})", "\"move\" needs [x, y] of finite numbers"},
        {R"({"frame":5,"up":[1e400,1]})", "not valid JSON"},
    };
    for (const OutOfRange& c : cases) {
        ScriptLoadResult r =
            ParseScript(std::string("{\"frame\":1,\"up\":[0,0]}\n") + c.line + "\n", "b.jsonl");
        EXPECT_EQ(r.error.rfind("script b.jsonl line 2: ", 0), 0u) << c.line << " gave: " << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.line << " gave: " << r.error;
        // One bad line discards the whole script, including the valid first line.
        EXPECT_TRUE(r.script.actions.empty());
    }
}

TEST(ScriptBoundsTest, TheLastFrameAndLargeFinitePointsStillLoad) {
    ScriptLoadResult r = ParseScript(
        "{\"frame\":10000000,\"dump\":\"a.json\"}\n{\"frame\":2,\"down\":[3.0e38,-3.0e38]}\n", "g.jsonl");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.script.actions.size(), 2u);
    // Actions are sorted by frame, so the dump written first comes out second.
    EXPECT_EQ(r.script.actions[1].frame, 10000000);
    EXPECT_TRUE(std::isfinite(r.script.actions[0].point.x));
}

TEST(ScriptBoundsTest, FramesOptionIsCappedLikeScriptFrames) {
    EXPECT_TRUE(ParseOptions({"--frames", "10000000"}).error.empty());
    for (const char* bad : {"10000001", "2000000000", "4294967296"}) {
        ParseResult r = ParseOptions({"--frames", bad});
        EXPECT_NE(r.error.find("option --frames"), std::string::npos) << bad << ": " << r.error;
    }
}

TEST(ScriptBoundsTest, TheProgramExitsTwoOnAFrameBeyondThirtyTwoBits) {
    namespace fs = std::filesystem;
    inkduel_test::ResetLaunchStatics();
    fs::path dir = fs::temp_directory_path() / ("inkduel-bounds-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "s.jsonl") << "{\"frame\":4294967297,\"dump\":\"" << (dir / "d.json").string()
                                   << "\"}\n";
    EXPECT_EQ(RunApp({"--headless", "--data-dir", (dir / "data").string(), "--script",
                      (dir / "s.jsonl").string(), "--frames", "3"}),
              2);
    // Wrapped to frame 1, the dump would have been written within the three frames, so its absence
    // shows that nothing was cut down and run.
    EXPECT_FALSE(fs::exists(dir / "d.json"));
    EXPECT_EQ(RunApp({"--headless", "--data-dir", (dir / "data").string(), "--frames", "4294967296"}), 2);
    fs::remove_all(dir);
}

}  // namespace
