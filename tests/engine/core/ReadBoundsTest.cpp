// Outside input is read within bounds: the nesting of JSON text and the kind and size of a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/JsonBounds.h"
#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;

struct NestingCase {
    std::string text;
    int maxDepth;
    bool within;
};

TEST(JsonNesting, CountsOnlyBracketsOutsideStrings) {
    const NestingCase cases[] = {
        {"{}", 1, true},
        {"[[]]", 1, false},
        {std::string(64, '[') + std::string(64, ']'), 64, true},
        {std::string(65, '[') + std::string(65, ']'), 64, false},
        {"{\"a\":\"[[[[[[\"}", 1, true},        // brackets inside a string
        {"{\"a\\\"[[[\":1}", 1, true},          // an escaped quote does not end the string
        {"{\"a\\\\\":[[1]]}", 2, false},        // an escaped backslash does
        {std::string(100000, '['), 64, false},  // unbalanced, still refused early
        {"]]]]{}", 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::JsonNestingWithin(c.text, c.maxDepth), c.within) << c.text.substr(0, 40);
    EXPECT_TRUE(
        engine::ParseBoundedJson<nlohmann::json>(std::string(65, '[') + std::string(65, ']')).is_discarded());
    EXPECT_EQ(engine::ParseBoundedJson<nlohmann::json>("{\"a\":[1]}")["a"][0], 1);
}

class FilesReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("inkduel-read-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(FilesReadTest, OnlyARegularFileWithinItsSizeIsRead) {
    std::ofstream(dir_ / "small") << "12345";
    auto ok = engine::Files::Read(dir_ / "small", 5);
    EXPECT_EQ(ok.status, engine::Files::ReadStatus::Ok);
    EXPECT_EQ(ok.text, "12345");
    auto big = engine::Files::Read(dir_ / "small", 4);
    EXPECT_EQ(big.status, engine::Files::ReadStatus::TooLarge);
    EXPECT_TRUE(big.text.empty());
    EXPECT_EQ(engine::Files::Read(dir_ / "none").status, engine::Files::ReadStatus::Missing);
#ifndef __EMSCRIPTEN__  // the page's in-memory file system makes no real FIFOs, and nothing outside can
    // A FIFO without a writer would block a plain open for good.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
    auto fifo = engine::Files::Read(dir_ / "fifo");
    EXPECT_EQ(fifo.status, engine::Files::ReadStatus::Unreadable);
    EXPECT_EQ(fifo.error, "not a regular file");
#endif
    fs::create_directories(dir_ / "folder");
    EXPECT_EQ(engine::Files::Read(dir_ / "folder").status, engine::Files::ReadStatus::Unreadable);
    EXPECT_EQ(engine::Files::Read("/dev/zero").status, engine::Files::ReadStatus::Unreadable);
}

TEST(LogQuote, CutsLongTextAndSaysItsLength) {
    EXPECT_EQ(engine::Log::Quote("abc"), "\"abc\"");
    std::string quoted = engine::Log::Quote(std::string(10'000'000, 'T'));
    EXPECT_LT(quoted.size(), 120u);
    EXPECT_NE(quoted.find("(10000000 bytes)"), std::string::npos);
}

}  // namespace
