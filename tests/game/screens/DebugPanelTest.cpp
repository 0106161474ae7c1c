// The testers' panel: present only with the switch; each action rewrites the profile and reloads.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Files.h"
#include "game/data/CSVReader.h"
#include "game/data/TableCache.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

using namespace screentest;

namespace {

// Drives the debug panel through the real screens and checks what each of its actions leaves in
// the profile, the top-band texts, the loaded stage and the table cache. A test turns the static
// switch on, boots, opens the panel, taps an action and lets frames run so the scene reloads. The
// reload closes the panel, so a test taps OnTouchDebug again before its next action. One helper
// reads stage tables directly, giving the table-switch test expected values that do not pass
// through the cache it measures.
class DebugPanelTest : public ScreenFixture {
protected:
    void BootWithPanel() {
        // Must be set before Boot(), because the panel's button is built with the scene.
        PopupDebug::enabled = true;
        Boot();
        Tap("OnTouchDebug");
    }
    void TypeStage(const std::string& text) {
        engine::InputField* field = Ui().FindInputField("stageInput");
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(field, nullptr);
        field->SubmitText(text);
        Frame();
        Frame();
    }
};

TEST_F(DebugPanelTest, AbsentWithoutTheSwitch) {
    // Relies on the static switch being off when the test starts.
    Boot();
    EXPECT_FALSE(CanTap("OnTouchDebug"));
    EXPECT_FALSE(CanTap("OnTouchCoin"));
}

TEST_F(DebugPanelTest, TheConfigurationKeyAlsoBuildsIt) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("inkduel-debug-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // platform is created.
    std::ofstream(dir / "config.json") << R"({"debug_panel": true})";
    engine::PlatformDesc desc;
    desc.contentDir = inkduel_test::BinaryDir() / "content";
    desc.dataDir = dir;
    engine->SetPlatform(std::make_unique<engine::Platform>(desc));
    Boot();
    EXPECT_TRUE(CanTap("OnTouchDebug"));
    // The engine goes first, so nothing still uses the data directory when it is deleted.
    engine.reset();
    fs::remove_all(dir);
}

TEST_F(DebugPanelTest, StageJumpAcceptsWholeNumbersOnly) {
    BootWithPanel();
    struct Case {
        const char* text;
        int stage;
    };
    // A stage below 1 is stage 1 everywhere: the profile, the screen, the stage set up.
    for (Case c : {Case{"12", 12}, Case{"", 12}, Case{"abc", 12}, Case{"2.5", 12}, Case{"0", 1},
                   Case{"-3", 1}, Case{"7", 7}}) {
        // Cases run in order on one profile: refused text keeps the stage before it, so "abc" and
        // "2.5" still expect the 12 set by the first case.
        SCOPED_TRACE(c.text);
        if (!Ui().FindInputField("stageInput")) Tap("OnTouchDebug");
        // Without this the count could be 0 with no reload, and the check after the jump would
        // prove nothing.
        Game().CountDrawReset();  // a fresh scene starts from 0
        TypeStage(c.text);
        EXPECT_EQ(Game().DrawResetCount(), 0);  // reloads in every case
        EXPECT_EQ(Profile().CurrentStage(), c.stage);
        EXPECT_EQ(WidgetText("MAIN/TOP/textStage"), "LEVEL " + std::to_string(c.stage));
        ASSERT_NE(Game().stageData(), nullptr);
        EXPECT_EQ(Game().stageData()->no, c.stage);
    }
    EXPECT_EQ(Game().stageData()->no, 7);
    EXPECT_EQ(WidgetText("MAIN/TOP/textStage"), "LEVEL 7");
}

TEST_F(DebugPanelTest, StageJumpTakesASignAndSurroundingSpaceWithinThe32BitRange) {
    BootWithPanel();
    struct Case {
        const char* text;
        int stage;
    };
    // Order matters here too: 2147483648 is one past the largest 32-bit int, so it is refused and
    // the 8 from the case before stays. " -2 " is a valid number and becomes stage 1.
    for (Case c :
         {Case{"+5", 5}, Case{" 6", 6}, Case{"4 ", 4}, Case{" \t+8\t", 8}, Case{"2147483648", 8},
          Case{"+-3", 8}, Case{"5 5", 8}, Case{"+", 8}, Case{" ", 8}, Case{" -2 ", 1}, Case{"+9", 9}}) {
        SCOPED_TRACE(c.text);
        if (!Ui().FindInputField("stageInput")) Tap("OnTouchDebug");
        TypeStage(c.text);
        EXPECT_EQ(Profile().CurrentStage(), c.stage);
    }
    EXPECT_EQ(Game().stageData()->no, 9);
}

TEST_F(DebugPanelTest, CoinsFeverSketchesAndTableChoice) {
    BootWithPanel();
    Tap("OnTouchCoin");
    Frame();
    EXPECT_EQ(Profile().Coin(), 10000);
    EXPECT_EQ(WidgetText("MAIN/TOP/coinBG/textCoin"), "10000");
    Tap("OnTouchDebug");
    Tap("OnTouchFever");
    Frame();
    EXPECT_EQ(Profile().Fever(), 3);
    Tap("OnTouchDebug");
    Tap("OnTouchSketch");
    Frame();
    std::vector<int> owned = Profile().userData().haveSketch;
    // unique() drops only neighbouring repeats, hence the sort; the size then counts distinct
    // sketches even if one is owned twice.
    std::sort(owned.begin(), owned.end());
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    EXPECT_EQ(owned.size(), static_cast<size_t>(E_SKETCH_TYPE::MAX));
    Tap("OnTouchDebug");
    Tap("OnTouchABTestB");
    Frame();
    EXPECT_EQ(DataManager::Instance()->tables().stageFileName, "table_stageB");
    Tap("OnTouchDebug");
    Tap("OnTouchSaveDelete");
    Frame();
    EXPECT_EQ(Profile().Coin(), 0);  // the reloaded scene starts a new profile
    EXPECT_EQ(Profile().CurrentStage(), 1);
}

// The hit points the stage table `name` gives stage 2, read from the file the game reads.
int StageTwoHp(engine::Engine& engine, const std::string& name) {
    engine::Files::ReadResult read = engine.platform().ReadTextResource("Table/" + name);
    EXPECT_EQ(read.status, engine::Files::ReadStatus::Ok) << name;
    for (const CSVReader::Row& row : CSVReader::Parse(read.text)) {
        const CSVReader::Value* no = row.Find("stageNo");
        const CSVReader::Value* hp = row.Find("enemyHpValue");
        // Rows lacking either column are skipped.
        if (no && hp && std::get<int32_t>(*no) == 2) return std::get<int32_t>(*hp);
    }
    ADD_FAILURE() << name << " has no stage 2";
    // If both tables lacked stage 2, both results would be -1 and the caller's ASSERT_NE would
    // stop the test.
    return -1;
}

TEST_F(DebugPanelTest, TheTableSwitchHoldsAtTheNextLoadWhileAnUnchangedReloadParsesNothing) {
    const int hpA = StageTwoHp(*engine, "table_stageA"), hpB = StageTwoHp(*engine, "table_stageB");
    ASSERT_NE(hpA, hpB) << "the two stage tables must tell themselves apart";
    PopupDebug::enabled = true;
    // Registers the content itself instead of calling Boot(), to keep hold of the templates whose
    // table cache counts the parses.
    std::shared_ptr<content::GameTemplates> templates = content::RegisterContent(*engine);
    StartScenes();
    const TableCache& tables = *templates->tables();
    // Later counts are compared with this baseline, so the test does not depend on how many tables
    // a boot parses.
    const int booted = tables.parseCount();
    EXPECT_GT(booted, 0);
    auto inEffect = [&](const char* file, int hp) {
        EXPECT_EQ(DataManager::Instance()->tables().stageFileName, file);
        ASSERT_NE(DataManager::Instance()->GetStageData(2), nullptr);
        EXPECT_EQ(DataManager::Instance()->GetStageData(2)->enemyHp, hp);
    };

    Reload();
    EXPECT_EQ(tables.parseCount(), booted) << "a reload with nothing switched parses again";
    inEffect("table_stageA", hpA);

    Tap("OnTouchDebug");
    Tap("OnTouchABTestB");
    Frame();
    EXPECT_EQ(tables.parseCount(), booted + 1) << "only the newly chosen stage table is parsed";
    inEffect("table_stageB", hpB);
    Reload();
    EXPECT_EQ(tables.parseCount(), booted + 1);
    inEffect("table_stageB", hpB);

    // Back to the first table: kept from the boot, it takes effect without a parse.
    Tap("OnTouchDebug");
    Tap("OnTouchABTestA");
    Frame();
    EXPECT_EQ(tables.parseCount(), booted + 1);
    inEffect("table_stageA", hpA);
}

TEST_F(DebugPanelTest, UpgradeResetZeroesEveryKind) {
    BootWithPanel();
    // Starts all four kinds at 3, so a 0 afterwards can only come from the reset.
    for (int k = 0; k < 4; ++k) Profile().SetUpgradeLevel(static_cast<E_UPGRADE_TYPE>(k), 3);
    Tap("OnTouchUpgradeInit");
    Frame();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Profile().GetUpgradeLevel(static_cast<E_UPGRADE_TYPE>(k)), 0);
}

}  // namespace
