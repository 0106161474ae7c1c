// The program inside a network namespace with no interfaces reports itself off line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Reachability.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// The "network" value of every "ads" report of one headless run.
std::vector<std::string> AdsNetworkValues(const std::string& prefix, const fs::path& data) {
    std::string program = (inkduel_test::BinaryDir() / "apps/inkduel/inkduel").string();
    // The prefix is joined straight to the program's path, so it must end in a space or be empty.
    std::string command = prefix + program + " --headless --frames 240 --fixed-dt --seed 3 --data-dir " +
                          data.string() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> values;
    std::ifstream in(data / "analytics.jsonl");
    // The log holds one JSON object per line. Events other than "ads" are skipped, and a report
    // without a "network" parameter adds no value.
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event["name"] != "ads") continue;
        for (const auto& p : event["params"])
            if (p["name"] == "network") values.push_back(p["value"]);
    }
    return values;
}

TEST(OfflineRunTest, AdsReportsSayOffInAnEmptyNetworkNamespace) {
    // Tries the namespaces on a command that does nothing, so a machine that forbids them skips
    // the test, while a later failure counts against the program. With -r the caller is mapped to
    // root, which lets an ordinary user have the new network namespace of -n.
    if (std::system("unshare -rn true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "user and network namespaces are not available here";
    fs::path dir = fs::temp_directory_path() / ("inkduel-offline-" + std::to_string(::getpid()));
    fs::remove_all(dir);

    std::vector<std::string> offline = AdsNetworkValues("unshare -rn ", dir / "offline");
    // The loop below would pass on an empty list, so at least one report is required first.
    ASSERT_FALSE(offline.empty()) << "no ads report in the run";
    for (const std::string& v : offline) EXPECT_EQ(v, "off");

    // Outside the namespace the report says what this machine's routing table says.
    std::vector<std::string> here = AdsNetworkValues("", dir / "here");
    ASSERT_FALSE(here.empty());
    // The probe runs in the test's own process, which shares its network namespace with the
    // program just run.
    for (const std::string& v : here) EXPECT_EQ(v, engine::Reachability::NativeProbe() ? "on" : "off");
    fs::remove_all(dir);
}

}  // namespace
