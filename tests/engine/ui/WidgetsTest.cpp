/*
 * Exercises text fields, the calls that find and press widgets by name, the widget listing and the
 * text formatter. Field tests give focus with a tap, send text events through frames and watch
 * both the field's text and the list of finished edits. The lookups act on the UI system directly
 * and consider only what is active and visible, unless a listing asks for more. Format needs no
 * engine and is checked from a table.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/platform/Log.h"

namespace uitest {
namespace {

class InputFieldTest : public UiTest {
protected:
    // The field spans x 210 to 510 and y 800 to 880 in reference pixels, so a tap at (360, 840)
    // focuses it and one at (100, 100) misses. The callback collects the text of each finished
    // edit.
    void SetUp() override {
        UiTest::SetUp();
        GameObject* o = Widget("stageInput", nullptr, {0.5f, 0.5f}, {0, 200}, {300, 80});
        field = o->AddComponent<InputField>();
        field->onEndEdit = [this](const std::string& t) { ended.push_back(t); };
    }
    void Type(const std::string& text) {
        engine_->input().Queue({InputEvent::Type::Text, {}, Key::Escape, text});
        Frame();
    }
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

// Text sent before the tap or after the newline is dropped, not kept for later.
TEST_F(InputFieldTest, TextGoesToTheFieldOnlyWhileFocused) {
    Type("7");
    EXPECT_EQ(field->text, "");
    Tap(At({360, 840}));
    EXPECT_EQ(ui->focusedField(), field);
    Type("12");
    // One event can hold several characters, handled in order: the 3 is added and the backspace
    // takes it away again.
    Type("3\b");
    EXPECT_EQ(field->text, "12");
    EXPECT_TRUE(ended.empty());
    // The newline ends the edit and is not stored. The callback fires here once, not on each
    // character.
    Type("\n");
    EXPECT_EQ(ended, std::vector<std::string>{"12"});
    EXPECT_EQ(ui->focusedField(), nullptr);
    Type("9");
    EXPECT_EQ(field->text, "12");
}

TEST_F(InputFieldTest, HiddenFieldLosesTheFocus) {
    Tap(At({360, 840}));
    Type("4");
    // Hiding a focused field still reports what was typed, so the edit is not lost, and the "2"
    // sent afterwards does not reach it.
    field->gameObject().SetActive(false);
    Type("2");
    EXPECT_EQ(field->text, "4");
    EXPECT_EQ(ended, std::vector<std::string>{"4"});
    EXPECT_EQ(ui->focusedField(), nullptr);
}

// The second tap hits no widget at all, and that is enough to end the edit.
TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    Tap(At({360, 840}));
    Type("5");
    Tap(At({100, 100}));
    EXPECT_EQ(ended, std::vector<std::string>{"5"});
    EXPECT_FALSE(field->isFocused());
}

// A limit of 0 means that the length is not limited.
struct FilterCase {
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* expected;
};

class InputFieldFilter : public InputFieldTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(InputFieldFilter, KeepsOnlyWhatTheFieldAccepts) {
    field->contentType = GetParam().type;
    field->characterLimit = GetParam().limit;
    // SubmitText needs no focus. It filters the text, stores it and reports the finished edit in a
    // single call.
    field->SubmitText(GetParam().typed);
    EXPECT_EQ(field->text, GetParam().expected);
    EXPECT_EQ(ended, std::vector<std::string>{GetParam().expected});
}

// An integer field keeps a minus only in front: "-1a2.5" loses the letter and the point and
// becomes "-125", while "1-2" becomes "12".
INSTANTIATE_TEST_SUITE_P(
    Kinds, InputFieldFilter,
    ::testing::Values(FilterCase{InputField::ContentType::Standard, 0, "ab 1", "ab 1"},
                      FilterCase{InputField::ContentType::IntegerNumber, 0, "-1a2.5", "-125"},
                      FilterCase{InputField::ContentType::IntegerNumber, 0, "1-2", "12"},
                      FilterCase{InputField::ContentType::Standard, 3, "abcdef", "abc"}));

TEST_F(InputFieldTest, AutomationFindsFieldsByObjectName) {
    EXPECT_EQ(ui->FindInputField("stageInput"), field);
    EXPECT_EQ(ui->FindInputField("other"), nullptr);
    // The lookup passes over inactive objects, so the same name now finds nothing.
    field->gameObject().SetActive(false);
    EXPECT_EQ(ui->FindInputField("stageInput"), nullptr);
}

// Both buttons have the same handler and the same place, and the later sibling is on top. The
// separate callback on the lower one shows that it was not pressed as well.
TEST_F(UiTest, PressButtonByHandlerTapsTheTopmostActiveOne) {
    Handlers* h = canvasObject->AddComponent<Handlers>();
    Button* low = MakeButton("low", "OnTouchA", nullptr, {0, 0});
    Button* high = MakeButton("high", "OnTouchA", nullptr, {0, 0});
    int lowClicks = 0;
    low->onClick = [&] { ++lowClicks; };
    EXPECT_EQ(ui->FindActiveButton("OnTouchA"), high);
    EXPECT_TRUE(ui->PressButton("OnTouchA"));
    // The handler has already run when PressButton returns; no frame is needed in between.
    EXPECT_EQ(h->a, 1);
    EXPECT_EQ(lowClicks, 0);
    high->gameObject().SetActive(false);
    EXPECT_EQ(ui->FindActiveButton("OnTouchA"), low);
    // Faded out to nothing counts as not visible.
    low->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(ui->FindActiveButton("OnTouchA"), nullptr);
}

TEST_F(UiTest, PressButtonWithoutAMatchReportsAnError) {
    std::vector<std::string> lines;
    Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
    // The button exists with the right handler but is inactive, which must count as no match.
    MakeButton("fight", "OnTouchFight", nullptr, {0, 0})->gameObject().SetActive(false);
    EXPECT_FALSE(ui->PressButton("OnTouchFight"));
    // The sink refers to a local vector, so it is removed before an assertion can end the test and
    // leave it dangling.
    Log::SetSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("UI: no active button bound to 'OnTouchFight'"), std::string::npos) << lines[0];
}

// Paths leave out the canvas itself. MAIN has only a RectTransform, so it appears in paths but not
// as an entry of its own, and the entries follow the hierarchy's order.
TEST_F(UiTest, WidgetListNamesPathsFromTheCanvasChildDown) {
    GameObject* main = GameObject::Create("MAIN", canvasObject);
    main->AddComponent<RectTransform>()->Stretch();
    GameObject* stage = Widget("textStage", main, {0.5f, 1}, {0, -100}, {400, 80});
    stage->AddComponent<Text>()->SetFormat("LEVEL {0}", 5);
    MakeButton("buttonFight", "OnTouchFight", main, {0, -400});
    GameObject* gauge = Widget("gageInk", main, {0.5f, 0}, {0, 200}, {400, 40});
    auto* ink = gauge->AddComponent<Image>();
    ink->type = Image::Type::Filled;
    ink->fillAmount = 0.25f;
    GameObject* hidden = Widget("tutorialDraw", main, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);

    std::vector<WidgetInfo> widgets = ui->ListWidgets();
    ASSERT_EQ(widgets.size(), 3u);
    EXPECT_EQ(widgets[0].path, "MAIN/textStage");
    EXPECT_EQ(widgets[0].text, std::optional<std::string>("LEVEL 5"));
    EXPECT_EQ(widgets[1].path, "MAIN/buttonFight");
    EXPECT_EQ(widgets[1].handler, "OnTouchFight");
    // The button has an image too, but not a filled one, so it reports no fill instead of 0 or 1.
    EXPECT_EQ(widgets[1].fill, std::nullopt);
    EXPECT_EQ(widgets[2].fill, std::optional<float>(0.25f));

    // Passing true adds the inactive widgets, with active set to false so that callers can tell
    // them apart.
    std::vector<WidgetInfo> all = ui->ListWidgets(true);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].path, "MAIN/tutorialDraw");
    EXPECT_FALSE(all[3].active);

    nlohmann::json j = ToJson(widgets);
    EXPECT_EQ(j[0]["path"], "MAIN/textStage");
    // A missing value is written as null and the key stays, so readers can look it up without
    // testing for it first.
    EXPECT_TRUE(j[0]["fill"].is_null());
    EXPECT_EQ(j[1]["handler"], "OnTouchFight");
    EXPECT_FLOAT_EQ(j[2]["fill"].get<float>(), 0.25f);
}

struct FormatCase {
    std::string got, expected;
};

// Placeholders are matched by number, not by position, so they may be swapped or repeated: "{1} /
// {0}" with a and b gives "b / a". A bool is written as "True", with a capital.
TEST(Format, FillsNumberedPlaceholders) {
    const FormatCase cases[] = {
        {Format("LEVEL {0}", 5), "LEVEL 5"},
        {Format("{0}%", 99), "99%"},
        {Format("LV. {0}", 12), "LV. 12"},
        {Format("{1} / {0}", "a", std::string("b")), "b / a"},
        {Format("{0}{0}", 7), "77"},
        {Format("x {0}", 0.5f), "x 0.5"},
        {Format("{0}", true), "True"},
        {Format("NEW WEAPON"), "NEW WEAPON"},
        {Format("{2} {x} {", 1), "{2} {x} {"},  // what has no argument stays as written
        {Format("Sketch : {0}", "CAR"), "Sketch : CAR"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
}  // namespace uitest
