// The home screen's options: volumes and vibration, kept across a restart.
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "game/objects/SoundManager.h"
#include "game/ui/SettingsPanel.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

namespace screentest {
namespace {

// Drives the options panel through its real buttons and reads the results from the live audio
// sources and the platform's vibration counter. Settings persist in a data folder named after the
// process id, so test processes running side by side do not share one. Restart swaps in a new
// engine over that same folder, so what is read afterwards must have been saved.
class SettingsPanelTest : public ScreenFixture {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("inkduel-settings-" + std::to_string(::getpid()));
    SettingsPanelTest() {
        std::filesystem::remove_all(dir);
        UseDataDir();
    }
    ~SettingsPanelTest() override { std::filesystem::remove_all(dir); }
    void UseDataDir() {
        engine::PlatformDesc desc;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        desc.dataDir = dir;
        engine->SetPlatform(std::make_unique<engine::Platform>(desc));
    }
    // A new process over the same data folder.
    void Restart() {
        // The old engine is gone before its successor is built; the two static flags outlive it,
        // so they are cleared by hand for start-up to run again.
        engine.reset();
        EventManager::IsInit = false;
        SceneInit::remoteConfigInit = false;
        engine = std::make_unique<engine::Engine>();
        UseDataDir();
        Boot();
    }
    float MusicVolume() { return SoundManager::Instance()->bgmSource->volume; }
    float EffectsVolume() { return SoundManager::Instance()->sfxSource[0]->volume; }
};

TEST_F(SettingsPanelTest, VolumesAndVibrationSurviveARestart) {
    Boot();
    EXPECT_FALSE(CanTap("OnTouchMusicDown"));  // closed until the button opens it
    Tap("OnTouchSettings");
    for (int i = 0; i < 3; ++i) Tap("OnTouchMusicDown");
    // Five ups leave the volume at 1.0, so the single down after them gives 0.9.
    for (int i = 0; i < 5; ++i) Tap("OnTouchEffectsUp");  // already at the top: stays 100 %
    Tap("OnTouchEffectsDown");
    Tap("OnTouchVibration");
    EXPECT_NEAR(MusicVolume(), 0.4f, 1e-5f);
    EXPECT_NEAR(EffectsVolume(), 0.9f, 1e-5f);
    int pops = engine->platform().vibrationCount;
    Game().SetVibrate();
    EXPECT_EQ(engine->platform().vibrationCount, pops);  // switched off

    Restart();
    EXPECT_NEAR(MusicVolume(), 0.4f, 1e-5f);
    EXPECT_NEAR(EffectsVolume(), 0.9f, 1e-5f);
    EXPECT_FALSE(SettingsPanel::IsVibrationOn());
    Tap("OnTouchSettings");
    Tap("OnTouchVibration");
    Game().SetVibrate();
    // Restart made a new platform, so its count starts again and exactly one pulse is expected.
    EXPECT_EQ(engine->platform().vibrationCount, 1);
}

TEST_F(SettingsPanelTest, OnlyOnTheHomeScreen) {
    Boot();
    EXPECT_TRUE(CanTap("OnTouchSettings"));
    Tap("OnTouchSettings");
    EXPECT_TRUE(CanTap("OnTouchSettingsClose"));
    // The panel is still open here, so both its opener and its close button must go.
    Game().DrawStart();  // the first stroke
    Frame();
    EXPECT_FALSE(CanTap("OnTouchSettings"));
    EXPECT_FALSE(CanTap("OnTouchSettingsClose"));
}

}  // namespace
}  // namespace screentest
