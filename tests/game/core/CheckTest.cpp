// The check where an object must exist: a present one passes silently; a missing one is named once per
// site with its subsystem, and stops a Debug build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/core/Check.h"

namespace {

// One site, reached as often as the caller likes.
bool CheckedSite(const int* object) {
    return INKDUEL_CHECK(object, "DRAW", "the line needs its hub");
}

TEST(CheckTest, APresentObjectPassesWithoutALine) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    int object = 1;
    EXPECT_TRUE(CheckedSite(&object));
    engine::Log::SetSink(nullptr);
    EXPECT_TRUE(lines.empty());
}

#ifdef NDEBUG
TEST(CheckTest, AMissingObjectIsNamedOncePerSiteWithItsSubsystem) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) lines.push_back(line);
    });
    bool first = CheckedSite(nullptr);
    bool second = CheckedSite(nullptr);
    bool otherSite = INKDUEL_CHECK(static_cast<int*>(nullptr), "TABLE", "a row needs its table");
    engine::Log::SetSink(nullptr);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(otherSite);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("DRAW"), std::string::npos);
    EXPECT_NE(lines[0].find("the line needs its hub"), std::string::npos);
    EXPECT_NE(lines[1].find("TABLE"), std::string::npos);
}
#else
TEST(CheckDeathTest, AMissingObjectStopsADebugBuild) {
    EXPECT_DEATH(CheckedSite(nullptr), "DRAW: the line needs its hub");
}
#endif

}  // namespace
