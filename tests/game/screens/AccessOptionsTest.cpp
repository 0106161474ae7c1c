// The reading and colour choices as a person meets them: the options' rows inside their panel with room
// for one more, every text of each screen inside its box with larger text on (and larger where the box
// allows), and the two fighters' bars told apart by an eye that mixes red and green.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextFit.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/ui/AccessOptions.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

using namespace screentest;

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::Rect;
using engine::Vec3;

struct ScreenSize {
    int width, height;
};

// The slack allows for rounding on each side: with 0.5, a left edge at 9.6 still counts as inside
// one at 10, and 9.4 does not.
bool Inside(Rect inner, Rect outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

// Linear light of an sRGB channel.
float Linear(int v) {
    // Dark values up to 10 of 255 take the straight part of the curve and the rest the power part.
    // A channel of 128 gives about 0.22, far less than half the light, which is why luminance
    // cannot be taken from the raw values.
    float c = static_cast<float>(v) / 255.f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Relative luminance of a colour as a deuteranope sees it: the full-severity deuteranopia matrix of
// Machado, Oliveira and Fernandes (2009) on linear RGB, then the usual luminance weights.
float DeuteranopeLuminance(Color32 c) {
    const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    const float sr = 0.367322f * r + 0.860646f * g - 0.227968f * b;
    const float sg = 0.280085f * r + 0.672501f * g + 0.047413f * b;
    const float sb = -0.011820f * r + 0.042940f * g + 0.968881f * b;
    // The matrix can leave the displayable range: pure blue gives a red of -0.228. Without the
    // clamp that would take light away from the sum.
    auto clamp01 = [](float v) { return std::clamp(v, 0.f, 1.f); };
    return 0.2126f * clamp01(sr) + 0.7152f * clamp01(sg) + 0.0722f * clamp01(sb);
}

// The order of the arguments does not matter, as the brighter one always goes on top. Luminances
// 0.4 and 0.1 give 0.45 / 0.15 = 3, equal ones give 1, and the added 0.05 keeps black from
// dividing by zero.
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

class AccessOptionsTest : public ScreenFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        const ScreenSize size = GetParam();
        BootOnGpuWithPictures("access", size.width, size.height);
    }
    // Returns the first image of that name below root. If there is none, the test is marked as
    // failed but goes on with an empty rectangle, because the fatal assertions cannot be used in a
    // function that returns a value.
    Rect Named(engine::GameObject& root, const std::string& name) {
        for (engine::Image* i : root.GetComponentsInChildren<engine::Image>())
            if (i->gameObject().name == name) return i->rectOnScreen();
        ADD_FAILURE() << "no image " << name;
        return {};
    }
    // The panel is found only while the options are open. Otherwise the failure is recorded and
    // the popup itself is returned, since a reference has to refer to something.
    engine::GameObject& OptionsPanel() {
        for (engine::Image* i : Main().gameObject().GetComponentsInChildren<engine::Image>())
            if (i->gameObject().name == "settingsPanel") return i->gameObject();
        ADD_FAILURE() << "the options are not open";
        return Main().gameObject();
    }

    // Every text shown on the popups now: the size the renderer is asked for and the size it fits to
    // must lay the glyphs out inside the text's box. Answers how many texts were drawn larger.
    int CheckTextsFit(const std::string& screen) {
        // Each text goes through the same steps as in drawing: its box is resolved to pixels, the
        // wanted size is reduced to what fits, and the glyphs are laid out at that size. The
        // bounds of those glyphs are then held against the box.
        const engine::Font* font = engine::RenderModule::Find()->font();
        if (!font) {
            ADD_FAILURE() << "no font";
            return 0;
        }
        const float scale = engine::RenderModule::Find()->settings().textScale;
        int larger = 0, seen = 0;
        for (engine::GameObject* popup :
             {&Main().gameObject(), &InGame().gameObject(), &Shop().gameObject()}) {
            for (engine::Text* t : popup->GetComponentsInChildren<engine::Text>()) {
                // Empty, disabled and fully transparent texts put nothing on screen, so their
                // boxes do not matter.
                if (t->text.empty() || !t->enabled() || t->color.a <= 0) continue;
                engine::UiSpace space;
                engine::Canvas* canvas = engine::RectTransform::Resolve(t->gameObject(), space);
                if (!canvas) continue;
                Rect box = canvas->CanvasToScreen(space.CanvasRect());
                if (box.width <= 0) continue;  // a point label: nothing to fit in
                ++seen;
                // The size in pixels before the larger-text option applies: a 30-unit font on a
                // canvas scaled by 1.5 gives 45. The absolute value keeps a mirrored element from
                // yielding a negative size.
                float base = t->fontSize * canvas->scaleFactor() * std::fabs(space.scale.y);
                float size = engine::FitFontSize(*font, t->text, box, base * scale, t->alignment);
                std::vector<engine::UiVertex> quads;
                font->Layout(t->text, box, size, t->alignment, engine::Color::White(), quads);
                Rect ink = engine::QuadBounds(quads);
                EXPECT_TRUE(Inside(ink, box, 1.5f))
                    << screen << ": \"" << t->text << "\" (" << t->gameObject().name << ") at " << size
                    << " px runs out of its box: glyphs " << ink.x << ".." << ink.xMax() << " x " << ink.y
                    << ".." << ink.yMax() << ", box " << box.x << ".." << box.xMax() << " x " << box.y << ".."
                    << box.yMax();
                // Only a clear gain counts: a text of 40 px must be drawn above 42 px. Texts whose
                // box leaves no room stay at their old size and are not counted.
                if (size > base * 1.05f) ++larger;
            }
        }
        // If every text had been skipped, the fit would have passed without being tested.
        EXPECT_GT(seen, 0) << screen;
        return larger;
    }

    // The fill of a fighter's bar on screen, a little inside its edges.
    Rect BarOnScreen(CharacterBase& fighter) {
        engine::GameObject* bar = fighter.hpBarBG.Get();
        if (!bar) {
            ADD_FAILURE() << "no bar";
            return {};
        }
        engine::Camera* cam = Game().GetCamera(E_CAMERA_TYPE::GAME);
        Vec3 p = bar->transform().position();
        Vec3 a = cam->WorldToScreenPoint(p + Vec3{-0.5f, -0.04f, 0});
        Vec3 b = cam->WorldToScreenPoint(p + Vec3{0.5f, 0.04f, 0});
        return {std::floor(std::min(a.x, b.x)), std::floor(std::min(a.y, b.y)),
                std::ceil(std::fabs(b.x - a.x)), std::ceil(std::fabs(b.y - a.y))};
    }
    // Per column of the bar, the mean deuteranope luminance.
    std::vector<float> BarColumns(Rect r, const std::string& who) {
        std::vector<float> cols;
        auto tex = engine::ScreenCapture::Capture(r, false);
        // Fewer than eight columns are too few to show a pattern. The empty result makes the
        // caller stop at its own assertion.
        if (!tex || tex->width() < 8) {
            ADD_FAILURE() << who << ": the bar is not on screen";
            return cols;
        }
        // Averaging down each column evens out differences in height but keeps those along the
        // bar, which is where notches show.
        for (int x = 0; x < tex->width(); ++x) {
            float sum = 0;
            for (int y = 0; y < tex->height(); ++y) sum += DeuteranopeLuminance(tex->GetPixel32(x, y));
            cols.push_back(sum / static_cast<float>(tex->height()));
        }
        return cols;
    }
};

TEST_P(AccessOptionsTest, TheOptionsKeepEveryRowInsideThePanelTwoSwitchesARow) {
    Tap("OnTouchSettings");
    Seconds(0.4f);
    Shot("options");
    engine::GameObject& panel = OptionsPanel();
    Rect frame = Named(panel, "frame");
    const ScreenSize size = GetParam();
    EXPECT_TRUE(Inside(frame, {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}));
    for (engine::Image* i : panel.GetComponentsInChildren<engine::Image>()) {
        const std::string& name = i->gameObject().name;
        // These images make up the panel itself, so holding them against the frame would say
        // nothing about the rows.
        if (&i->gameObject() == &panel || name == "frame" || name == "face") continue;  // the frame's own
        Rect r = i->rectOnScreen();
        EXPECT_TRUE(Inside(r, frame)) << name << " sticks out of the options";
    }
    // The language takes the cell right of the last switch, as large as the others, and only it.
    auto buttonRect = [&](const char* handler) {
        // A missing button is reported by its handler's name and gives an empty rectangle, so the
        // remaining checks still run.
        engine::Button* b = Ui().FindActiveButton(handler);
        EXPECT_NE(b, nullptr) << handler;
        return b ? b->gameObject().GetComponent<engine::RectTransform>()->rectOnScreen() : Rect{};
    };
    Rect vibration = buttonRect("OnTouchVibration"), larger = buttonRect("OnTouchLargerText");
    Rect calmer = buttonRect("OnTouchCalmerMotion"), language = buttonRect("OnTouchLanguage");
    // The expected cell is worked out from the row above: the step between its two switches is
    // added to the left switch of the last row. With vibration at 100, larger text at 340 and
    // calmer motion at 100, the cell starts at 340.
    Rect cell{calmer.x + (larger.x - vibration.x), calmer.y, calmer.width, calmer.height};
    // Were the switches stacked one to a row, the step would be 0 and the cell would fall on the
    // calmer-motion switch itself.
    EXPECT_GT(cell.x, calmer.xMax()) << "the switches are not two a row";
    EXPECT_TRUE(Inside(cell, frame)) << "the last cell is outside the options";
    EXPECT_NEAR(language.x, cell.x, 0.5f);
    EXPECT_NEAR(language.y, cell.y, 0.5f);
    EXPECT_NEAR(language.width, cell.width, 0.5f);
    EXPECT_NEAR(language.height, cell.height, 0.5f);
    for (engine::Image* i : panel.GetComponentsInChildren<engine::Image>()) {
        if (i->gameObject().name == "frame" || i->gameObject().name == "face" || &i->gameObject() == &panel)
            continue;
        // Walks up through the parents, so that images nested anywhere inside the language button
        // are left out of the overlap check along with the button.
        bool inLanguage = false;
        for (engine::GameObject* o = &i->gameObject(); o; o = o->transform().parent())
            inLanguage |= o->name == "language";
        if (inLanguage) continue;
        Rect r = i->rectOnScreen();
        // Two rectangles overlap only if they do so both across and up. The half pixel lets
        // neighbours share an edge without being reported.
        EXPECT_FALSE(r.x < cell.xMax() - 0.5f && cell.x + 0.5f < r.xMax() && r.y < cell.yMax() - 0.5f &&
                     cell.y + 0.5f < r.yMax())
            << i->gameObject().name << " overlaps the language's cell";
    }

    // Each choice is marked by a filled box, and a restart finds it.
    for (const char* handler : {"OnTouchLargerText", "OnTouchCalmerMotion"}) Tap(handler);
    Seconds(0.2f);
    Shot("options_chosen");
    EXPECT_TRUE(accessibility::LargerTextOn());
    EXPECT_TRUE(accessibility::CalmerMotionOn());
    // The stored values are checked as well as the live ones, since these are what a new start has
    // to go by.
    EXPECT_EQ(engine::Settings().GetInt(accessibility::kLargerTextKey), 1);
    EXPECT_EQ(engine::Settings().GetInt(accessibility::kCalmerMotionKey), 1);
    EXPECT_FLOAT_EQ(engine::RenderModule::Find()->settings().textScale, accessibility::kLargerTextScale);
    EXPECT_FALSE(engine::RenderModule::Find()->settings().renderOnlyEffects);
    for (const char* mark : {"largerTextMark", "calmerMotionMark"}) {
        // The filled box is an image of its own, so the choice counts as shown only if an image
        // with that name is found under the panel.
        bool shown = false;
        for (engine::Image* i : panel.GetComponentsInChildren<engine::Image>())
            shown |= i->gameObject().name == mark;
        EXPECT_TRUE(shown) << mark;
    }
    // A second tap takes the choice back. The renderer's flag runs the opposite way:
    // renderOnlyEffects is off while calmer motion is on, and comes back here.
    Tap("OnTouchCalmerMotion");
    EXPECT_FALSE(accessibility::CalmerMotionOn());
    EXPECT_TRUE(engine::RenderModule::Find()->settings().renderOnlyEffects);
    for (engine::Image* i : panel.GetComponentsInChildren<engine::Image>())
        EXPECT_NE(i->gameObject().name, "calmerMotionMark") << "the box stays filled";
}

TEST_P(AccessOptionsTest, WithLargerTextEveryTextFitsItsBoxOnEveryScreen) {
    // The title's glyphs as drawn, before and after, so the option is seen to reach the screen.
    auto titleWidth = [&] {
        // A frame is drawn first so that the capture shows the current text size and not the
        // previous picture.
        Frame();
        Rect frame = Named(OptionsPanel(), "frame");
        // The title's strip is measured in a panel 640 units wide and scaled to the real frame.
        // Screen y grows upwards, so on a frame 960 px wide the strip starts 165 px below the top
        // edge and is 120 px high; the right-hand fifth is left out.
        Rect band{frame.x, frame.yMax() - 110 * frame.width / 640, frame.width * 0.8f,
                  80 * frame.width / 640};
        auto tex = engine::ScreenCapture::Capture(
            {std::floor(band.x), std::floor(band.y), std::floor(band.width), std::floor(band.height)}, false);
        // The bounds start crossed, with x0 at the right edge and x1 left of the first column, so
        // the first nearly white pixel sets both.
        int x0 = tex ? tex->width() : 0, x1 = -1;
        for (int y = 0; tex && y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x)
                if (Color32 c = tex->GetPixel32(x, y); c.r > 230 && c.g > 230 && c.b > 230) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                }
        return x1 - x0;
    };
    Tap("OnTouchSettings");
    Seconds(0.4f);
    int plainWidth = titleWidth();
    Tap("OnTouchLargerText");
    Seconds(0.2f);
    Shot("larger_options");
    // Comparing drawn pixels shows that the option reaches the screen, which the setting alone
    // would not prove. The title has to grow by more than 15 percent.
    EXPECT_GT(titleWidth(), plainWidth * 1.15f) << "the title is not drawn larger";
    int larger = CheckTextsFit("options");
    Tap("OnTouchSettingsClose");
    Frame();
    Shot("larger_home");
    larger += CheckTextsFit("home");
    Tap("OnTouchSkin");
    Seconds(0.5f);
    Shot("larger_skins");
    larger += CheckTextsFit("skins");
    // The battle needs the game scene started afresh. The same is done again after the win,
    // because the defeat has to come from a new battle.
    Reload();
    StartBattle();
    Seconds(0.65f);
    Shot("larger_battle");
    larger += CheckTextsFit("battle");
    EnemyDies();
    Seconds(1.5f);
    Shot("larger_win");
    larger += CheckTextsFit("win");
    Reload();
    StartBattle();
    PlayerDies();
    Seconds(1.5f);
    Shot("larger_fail");
    larger += CheckTextsFit("fail");
    // The sum runs over six screens: options, home, skins, battle, win and defeat. Without it,
    // fitting that simply shrank every text back to its old size would pass.
    EXPECT_GT(larger, 10) << "hardly any text is drawn larger";
}

TEST_P(AccessOptionsTest, TheFightersBarsStayApartForADeuteranope) {
    StartBattle();
    Seconds(0.65f);
    Shot("battle_bars");
    std::vector<float> player = BarColumns(BarOnScreen(*Game().GetPlayer()), "player");
    std::vector<float> enemy = BarColumns(BarOnScreen(*Game().GetEnemy()), "enemy");
    // The helpers below divide by the number of columns and dereference the smallest and largest,
    // so an empty list must end the test here.
    ASSERT_FALSE(player.empty());
    ASSERT_FALSE(enemy.empty());
    // The mean gives a bar's overall brightness, for comparing the two bars with each other.
    auto mean = [](const std::vector<float>& v) {
        float s = 0;
        for (float f : v) s += f;
        return s / static_cast<float>(v.size());
    };
    // The contrast between a bar's darkest and brightest column measures its pattern. Columns of
    // 0.05 and 0.2 give 0.25 / 0.1 = 2.5, enough to count as notched, while an even bar stays near
    // 1.
    auto spread = [](const std::vector<float>& v) {
        auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return Contrast(*lo, *hi);
    };
    // Told apart by their brightness as well as by the enemy bar's notches, which the player's lacks.
    EXPECT_GE(Contrast(mean(player), mean(enemy)), 1.5f);
    EXPECT_GE(spread(enemy), 2.f) << "the enemy's bar shows no pattern";
    EXPECT_LT(spread(player), 1.3f) << "the player's bar is not plain";
}

// Runs each test above at two portrait shapes, 9:16 and the much taller 9:20, because the layout
// has to hold on both.
INSTANTIATE_TEST_SUITE_P(Sizes, AccessOptionsTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1080, 2400}),
                         [](const ::testing::TestParamInfo<ScreenSize>& i) {
                             // The name ends up in the test's title, as in "720x1280". Only
                             // letters, digits and underscores are allowed there, hence the plain
                             // x.
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
