// A seeded, scripted run plays the same in every language: the same game state, profile and analytics
// byte for byte, and the same widgets but for their texts. And --lang takes only a language code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "apps/inkduel/App.h"
#include "apps/inkduel/Options.h"
#include "engine/platform/Files.h"
#include "tests/support/DuelScript.h"
#include "tests/support/FreshLaunch.h"

namespace fs = std::filesystem;

namespace {

// Plays one fixed script under different languages and compares what comes out. The constructor
// writes the script once; Run then launches the program in an emptied data folder and returns the
// final state as JSON and the analytics log as raw text. Seed, frame step, start time and frame
// count are the same for each launch, so a difference between two outcomes comes from the
// language.
class LanguageRunTest : public ::testing::Test {
protected:
    // The process id in the name keeps two test programs running at the same time out of each
    // other's folder.
    fs::path dir = fs::temp_directory_path() / ("inkduel-language-run-" + std::to_string(::getpid()));
    LanguageRunTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Draws from the weapon base through its props, opens and closes the options, then duels.
        std::ofstream(dir / "duel.jsonl") << "{\"frame\":20,\"tap\":\"OnTouchSettings\"}\n"
                                             "{\"frame\":24,\"tap\":\"OnTouchSettingsClose\"}\n"
                                          << inkduel_test::StrokeAndFightLines();
    }
    ~LanguageRunTest() override { fs::remove_all(dir); }

    struct Outcome {
        nlohmann::json dump;
        std::string analytics;
    };
    Outcome Run(const std::string& language) {
        fs::path data = dir / "data";
        fs::remove_all(data);
        // The dump lies outside the data folder, so it has to go separately; otherwise a launch
        // that wrote none would be judged by the previous language's dump.
        fs::remove(dir / "end.json");
        inkduel_test::ResetLaunchStatics();
        std::vector<std::string> args = {"--headless",   "--fixed-dt",
                                         "--seed",       "11",
                                         "--data-dir",   data.string(),
                                         "--start-time", "2026-01-01T00:00:00Z",
                                         "--frames",     "240",
                                         "--dump-state", (dir / "end.json").string(),
                                         "--script",     (dir / "duel.jsonl").string(),
                                         "--lang",       language};
        EXPECT_EQ(RunApp(args), 0) << language;
        // A dump that cannot be read becomes an empty object, so the parse does not throw and the
        // comparisons in the test fail instead.
        std::string dump = engine::Files::ReadText(dir / "end.json").value_or("{}");
        return {nlohmann::json::parse(dump), engine::Files::ReadText(data / "analytics.jsonl").value_or("")};
    }
    // The dump with every widget's text taken out.
    static nlohmann::json WithoutTexts(nlohmann::json dump) {
        // The dump came in by value, so the caller's copy keeps its texts for the later check that
        // they differ.
        for (auto& w : dump["widgets"]) w.erase("text");
        return dump;
    }
};

TEST_F(LanguageRunTest, EveryLanguagePlaysTheEnglishRunButForItsTexts) {
    Outcome english = Run("en");
    // Two runs that never reached the duel, or logged nothing, would also be equal, so the English
    // run must first prove that it did both.
    ASSERT_EQ(english.dump["gameState"], "BATTLE");
    ASSERT_FALSE(english.analytics.empty());
    for (const char* language : {"es", "pt-BR", "fr", "de", "it", "ru", "tr", "id", "ja", "ko", "zh-CN"}) {
        Outcome run = Run(language);
        EXPECT_EQ(run.analytics, english.analytics) << language;
        EXPECT_EQ(run.dump["profile"], english.dump["profile"]) << language;
        EXPECT_EQ(WithoutTexts(run.dump), WithoutTexts(english.dump)) << language;
        EXPECT_NE(run.dump["widgets"], english.dump["widgets"]) << language << ": the texts did not change";
    }
}

TEST(LanguageOption, TakesALanguageCodeAndRefusesAnythingElse) {
    EXPECT_EQ(ParseOptions({"--lang", "pt-BR"}).options.lang, "pt-BR");
    // An empty value, path characters, a space and a code of 25 characters.
    for (const char* bad : {"", "../de", "de DE", "a-very-long-language-code"})
        EXPECT_NE(ParseOptions({"--lang", bad}).error, "") << bad;
    EXPECT_NE(ParseOptions({"--lang"}).error, "");
}

}  // namespace
