// The simulator installed with `cmake --install` finds its policies and its chart library beside the
// executable, not in the source tree it was built from.
#include "apps/inkduel-sim/SimPaths.h"
#include "tests/scenarios/sim/SimFixture.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace sim_test;

// Candidate order decides: b and c both hold casual.json, so {a, b, c} gives b while {c, b} gives
// c.
TEST(SimPathsTest, TheFirstFolderHoldingTheProbeWins) {
    fs::path d = inkduel_test::BinaryDir() / "test-output" / "sim" / "paths";
    // Leftovers of an earlier run could change which folder holds the probe, so the tree is
    // rebuilt from nothing.
    fs::remove_all(d);
    for (const char* dir : {"a", "b", "c"}) fs::create_directories(d / dir);
    std::ofstream(d / "b" / "casual.json") << "{}";
    std::ofstream(d / "c" / "casual.json") << "{}";
    fs::create_directories(d / "a" / "casual.json");  // a folder of that name is no policy
    struct Case {
        std::vector<fs::path> candidates;
        fs::path want;
    } cases[] = {
        {{d / "a", d / "b", d / "c"}, d / "b"},
        {{d / "c", d / "b"}, d / "c"},
        {{d / "x" / ".." / "c"}, d / "c"},
        {{d / "a", d / "missing"}, d / "a"},  // none holds it: the first, whose reader then names it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        // Paths compare element by element, so x/../c equals d/c only once normalised. Folder x is
        // never created, so that case cannot rely on x being there.
        EXPECT_EQ(FirstHolding(c.candidates, "casual.json"), c.want);
    }
}

TEST(InstallTreeTest, TheInstalledSimulatorUsesThePoliciesAndChartsInstalledBesideIt) {
    fs::path d = inkduel_test::BinaryDir() / "test-output" / "sim" / "install";
    fs::remove_all(d);
    // The shell opens install.log in this folder before cmake starts, so the folder must exist
    // first.
    fs::create_directories(d);
    fs::path prefix = d / "prefix";
    std::string install = "cmake --install " + inkduel_test::BinaryDir().string() + " --prefix " +
                          prefix.string() + " > " + (d / "install.log").string() + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadFile(d / "install.log");
    fs::path sim = prefix / "bin" / "inkduel-sim";
    fs::path share = prefix / "share" / "inkduel" / "sim";
    ASSERT_TRUE(fs::is_regular_file(sim));
    for (const char* policy : {"casual", "skilled", "spender"})
        EXPECT_TRUE(fs::is_regular_file(share / "policies" / (std::string(policy) + ".json"))) << policy;
    fs::path chart = share / "chart-lib" / "vega-lite" / "build" / "vega-lite.min.js";
    // Fatal, unlike the policy checks, because the marker is later appended to this very file.
    ASSERT_TRUE(fs::is_regular_file(chart)) << "run scripts/setup.sh for the chart library";
    EXPECT_TRUE(fs::is_regular_file(share / "chart-lib" / "vega-lite" / "LICENSE"));

    // Marked copies, so what the program read shows where it looked.
    std::string policy = ReadFile(share / "policies" / "casual.json");
    size_t name = policy.find("\"casual\"");
    ASSERT_NE(name, std::string::npos);
    // 8 is the length of "casual" with its two quotes (6 + 2). The file itself stays casual.json,
    // so it is still found by that name.
    policy.replace(name, 8, "\"installed casual\"");
    std::ofstream(share / "policies" / "casual.json", std::ios::binary) << policy;
    // The leading newline and the slashes make the marker a script comment on its own line.
    std::ofstream(chart, std::ios::app) << "\n// installed copy\n";

    // Unsets INKDUEL_CHART_LIBS so the result does not depend on the caller's environment.
    // std::system returns a wait status, not an exit code, so it is decoded here; an abnormal end
    // gives -1, which fails the checks for 0.
    auto runSim = [&](const std::string& args, const std::string& log) {
        std::string command =
            "env -u INKDUEL_CHART_LIBS " + sim.string() + " " + args + " > " + (d / log).string() + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(runSim("run --players 1 --stages 1 --no-progress --out " + (d / "run").string(), "run.log"), 0)
        << ReadFile(d / "run.log");
    EXPECT_NE(ReadFile(d / "run" / "run.json").find("\"installed casual\""), std::string::npos)
        << ReadFile(d / "run" / "run.json");
    EXPECT_GE(CountLines(ReadFile(d / "run" / "attempts.csv")), 2);
    // Needs the run folder made above. The library is expected in r-lib, named after r.html.
    ASSERT_EQ(runSim("report " + (d / "run").string() + " --out " + (d / "r.html").string(), "report.log"), 0)
        << ReadFile(d / "report.log");
    EXPECT_NE(ReadFile(d / "r-lib" / "vega-lite.min.js").find("// installed copy"), std::string::npos);
}

}  // namespace
