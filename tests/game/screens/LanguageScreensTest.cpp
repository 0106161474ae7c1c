// Every screen in every language: the pictures land in build/test-output/gallery/<W>x<H>/<language>/, and
// on each screen every label shows a text of the current language's column of the string table (numbers,
// marks and the names the data tables give aside) that fits its box: the font's measure of each line
// against the label's rectangle, words wrapped at spaces as the renderer wraps them (and between
// characters in Japanese and Chinese). The texts the popups write at run time are tried in their labels
// with their longest values. The debug panel is a developer's tool and stays in English.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CSVReader.h"
#include "game/data/Strings.h"
#include "game/ui/SettingsPanel.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

using namespace screentest;

namespace {

namespace fs = std::filesystem;

struct LanguageSize {
    const char* language;
    int width, height;
};

// UTF-8 code points, for breaking Japanese and Chinese between characters.
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool HasLetter(const std::string& s) {
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

class LanguageScreensTest : public ScreenFixture, public ::testing::WithParamInterface<LanguageSize> {
protected:
    fs::path out;
    std::string language;
    std::vector<std::regex> allowed;   // the current language's texts, numbers as placeholders
    std::set<std::string> tableNames;  // names and descriptions the data tables give

    void SetUp() override {
        const LanguageSize p = GetParam();
        language = p.language;
        ASSERT_TRUE(strings::Set(language));  // before the screens and templates are built
        engine->platform().SetScreenSize(p.width, p.height);
        out = inkduel_test::BinaryDir() / "test-output" / "gallery" /
              (std::to_string(p.width) + "x" + std::to_string(p.height)) / language;
        fs::create_directories(out);
        BootOnGpu(p.width, p.height);
        if (IsSkipped()) return;
        const StringTable& table = strings::Table();
        static const std::regex special(R"([.^$|()\[\]{}*+?\\])"), placeholder(R"(\\\{[0-9]+\\\})");
        for (const std::string& key : table.keys()) {
            std::string pattern = std::regex_replace(strings::Text(key), special, "\\$&");
            allowed.emplace_back(std::regex_replace(pattern, placeholder, "-?[0-9]+"));
        }
        const std::pair<const char*, const char*> names[] = {{"Table/table_sketchData", "name"},
                                                             {"Table/table_skinItem", "description"},
                                                             {"Table/table_enemyWeapon", "name"}};
        for (const auto& [file, column] : names)
            for (const CSVReader::Row& row : CSVReader::Read(file).value_or(std::vector<CSVReader::Row>{}))
                if (const auto* v = row.Find(column))
                    if (const auto* s = std::get_if<std::string>(v)) tableNames.insert(*s);
        ASSERT_FALSE(tableNames.empty());
    }
    void TearDown() override { strings::Reset(); }

    float Scale() { return Game().GetCamera(E_CAMERA_TYPE::GAME)->pixelRect().height / 1280.f; }
    engine::GameObject& Canvas() {
        engine::GameObject* top = &Main().gameObject();
        while (top->transform().parent()) top = top->transform().parent();
        return *top;
    }
    static std::string PathOf(const engine::GameObject& o) {
        std::string path = o.name;
        for (const engine::GameObject* p = o.transform().parent(); p; p = p->transform().parent())
            path = p->name + "/" + path;
        return path;
    }
    static bool InDebugPanel(const engine::GameObject& o) {
        for (const engine::GameObject* p = &o; p; p = p->transform().parent())
            if (p->name == "DEBUG") return true;
        return false;
    }

    // The lines the renderer makes of `text` in a box `width` pixels wide.
    std::vector<std::string> Lines(const engine::Font& font, const std::string& text, float px, float width) {
        bool betweenCharacters = language == "ja" || language == "zh-CN";
        struct Piece {
            std::string text;
            bool afterSpace;
        };
        std::vector<Piece> pieces;
        size_t at = 0;
        while (at <= text.size()) {
            size_t space = text.find(' ', at);
            std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
            if (betweenCharacters && font.Measure(word, px).x > width) {
                bool first = true;
                for (const std::string& c : CodePoints(word)) {
                    pieces.push_back({c, first});
                    first = false;
                }
            } else {
                pieces.push_back({word, true});
            }
            if (space == std::string::npos) break;
            at = space + 1;
        }
        std::vector<std::string> lines;
        std::string line;
        for (const Piece& p : pieces) {
            std::string trial = line.empty() ? p.text : line + (p.afterSpace ? " " : "") + p.text;
            if (!line.empty() && font.Measure(trial, px).x > width) {
                lines.push_back(line);
                line = p.text;
            } else {
                line = trial;
            }
        }
        lines.push_back(line);
        return lines;
    }

    // `text` laid out in the label's box: no line wider than it, no more lines than its height holds.
    void ExpectFits(const engine::Text& label, const std::string& text, const std::string& where) {
        const engine::Font* font = engine::RenderModule::Find()->font();
        ASSERT_NE(font, nullptr);
        engine::Rect box = label.rectOnScreen();
        float px = label.fontSize * Scale(), slack = 0.5f;
        std::vector<std::string> lines = Lines(*font, text, px, box.width);
        float widest = 0;
        for (const std::string& l : lines) widest = std::max(widest, font->Measure(l, px).x);
        float tall = font->LineHeight(px) * static_cast<float>(lines.size());
        EXPECT_TRUE(widest <= box.width + slack && tall <= box.height + slack)
            << where << " '" << text << "' (" << language << ", " << label.fontSize << " px) takes "
            << widest / Scale() << " x " << tall / Scale() << " of its " << box.width / Scale() << " x "
            << box.height / Scale();
    }

    bool FromTheTable(const std::string& text) {
        if (!HasLetter(text) || tableNames.count(text)) return true;
        return std::any_of(allowed.begin(), allowed.end(),
                           [&](const std::regex& r) { return std::regex_match(text, r); });
    }

    // The screen as it stands: a picture, then every label of the canvas (hidden ones too: they show
    // later with the texts they have now).
    void Look(const std::string& name) {
        Frame();
        EXPECT_TRUE(backend->SaveScreenshot(out / (name + ".png"))) << name;
        int labels = 0;
        for (engine::Text* t : Canvas().GetComponentsInChildren<engine::Text>(true)) {
            if (t->text.empty() || InDebugPanel(t->gameObject()) || t->gameObject().IsDestroyPending())
                continue;
            std::string where = name + ": " + PathOf(t->gameObject());
            EXPECT_TRUE(FromTheTable(t->text))
                << where << " shows '" << t->text << "', not a " << language << " text of the string table";
            ExpectFits(*t, t->text, where);
            ++labels;
        }
        EXPECT_GT(labels, 0) << name << ": no label found";
    }

    // A text the screen writes later, set the way the popups set it, measured, and put back.
    void Try(const ui::TextRef& label, const std::string& text, const std::string& what) {
        ASSERT_TRUE(label) << what;
        std::string before = label->text;
        ui::SetText(label, text);
        ExpectFits(*label, text, what);
        ui::SetText(label, before);
    }
};

TEST_P(LanguageScreensTest, EveryScreenShowsTheLanguagesTextsInsideTheirBoxes) {
    Look("home");
    // What the home screen writes as play goes on, at its longest.
    for (const auto& l : Main().textTitle) ASSERT_TRUE(l);
    const char* titles[] = {"main.upgradeAtk", "main.upgradeInk", "main.upgradeHp", "main.upgradeOffline"};
    for (size_t i = 0; i < Main().textTitle.size(); ++i)
        Try(Main().textTitle[i], strings::Text(titles[i]), titles[i]);
    for (const auto& l : Main().textShopLv) Try(l, strings::Text("main.upgradeLevel", 99), "upgrade level");
    Try(Main().textStage, strings::Text("common.level", 999), "home level");
    Try(Main().textStage, strings::Text("main.bonus"), "home bonus");
    Try(InGame().textStage, strings::Text("common.level", 999), "battle level");
    for (const char* title : {"ingame.newWeapon", "ingame.newAccessory"})
        Try(InGame().textNewWeaponTitle, strings::Text(title), title);
    for (const char* item : {"ingame.sword", "ingame.spear", "ingame.fireStone", "ingame.thunderStone"})
        Try(InGame().textNewWeaponName, strings::Text(item), item);

    Tap("OnTouchSettings");
    Seconds(0.3f);
    Look("options");
    auto* settings = engine->FindObjectOfType<SettingsPanel>();
    ASSERT_NE(settings, nullptr);
    for (const char* key : {"options.vibrationOn", "options.vibrationOff"})
        Try(settings->textVibration, strings::Text(key), key);
    for (const std::string& code : strings::Available())
        Try(settings->textLanguage, strings::Text("language." + code), "language row");
    Tap("OnTouchSettingsClose");

    Tap("OnTouchSkin");
    Seconds(0.25f);
    Look("skin_shop");
    Tap("OnTouchClose");

    StartBattle();
    Seconds(0.65f);
    Look("battle");
    EnemyDies();
    Seconds(1.9f);
    Look("win");
    Tap("OnTouchWin");
    Frame();

    StartBattle();
    Seconds(1);
    PlayerDies();
    Seconds(1.1f);
    Look("fail");
    Tap("OnTouchFail");
    Frame();

    Profile().SetCurrentStage(5);  // table A's first bonus stage
    Reload();
    Look("bonus_home");
    StartBattle();
    Seconds(1);
    Look("bonus_battle");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreensTest,
                         ::testing::Values(LanguageSize{"en", 720, 1280}, LanguageSize{"es", 720, 1280},
                                           LanguageSize{"pt-BR", 720, 1280}, LanguageSize{"fr", 720, 1280},
                                           LanguageSize{"de", 720, 1280}, LanguageSize{"it", 720, 1280},
                                           LanguageSize{"ru", 720, 1280}, LanguageSize{"tr", 720, 1280},
                                           LanguageSize{"id", 720, 1280}, LanguageSize{"ja", 720, 1280},
                                           LanguageSize{"ko", 720, 1280}, LanguageSize{"zh-CN", 720, 1280},
                                           LanguageSize{"de", 1080, 2400}, LanguageSize{"ja", 1080, 2400},
                                           LanguageSize{"ru", 1080, 2400}),
                         [](const ::testing::TestParamInfo<LanguageSize>& i) {
                             std::string name = i.param.language;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + "_" + std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height);
                         });

}  // namespace
