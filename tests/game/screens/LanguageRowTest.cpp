// The options' language row: a tap moves to the next language by its own name, every label already
// built says its text again in it (hidden ones and the floating texts made later too), the choice is
// kept in the settings and a launch over the same data folder starts in it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "game/data/Strings.h"
#include "game/objects/Generators.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/TextKey.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

namespace screentest {
namespace {

class LanguageRowTest : public ScreenFixture {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("inkduel-language-" + std::to_string(::getpid()));
    LanguageRowTest() {
        std::filesystem::remove_all(dir);
        UseDataDir();
    }
    ~LanguageRowTest() override {
        strings::Reset();
        std::filesystem::remove_all(dir);
    }
    void UseDataDir() {
        engine::PlatformDesc desc;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        desc.dataDir = dir;
        engine->SetPlatform(std::make_unique<engine::Platform>(desc));
    }
    std::string Says(const std::string& path) { return WidgetText(path).value_or("(none)"); }
    // Every keyed label of the canvas, hidden ones too, shows its key's text now.
    void ExpectEveryKeyedLabelSaid() {
        engine::GameObject* top = &Main().gameObject();
        while (top->transform().parent()) top = top->transform().parent();
        int keyed = 0;
        for (TextKey* k : top->GetComponentsInChildren<TextKey>(true)) {
            auto* label = k->gameObject().GetComponent<engine::Text>();
            ASSERT_NE(label, nullptr) << k->key;
            EXPECT_EQ(label->text, strings::Text(k->key)) << k->key << " in " << strings::Current();
            ++keyed;
        }
        EXPECT_GT(keyed, 0);
    }
};

TEST_F(LanguageRowTest, ATapSaysEveryScreenInTheNextLanguageAndALaunchKeepsIt) {
    strings::ChooseAtStart("en");
    Boot();
    Tap("OnTouchSettings");
    EXPECT_EQ(Says("MAIN/settings/settingsPanel/language/languageText"), "English");
    EXPECT_EQ(Says("MAIN/TOP/textStage"), "LEVEL 1");

    Tap("OnTouchLanguage");
    EXPECT_EQ(strings::Current(), "es");
    EXPECT_EQ(Says("MAIN/settings/settingsPanel/language/languageText"), "Español");
    EXPECT_EQ(Says("MAIN/settings/settingsPanel/title"), "OPCIONES");
    EXPECT_EQ(Says("MAIN/TOP/textStage"), "NIVEL 1") << "a text the popup wrote itself";
    EXPECT_EQ(Says("MAIN/settings/settingsPanel/vibration/vibrationText"), "VIBRACIÓN: SÍ");
    EXPECT_EQ(engine::Settings().GetString(strings::kSettingsKey), "es");
    ExpectEveryKeyedLabelSaid();
    // A floating text made from a template built in English says Spanish.
    engine::GameObject* up =
        UtilityGenerator::Instance()->CreateUtility(E_UTILITY_TYPE::UPGRADE_ATK, &Main().gameObject());
    ASSERT_NE(up, nullptr);
    Main().CreateEffectText(E_UTILITY_TYPE::UPGRADE_ATK, {0, 0, 0});
    bool found = false;
    for (engine::Text* t : Main().gameObject().GetComponentsInChildren<engine::Text>(true))
        if (t->gameObject().name.rfind("UpgradeAtkText", 0) == 0 && t != up->GetComponent<engine::Text>()) {
            EXPECT_EQ(t->text, "ATAQUE +");
            found = true;
        }
    EXPECT_TRUE(found);

    // Round the table and back: the last language wraps to English.
    for (size_t i = 1; i < strings::Available().size(); ++i) Tap("OnTouchLanguage");
    EXPECT_EQ(strings::Current(), "en");
    EXPECT_EQ(Says("MAIN/settings/settingsPanel/title"), "OPTIONS");
    ExpectEveryKeyedLabelSaid();
    Tap("OnTouchLanguage");
    Tap("OnTouchLanguage");  // Brazilian Portuguese
    Tap("OnTouchSettingsClose");

    // A new process over the same data folder, the system asking for German.
    engine.reset();
    strings::Reset();
    EventManager::IsInit = false;
    SceneInit::remoteConfigInit = false;
    engine = std::make_unique<engine::Engine>();
    UseDataDir();
    const char* was = std::getenv("LC_ALL");
    std::string before = was ? was : "";
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    strings::ChooseAtStart("");
    if (was)
        ::setenv("LC_ALL", before.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    Boot();
    EXPECT_EQ(strings::Current(), "pt-BR") << "the player's choice beats the system's";
    EXPECT_EQ(Says("MAIN/TOP/textStage"), "FASE 1");
}

}  // namespace
}  // namespace screentest
