// The report: a table made much harder at stage 3 shows a spike there; two runs side by side; the page
// opens in headless Chromium at a desktop's and a phone's width with its charts and legends drawn.
#include <nlohmann/json.hpp>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "apps/inkduel-sim/ReportData.h"
#include "apps/inkduel-sim/ReportHtml.h"
#include "tests/scenarios/sim/SharedRuns.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace sim_test;

// Checks the report against one shared pair of simulator runs, `shipped` and `edited`. The suite
// set-up fetches their folder and exit statuses once, and each test asserts that both runs exited
// with 0 before it trusts their logs. Two tests read the logs in this process through FindLogs and
// ReadRun and check the numbers. The third runs the report program, gives its page to a node
// script, and judges the JSON and the screenshot that script leaves.
class SimReportTest : public ::testing::Test {
protected:
    static inline fs::path dir;
    // Status also gives -1 for a run that left no status, so a run that never happened fails the
    // asserts on 0.
    static inline int shipped = -1, edited = -1;

    static void SetUpTestSuite() {
        dir = HarderStageRuns();
        shipped = Status(dir / "shipped.log");
        edited = Status(dir / "edited.log");
    }

    // ASSERT cannot be used in a function that returns a value, so a failed load is recorded by
    // EXPECT and the caller goes on with the stats it got.
    static RunStats Read(const std::string& run) {
        std::string error;
        RunStats stats = ReadRun(FindLogs({dir / run}), run, error);
        EXPECT_EQ(error, "");
        return stats;
    }
};

TEST_F(SimReportTest, AMuchHarderStageThreeIsASpike) {
    ASSERT_EQ(shipped, 0) << ReadFile(dir / "shipped.log");
    ASSERT_EQ(edited, 0) << ReadFile(dir / "edited.log");
    RunStats hard = Read("edited");
    // Must be fatal: stages[2] is indexed below.
    ASSERT_GE(hard.stages.size(), 3u);
    EXPECT_EQ(hard.players, 2);
    // Comparing two booleans demands the spike at stage 3 and its absence at every other stage at
    // once.
    for (const StageRow& s : hard.stages) EXPECT_EQ(s.spike, s.stage == 3) << "stage " << s.stage;
    EXPECT_LT(hard.stages[2].winRate, 0.5);
    // With a median of 1 try at stage 2, stage 3 needs more than 2.
    EXPECT_GT(hard.stages[2].medianTries, 2 * hard.stages[1].medianTries);
    // The shipped table has no spike over the same stages.
    RunStats easy = Read("shipped");
    ASSERT_EQ(easy.stages.size(), 4u);
    for (const StageRow& s : easy.stages) EXPECT_FALSE(s.spike) << "stage " << s.stage;
    EXPECT_EQ(easy.stages[3].reached, 2);
}

TEST_F(SimReportTest, TwoRunsMadeWithOneSeedReadTogetherKeepTheirPlayersApart) {
    ASSERT_EQ(shipped, 0);
    ASSERT_EQ(edited, 0);
    std::string error;
    RunStats both = ReadRun(FindLogs({dir / "shipped", dir / "edited"}), "both", error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(both.players, Read("shipped").players + Read("edited").players);
    ASSERT_FALSE(both.stages.empty());
    // Two players from each run make 4; joining players by number alone would give 2, as both runs
    // number theirs alike.
    EXPECT_EQ(both.stages[0].reached, 4);
}

TEST_F(SimReportTest, TheComparedPageOpensInChromiumWithItsChartsDrawn) {
    ASSERT_EQ(shipped, 0);
    ASSERT_EQ(edited, 0);
    fs::path node = "/usr/bin/node", chromium = "/usr/bin/chromium";
    fs::path driver = inkduel_test::SourceDir() / "tools/report/node_modules/playwright-core";
    if (!fs::exists(node) || !fs::exists(chromium) || !fs::exists(driver))
        GTEST_SKIP() << "node, chromium or the report tools are missing: run scripts/setup.sh";
    // The process id keeps test processes running side by side apart. A failed ASSERT returns
    // before the removal at the end, so the page and logs then stay to be looked at.
    fs::path scratch = fs::temp_directory_path() / ("inkduel-sim-page-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    fs::path page = scratch / "compare.html";
    ASSERT_EQ(Sim("report --compare " + (dir / "shipped").string() + " " + (dir / "edited").string() +
                      " --out " + page.string(),
                  scratch / "report.log"),
              0)
        << ReadFile(scratch / "report.log");
    std::string html = ReadFile(page);
    EXPECT_NE(html.find("edited: stage 3"), std::string::npos) << "the spike is not listed";
    EXPECT_TRUE(fs::exists(scratch / "compare-lib" / "vega-lite.min.js"));

    EXPECT_NE(html.find("stage 3: win rate"), std::string::npos) << "the change at stage 3 is not named";
    // The row has one cell for each compared run, hence the policy twice.
    EXPECT_NE(html.find("<th>policy</th><td>quick</td><td>quick</td>"), std::string::npos)
        << "no run settings";
    EXPECT_NE(html.find("name=\"viewport\""), std::string::npos);

    // On a desktop and on a phone: no console warning, nothing wider than the window, every chart drawn
    // with its legends, the two measures of a chart told apart by dashes.
    for (int window : {1440, 390}) {
        SCOPED_TRACE("window " + std::to_string(window) + " px");
        std::string w = std::to_string(window);
        fs::path shot = scratch / ("shot" + w + ".png"), result = scratch / ("result" + w + ".json");
        // The script runs from its own folder, so the page, screenshot and result paths must be
        // absolute to survive the cd.
        std::string command = "cd " + (inkduel_test::SourceDir() / "tools/report").string() +
                              " && node check-page.mjs " + page.string() + " " + shot.string() + " " +
                              result.string() + " " + w + " > " + (scratch / "chromium.log").string() +
                              " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(scratch / "chromium.log");
        auto checked = nlohmann::json::parse(ReadFile(result));
        EXPECT_TRUE(checked["errors"].empty()) << checked["errors"].dump(2);
        EXPECT_LE(checked["pageWidth"].get<int>(), window);
        // A table may be wider than the window only if it scrolls within itself.
        for (const auto& table : checked["tables"])
            if (table["width"].get<double>() > window) {
                EXPECT_TRUE(table["scrolls"].get<bool>()) << table.dump();
            }
        int width = 0, height = 0, channels = 0;
        // The last argument makes stb deliver three bytes a pixel whatever the file holds;
        // `channels` tells the file's own count and must not be used as the stride.
        unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(checked["charts"].size(), 6u);
        for (const auto& chart : checked["charts"]) {
            std::string id = chart["id"];
            int x0 = chart["x"].get<int>(), y0 = chart["y"].get<int>();
            // The far edges are cut to the screenshot so that the pixel loops do not read past its
            // end. A chart at x 20, 400 wide, in a shot of 390 ends at 390 and counts as 370 wide.
            int x1 = std::min(width, x0 + chart["width"].get<int>()),
                y1 = std::min(height, y0 + chart["height"].get<int>());
            ASSERT_GT(x1 - x0, 100) << chart.dump();
            ASSERT_GT(y1 - y0, 100) << chart.dump();
            EXPECT_LE(chart["svgWidth"].get<double>(), chart["width"].get<double>() + 1) << id;
            // Bars, lines and axes: a drawn chart colours a good share of its area; a blank one none.
            int inked = 0, colour = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    // Rows lie one after another. The cast comes before the multiplication so the
                    // offset is computed in size_t, not int.
                    const unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 3;
                    int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
                    // Ink is any pixel with a dark channel, colour any with channels far apart.
                    // Grey (136,136,136) is ink only; blue (70,130,180) has a spread of 110 and
                    // counts as both; white is neither.
                    inked += lo < 200;
                    colour += hi - lo > 60;  // a data mark, not the grey of axes and grid
                }
            double area = static_cast<double>(x1 - x0) * (y1 - y0);
            // A chart of 300 by 200 has an area of 60000, so it needs over 600 inked pixels and
            // over 120 coloured ones.
            EXPECT_GT(inked / area, 0.01) << id;
            EXPECT_GT(colour / area, 0.002) << id << " has no coloured marks";
            // Every chart tells its two runs apart in a legend.
            std::set<std::string> titles, dashes;
            // Titles and dashes are gathered over all legends of the chart first, so the checks
            // below do not depend on legend order.
            for (const auto& legend : chart["legends"]) {
                titles.insert(legend["title"].get<std::string>());
                EXPECT_GE(legend["symbols"].size(), 2u) << id << " " << legend.dump();
                for (const auto& symbol : legend["symbols"]) dashes.insert(symbol["dash"].get<std::string>());
            }
            EXPECT_TRUE(titles.count("run") || titles.count("run (left bar, right bar)")) << id;
            if (id == "chart-tries" || id == "chart-time" || id == "chart-coins") {
                EXPECT_TRUE(titles.count("measure")) << id;
                // A dash of 1 with a gap of 0 is a solid line, so this asks for one solid and one
                // dashed symbol.
                EXPECT_TRUE(dashes.count("1,0") && dashes.count("8,4"))
                    << id << ": the legend draws no dashes";
            }
            // Stage labels never overlap.
            double lastEnd = -1e9, lastY = -1;
            for (const auto& label : chart["labels"]) {
                if (label["text"].get<std::string>().empty()) continue;
                double x = label["x"].get<double>(), y = label["y"].get<double>();
                // Labels less than a pixel apart in height share a row, and only those are
                // compared. This needs the labels of a row listed from left to right; a new row
                // starts afresh. A label at 40 that is 12 wide ends at 52, so the next may start
                // at 51.5.
                if (std::abs(y - lastY) < 1) {
                    EXPECT_GE(x, lastEnd - 0.5) << id << " label " << label["text"];
                }
                lastEnd = x + label["width"].get<double>();
                lastY = y;
            }
        }
        stbi_image_free(pixels);
    }
    fs::remove_all(scratch);
}

}  // namespace
