// Every seed and every input a fuzzer once crashed on goes through its entry in the normal suite, so a
// fault found by fuzzing stays fixed under any compiler.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(std::string_view target) {
    const fs::path here = fs::path(INKDUEL_SOURCE_DIR) / "tests" / "fuzz";
    std::vector<fs::path> folders = {here / "seeds" / target, here / "regressions" / target};
    // The shipped tables are seeds of the reader and the loader.
    if (target == "csv" || target == "tables") folders.push_back(fuzz::ShippedTables());
    std::vector<fs::path> files;
    for (const fs::path& folder : folders) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename() != "README.md")
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplayTest : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplayTest, SeedsAndKeptCrashInputsPass) {
    std::vector<fs::path> files = InputsOf(GetParam().name);
    ASSERT_FALSE(files.empty()) << "no seeds for " << GetParam().name;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        std::string bytes = s.str();
        // A broken invariant aborts the program, naming the input above.
        GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Parsers, FuzzReplayTest, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
