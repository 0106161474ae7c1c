// config.json of the wrong type or out of range, and a settings store that cannot be read or written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "game/services/LocalAdService.h"

namespace {

namespace fs = std::filesystem;

// Feeds damaged or out-of-range JSON to the platform's configuration and to the settings store,
// and checks both the value that comes back and what is logged. Each test has its own temporary
// directory, writes its files there first and only then opens the platform or store on it. A log
// sink collects the lines, so a test can tell one warning from two or from none.
class ConfigFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side, and tests of one run, out of
        // each other's files.
        dir_ = fs::temp_directory_path() / ("inkduel-config-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier run with the same process id would bring its old files
        // along.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        engine::Log::SetSink(nullptr);
        fs::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    int Lines(const std::string& part) const {
        int n = 0;
        // Counts the lines that contain the text, not how often it occurs: the comparison adds 1
        // or 0 for each line.
        for (const auto& l : logged_) n += l.find(part) != std::string::npos;
        return n;
    }
    std::unique_ptr<engine::Platform> Open() {
        engine::PlatformDesc desc;
        desc.dataDir = dir_;
        return std::make_unique<engine::Platform>(desc);
    }

    fs::path dir_;
    std::vector<std::string> logged_;
};

// One faulty entry for config.json and what its warning has to contain.
struct BadValue {
    const char* json;
    const char* key;
    const char* shown;  // what the warning says the default is
};

TEST_F(ConfigFilesTest, EveryBadValueWarnsOnceNamingTheKeyAndTheDefault) {
    // The entries go wrong in different ways: far too large, negative, a rate above 1, just over a
    // limit, and text where a number belongs.
    const BadValue cases[] = {
        {R"("ads_init_delay": 1e300)", "ads_init_delay", "default 1"},
        {R"("ads_load_delay": -4)", "ads_load_delay", "default 2"},
        {R"("ads_fill_rate": 1.5)", "ads_fill_rate", "default 1"},
        {R"("ads_interstitial_countdown": 3601)", "ads_interstitial_countdown", "default 3"},
        {R"("ads_rewarded_countdown": "five")", "ads_rewarded_countdown", "default 5"},
    };
    std::string json = "{";
    // The text is longer than the opening brace only from the second entry on, so the first gets
    // no comma before it.
    for (const BadValue& c : cases) json += std::string(json.size() > 1 ? "," : "") + c.json;
    Write("config.json", json + "}");
    auto platform = Open();
    LocalAdSettings ads = LocalAdSettings::FromConfig(*platform);
    // A default-constructed object supplies the expected values, so the checks follow the defaults
    // if they change. The numbers in the warning texts above do not.
    LocalAdSettings defaults;
    EXPECT_EQ(ads.initDelay, defaults.initDelay);
    EXPECT_EQ(ads.loadDelay, defaults.loadDelay);
    EXPECT_EQ(ads.fillRate, defaults.fillRate);
    EXPECT_EQ(ads.interstitialCountdown, defaults.interstitialCountdown);
    EXPECT_EQ(ads.rewardedCountdown, defaults.rewardedCountdown);
    // A second read of the same configuration adds no line.
    LocalAdSettings::FromConfig(*platform);
    for (const BadValue& c : cases) {
        // Counted after both reads of the same platform: a warning repeated by the second read
        // would make this 2.
        EXPECT_EQ(Lines(c.key), 1) << c.key;
        for (const auto& l : logged_)
            if (l.find(c.key) != std::string::npos) {
                EXPECT_NE(l.find(c.shown), std::string::npos) << l;
            }
    }
}

TEST_F(ConfigFilesTest, ValuesInsideTheirRangeAreUsedSilently) {
    // 0 and 3600 lie on the edge and are still accepted, while the test above has 3601 refused for
    // another key.
    Write("config.json", R"({"ads_init_delay": 0, "ads_load_delay": 3600, "ads_fill_rate": 0.25})");
    LocalAdSettings ads = LocalAdSettings::FromConfig(*Open());
    EXPECT_EQ(ads.initDelay, 0.f);
    EXPECT_EQ(ads.loadDelay, 3600.f);
    EXPECT_EQ(ads.fillRate, 0.25f);
    EXPECT_TRUE(logged_.empty());
}

TEST_F(ConfigFilesTest, WrongTypesOfTextAndSwitchWarnAndKeepTheDefault) {
    ::unsetenv("INKDUEL_SAVE_KEY");
    ::unsetenv("INKDUEL_DEBUG_PANEL");
    // The environment variables are cleared first because the calls below name them as another
    // source. A value set there could answer in place of the file.
    Write("config.json", R"({"save_key": 12345, "debug_panel": "yes"})");
    auto platform = Open();
    EXPECT_EQ(platform->ConfigString("save_key", "INKDUEL_SAVE_KEY", "built-in"), "built-in");
    EXPECT_FALSE(platform->ConfigBool("debug_panel", "INKDUEL_DEBUG_PANEL", false));
    // Asked a second time so that the count below also shows that the warning is not repeated.
    EXPECT_EQ(platform->ConfigString("save_key", "INKDUEL_SAVE_KEY", "built-in"), "built-in");
    EXPECT_EQ(Lines("save_key"), 1);
    EXPECT_EQ(Lines("debug_panel"), 1);
    // The switch's default may be named in the warning, unlike the default of the key.
    EXPECT_EQ(Lines("default false"), 1);
    // The default of the key text is itself a key and stays out of the log.
    EXPECT_EQ(Lines("built-in"), 0);
}

TEST_F(ConfigFilesTest, SettingsThatCannotBeReadAreNeverWrittenOver) {
    // A settings path that exists but is no readable file, whoever runs the test.
    fs::create_directories(dir_ / "settings.json" / "keep");
    // A directory stands where the file should be, and the folder inside it would be lost if the
    // store replaced it.
    engine::SettingsStore store(dir_ / "settings.json");
    store.SetFloat("volumeBGM", 0.2f);
    EXPECT_TRUE(fs::is_directory(dir_ / "settings.json" / "keep"));
    // No temporary file either, so not even the first step of a save was left behind.
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
    EXPECT_EQ(Lines("cannot be read"), 1);
    EXPECT_EQ(store.GetFloat("volumeBGM"), 0.2f);  // the run goes on with the value in memory
}

TEST_F(ConfigFilesTest, NumbersTheTypeCannotHoldReadAsTheFallback) {
    Write("settings.json", R"({"big": 1e300, "huge": 99999999999, "fine": 0.5, "count": 3})");
    engine::SettingsStore store(dir_ / "settings.json");
    // 1e300 is beyond the largest float, about 3.4e38, so the caller's fallback is returned
    // instead of infinity.
    EXPECT_EQ(store.GetFloat("big", 0.7f), 0.7f);
    // 99999999999 does not fit a 32-bit int, which ends at 2147483647. The fallback comes back,
    // not a cut-off number.
    EXPECT_EQ(store.GetInt("huge", 4), 4);
    // 0.5 has an exact float form, so comparing for equality is sound here.
    EXPECT_EQ(store.GetFloat("fine", 0.7f), 0.5f);
    EXPECT_EQ(store.GetInt("count", 4), 3);
}

}  // namespace
