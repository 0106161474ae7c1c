// The look of every screen and state, rendered headless at a phone's reference size, at a tall phone's
// and on a landscape window: pictures land in build/test-output/gallery/<W>x<H>/, and what can be
// measured on them is: the contrast of texts against what surrounds their glyphs, the player standing
// clear of the top band and its hints, both fighters and the enemy's name on screen once the opening
// move is over, labels that do not overlap, the flying coins' counter showing over the result shade,
// the options clear of the prices with a minus as large as the plus, and popup buttons inside their
// panels.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/drawing/DrawLine.h"
#include "game/drawing/SketchScreenShot.h"
#include "game/objects/WeaponParts.h"
#include "game/ui/MomentEffects.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/TestPaths.h"

using namespace screentest;

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

struct GallerySize {
    int width, height;
};

float Channel(int v) {
    float c = static_cast<float>(v) / 255.f;
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(Color32 c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
bool Overlaps(Rect a, Rect b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

class GalleryTest : public ScreenFixture, public ::testing::WithParamInterface<GallerySize> {
protected:
    void SetUp() override {
        PopupDebug::enabled = true;
        const GallerySize size = GetParam();
        BootOnGpuWithPictures("gallery", size.width, size.height);
    }
    // The letterboxed 9:16 game view in screen pixels.
    Rect View() { return Game().GetCamera(E_CAMERA_TYPE::GAME)->pixelRect(); }
    float Scale() { return View().height / 1280.f; }

    // The box the glyphs of a label cover on screen (centred labels only).
    Rect GlyphBox(const engine::Text& t) {
        const engine::Font* font = engine::RenderModule::Find()->font();
        Rect r = t.rectOnScreen();
        float px = t.fontSize * Scale();
        Vec2 m = font->Measure(t.text, px);
        return {r.x + (r.width - m.x) * 0.5f, r.y + (r.height - m.y) * 0.5f, m.x, m.y};
    }

    // Contrast of a text's fill against what the eye sees right around its glyphs (its outline, or
    // the background when it has none), measured on the rendered frame: fill pixels are found by
    // colour, and the ring is read a few pixels out from them.
    float TextContrast(Rect box, Color32 fill, const std::string& what) {
        int pad = static_cast<int>(std::ceil(8 * Scale()));
        Rect grab{std::floor(box.x) - pad, std::floor(box.y) - pad, std::ceil(box.width) + 2 * pad,
                  std::ceil(box.height) + 2 * pad};
        auto tex = engine::ScreenCapture::Capture(grab, false);
        if (!tex) {
            ADD_FAILURE() << what << ": no capture";
            return 0;
        }
        auto isFill = [&](Color32 c) {
            return std::abs(c.r - fill.r) < 28 && std::abs(c.g - fill.g) < 28 && std::abs(c.b - fill.b) < 28;
        };
        // Past the glyph's anti-aliased edge: where an outline is, or else the background.
        int d = static_cast<int>(std::lround(2 * Scale())) + 1;
        std::vector<float> around;
        int fillCount = 0;
        const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int y = d + 1; y < tex->height() - d - 1; ++y)
            for (int x = d + 1; x < tex->width() - d - 1; ++x) {
                if (!isFill(tex->GetPixel32(x, y))) continue;
                ++fillCount;
                for (auto& o : dirs) {
                    if (isFill(tex->GetPixel32(x + o[0], y + o[1]))) continue;  // not an edge this way
                    around.push_back(Luminance(tex->GetPixel32(x + o[0] * d, y + o[1] * d)));
                }
            }
        EXPECT_GT(fillCount, 40) << what << ": its glyphs are not on screen";
        if (around.empty()) return 0;
        std::nth_element(around.begin(), around.begin() + static_cast<long>(around.size() / 2), around.end());
        float lb = around[around.size() / 2], lf = Luminance(fill);
        return (std::max(lf, lb) + 0.05f) / (std::min(lf, lb) + 0.05f);
    }
    float TextContrast(const engine::Text& t, const std::string& what) {
        return TextContrast(GlyphBox(t), Color32::From(t.color), what);
    }

    // Active labels of the given object name under `root`.
    static std::vector<engine::Text*> Labels(engine::GameObject& root, const std::string& name) {
        std::vector<engine::Text*> found;
        for (engine::Text* t : root.GetComponentsInChildren<engine::Text>())
            if (t->gameObject().name == name && !t->gameObject().IsDestroyPending()) found.push_back(t);
        return found;
    }

    // The screen box of a fighter: feet to the top of the head, a body's width either side.
    Rect FighterBox(const Vec3& root) {
        engine::Camera* cam = Game().GetCamera(E_CAMERA_TYPE::GAME);
        Vec3 a = cam->WorldToScreenPoint(root + Vec3{-0.45f, 0, 0});
        Vec3 b = cam->WorldToScreenPoint(root + Vec3{0.45f, 2.55f, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    // The screen point a widget's pivot is at: where a floating text starts and what rises.
    static Vec2 PivotOnScreen(const engine::Text& t) {
        Rect r = t.rectOnScreen();
        Vec2 pivot = t.gameObject().GetComponent<engine::RectTransform>()->pivot;
        return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    }
    Rect NameBox(const engine::TextMesh& name) {
        const engine::Font* font = engine::RenderModule::Find()->font();
        Vec2 m = font->Measure(name.text, name.fontSize);
        float unit = name.characterSize * 0.1f;
        engine::Camera* cam = Game().GetCamera(E_CAMERA_TYPE::GAME);
        Vec3 p = name.transform().position();
        // Right-anchored: the text runs left from its object.
        Vec3 a = cam->WorldToScreenPoint(p + Vec3{-m.x * unit, -m.y * unit * 0.5f, 0});
        Vec3 b = cam->WorldToScreenPoint(p + Vec3{0, m.y * unit * 0.5f, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

TEST_P(GalleryTest, HomeAndDrawingShowThePlayerWholeAndTheirTextsRead) {
    Profile().mutableUserData().coin = 500;
    Main().SetCoin();
    Main().SetUpgradeUI();
    Shot("home");
    // The numbers of the top band, each over its own plate.
    EXPECT_GE(TextContrast(*Main().textStage, "LEVEL"), 4.5f);
    // Left-aligned: its whole box is searched for its glyphs.
    EXPECT_GE(
        TextContrast(Main().textCoin->rectOnScreen(), Color32::From(Main().textCoin->color), "coin counter"),
        4.5f);
    // The head's top, projected through the game camera, lies under no opaque widget of the screen.
    engine::GameObject* player = Game().GetPlayerObject();
    ASSERT_NE(player, nullptr);
    Vec3 headTop = Game()
                       .GetCamera(E_CAMERA_TYPE::GAME)
                       ->WorldToScreenPoint(player->transform().position() + Vec3{0, 2.45f, 0});
    Vec3 chin = Game()
                    .GetCamera(E_CAMERA_TYPE::GAME)
                    ->WorldToScreenPoint(player->transform().position() + Vec3{0, 1.95f, 0});
    EXPECT_LT(headTop.y, View().yMax()) << "the head leaves the screen";
    for (engine::Image* image : Main().gameObject().GetComponentsInChildren<engine::Image>()) {
        if (image->color.a < 0.3f || !image->gameObject().activeInHierarchy()) continue;
        Rect r = image->rectOnScreen();
        for (Vec3 p : {headTop, chin})
            EXPECT_FALSE(r.Contains({p.x, p.y}))
                << image->gameObject().name << " covers the player's head at " << p.x << "," << p.y;
    }

    // An upgrade's floating text over the player and the sky.
    Tap("OnTouchUpgradeAttack");
    Frame(2);
    auto attackUp = Labels(Main().gameObject(), "UpgradeAtkText");
    ASSERT_FALSE(attackUp.empty());
    EXPECT_GE(TextContrast(*attackUp.front(), "ATTACK UP"), 4.5f);
    Shot("home_upgrade_text");
    Seconds(1.2f);

    // A stroke from the grip over the head and out through the props links all of them.
    DrawLine& draw = *Game().drawLine();
    std::vector<Vec2> path;
    Vec3 grip = draw.GetWeaponBase()->transform().position();
    path.push_back({grip.x, grip.y + 0.3f});
    for (WeaponProp* prop : draw.GetWeaponBase()->GetComponentsInChildren<WeaponProp>(true)) {
        Vec3 p = prop->transform().position();
        path.push_back({grip.x, p.y});
        path.push_back({(grip.x + p.x) * 0.5f, p.y});
        path.push_back({p.x, p.y});
        path.push_back({grip.x, p.y});
    }
    Stroke(InsideDrawArea(path));
    Frame();
    Shot("drawing_linked_texts");
    int fightCaptions = 0;
    for (engine::Text* t : Labels(Main().gameObject(), "caption")) {
        if (t->text != "FIGHT!" || !t->gameObject().activeInHierarchy()) continue;
        ++fightCaptions;
        EXPECT_GE(TextContrast(*t, "FIGHT! button"), 4.5f);
    }
    EXPECT_EQ(fightCaptions, 1);
    auto powerUps = Labels(Main().gameObject(), "PowerUpText");
    auto attached = Labels(Main().gameObject(), "AttachedText");
    ASSERT_FALSE(powerUps.empty());
    ASSERT_FALSE(attached.empty());
    for (engine::Text* t : attached) EXPECT_GE(TextContrast(*t, "ATTACHED"), 4.5f);
    for (engine::Text* t : powerUps) EXPECT_GE(TextContrast(*t, "POWER UP"), 4.5f);
    // Each label stands above the point it starts from, so it no longer covers its prop.
    for (engine::Text* t : powerUps)
        EXPECT_GT(GlyphBox(*t).y, PivotOnScreen(*t).y) << "POWER UP on its point";
    for (size_t i = 0; i < powerUps.size(); ++i)
        for (size_t j = i + 1; j < powerUps.size(); ++j)
            EXPECT_FALSE(Overlaps(GlyphBox(*powerUps[i]), GlyphBox(*powerUps[j])))
                << "POWER UP " << i << " and " << j;
    Seconds(1.2f);
    Shot("drawing");
}

// ATTACHED starts at the base's effect point, rises 80 reference pixels in a second and lives 1.05 s,
// with or without the drawn-only effects; it is drawn over the ink line under it, and stands above it.
TEST_P(GalleryTest, AttachedKeepsItsPathAndReadsOverTheLines) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects" : "plain");
        engine::RenderModule::Find()->settings().renderOnlyEffects = effects;
        Profile().SetCurrentStage(1);
        Reload();
        DrawLine& draw = *Game().drawLine();
        engine::GameObject* base = draw.GetWeaponBase();
        ASSERT_NE(base, nullptr);
        Vec3 grip = base->transform().position();
        Vec3 start = Game()
                         .GetCamera(E_CAMERA_TYPE::GAME)
                         ->WorldToScreenPoint(base->GetComponentInChildren<WeaponBase>()->GetEffectPos());
        // A stroke up from the grip, a point a frame, watching for the label's first frame.
        engine::Camera* cam = Game().GetCamera(E_CAMERA_TYPE::DRAW);
        std::vector<Vec2> points{
            {grip.x, grip.y + 0.3f}, {grip.x, grip.y + 0.9f}, {grip.x + 0.4f, grip.y + 1.4f}};
        std::vector<engine::Text*> attached;
        Vec2 first{};
        int frames = 0;
        for (size_t i = 0; i <= points.size(); ++i) {
            engine::InputEvent e{};
            e.type = i == 0               ? engine::InputEvent::Type::PointerDown
                     : i == points.size() ? engine::InputEvent::Type::PointerUp
                                          : engine::InputEvent::Type::PointerMove;
            Vec3 s = cam->WorldToScreenPoint(
                {points[std::min(i, points.size() - 1)].x, points[std::min(i, points.size() - 1)].y, 0});
            e.position = {s.x, s.y};
            engine->input().Queue(e);
            Frame();
            if (attached.empty()) {
                attached = Labels(Main().gameObject(), "AttachedText");
                if (!attached.empty()) first = PivotOnScreen(*attached.front());
            }
            if (!attached.empty()) ++frames;
        }
        ASSERT_EQ(attached.size(), 1u);
        engine::Text& label = *attached.front();
        // Its first frame: at the base's effect point, risen by at most two frames' share of 80.
        EXPECT_NEAR(first.x, start.x, 1.5f);
        EXPECT_NEAR(first.y, start.y, 2 * 80.f / 60.f * Scale() + 1.f)
            << "not where the base's effect point is";
        EXPECT_GT(GlyphBox(label).y, PivotOnScreen(label).y) << "the label covers its own point";
        if (effects) {
            Shot("attached_over_line");
            EXPECT_GE(TextContrast(label, "ATTACHED"), 4.5f);
        }
        Frame(60 - frames);  // a second after its first frame the rise is done
        EXPECT_NEAR((PivotOnScreen(label).y - start.y) / Scale(), 80.f, 1.5f);
        Frame(2);
        EXPECT_EQ(Labels(Main().gameObject(), "AttachedText").size(), 1u) << "gone before its time";
        Frame(3);
        EXPECT_TRUE(Labels(Main().gameObject(), "AttachedText").empty()) << "outlives its 1.05 s";
    }
    engine::RenderModule::Find()->settings().renderOnlyEffects = true;
}

// A real knock-out, with and without the drawn-only effects: the game state of every frame from the
// knock-out and the frame the win shows are the same; with them a burst and confetti play from the knock-out
// and are gone before the win panel shows; VICTORY! reads over its glow.
TEST_P(GalleryTest, TheKnockOutBeatPlaysInsideTheResultInterval) {
    auto pointer = [&](engine::InputEvent::Type type, float x) {
        engine::InputEvent e{};
        e.type = type;
        e.position = {x * Scale() + View().x, 400 * Scale()};
        engine->input().Queue(e);
    };
    struct Run {
        std::vector<int> states;
        int knockOut = -1, winShown = -1;
    };
    auto play = [&](bool effects) {
        engine::RenderModule::Find()->settings().renderOnlyEffects = effects;
        Profile().SetCurrentStage(1);
        Reload();
        DrawLine& draw = *Game().drawLine();
        Vec3 grip = draw.GetWeaponBase()->transform().position();
        Stroke({{grip.x, grip.y + 0.3f}, {grip.x, grip.y + 0.9f}, {grip.x + 0.4f, grip.y + 1.4f}});
        Tap("OnTouchFight");
        Frame();
        Game().GetEnemy()->data.hp = 1;
        KnockOutBeat* beat = InGame().gameObject().GetComponent<KnockOutBeat>();
        EXPECT_NE(beat, nullptr);
        Run run;
        for (int f = 0; f < 60 * 20 && run.winShown < 0; ++f) {
            int at = f % 240;
            if (at == 0) pointer(engine::InputEvent::Type::PointerDown, 200);
            if (at > 0 && at < 90)
                pointer(engine::InputEvent::Type::PointerMove, 200.f + 20.f * std::min(at, 10));
            if (at == 90) pointer(engine::InputEvent::Type::PointerUp, 400);
            Frame();
            run.states.push_back(static_cast<int>(Game().GetGameState()));
            if (run.knockOut < 0 && !Game().GetEnemy()->IsLive) run.knockOut = f;
            // Pictures of the beat: the burst just after the knock-out, the confetti a little later.
            if (effects && beat && run.knockOut >= 0 && (f == run.knockOut + 3 || f == run.knockOut + 20)) {
                EXPECT_GE(beat->beatAge(), 0.f) << "no beat after the knock-out";
                EXPECT_GT(beat->liveParticles(), 0);
                EXPECT_TRUE(backend->SaveScreenshot(
                    pictures / (f == run.knockOut + 3 ? "ko_burst.png" : "ko_confetti.png")));
            }
            if (InGame().win->activeInHierarchy()) {
                run.winShown = f;
                if (effects && beat) {
                    EXPECT_EQ(beat->liveParticles(), 0) << "the beat runs into the win";
                }
            }
        }
        return run;
    };
    Run with = play(true);
    ASSERT_GE(with.knockOut, 0) << "no knock-out";
    ASSERT_GE(with.winShown, 0) << "no win";
    Shot("ko_win");
    engine::Text* victory = InGame().victory->GetComponent<engine::Text>();
    Seconds(0.6f);
    EXPECT_GE(TextContrast(*victory, "VICTORY!"), 4.5f);
    Run without = play(false);
    engine::RenderModule::Find()->settings().renderOnlyEffects = true;
    // The walk to the knock-out differs between the two duels (the game's generator runs on); from the
    // knock-out to the win the rules' timeline holds frame for frame.
    ASSERT_GE(without.knockOut, 0);
    EXPECT_EQ(with.winShown - with.knockOut, without.winShown - without.knockOut);
    EXPECT_EQ(std::vector<int>(with.states.begin() + with.knockOut, with.states.end()),
              std::vector<int>(without.states.begin() + without.knockOut, without.states.end()));
}

// Two ATTACHED a few frames apart on one point (a base has two colliders): the older fades out early (drawn
// only; it lives its 1.05 s all the same), the newer reads on its own.
TEST_P(GalleryTest, AnOlderFloatingTextCoveredByANewerOneFadesSooner) {
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects" : "plain");
        engine::RenderModule::Find()->settings().renderOnlyEffects = effects;
        Reload();
        // What a base's two colliders reached a few frames apart hand the screen.
        Vec3 at = Game().drawLine()->GetWeaponBase()->GetComponentInChildren<WeaponBase>()->GetEffectPos();
        Game().CreateEffectText(E_UTILITY_TYPE::ATTACHED, at);
        Frame(6);
        Game().CreateEffectText(E_UTILITY_TYPE::ATTACHED, at);
        Frame();
        auto both = Labels(Main().gameObject(), "AttachedText");
        ASSERT_EQ(both.size(), 2u);
        auto age = [](engine::Text* t) { return t->gameObject().GetComponent<FloatingTextLook>()->age(); };
        engine::Text* older = age(both[0]) > age(both[1]) ? both[0] : both[1];
        engine::Text* newer = older == both[0] ? both[1] : both[0];
        Frame(15);
        if (effects) Shot("attached_twice");
        ASSERT_EQ(Labels(Main().gameObject(), "AttachedText").size(), 2u) << "the older one died early";
        if (effects) {
            EXPECT_LT(older->color.a, 0.05f) << "the older one still shows under the newer";
        } else {
            EXPECT_EQ(older->color.a, 1.f);
        }
        EXPECT_EQ(newer->color.a, 1.f);
    }
    engine::RenderModule::Find()->settings().renderOnlyEffects = true;
}

TEST_P(GalleryTest, TheDuelIsFramedAndItsResultsRead) {
    StartBattle();
    Seconds(0.65f);  // the opening move is over
    Shot("battle_open");
    Rect view = View();
    Rect player = FighterBox(Game().GetPlayerPos()), enemy = FighterBox(Game().GetEnemyPos());
    EXPECT_TRUE(Inside(player, view)) << "player " << player.x << ".." << player.xMax();
    EXPECT_TRUE(Inside(enemy, view)) << "enemy " << enemy.x << ".." << enemy.xMax();
    // The fighters are what the camera's fixed moves make them: about 8 % of the view at the start.
    EXPECT_GT(player.height / view.height, 0.06f);
    auto* name = Game().GetEnemy()->gameObject().GetComponentInChildren<engine::TextMesh>();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->text.empty());
    Rect nameBox = NameBox(*name);
    EXPECT_TRUE(Inside(nameBox, view))
        << "the enemy's name runs to " << nameBox.xMax() << " of " << view.xMax();

    EnemyDies();
    Seconds(0.4f);
    Shot("win_coins_flying");
    // The coin counter the coins fly into shows over the shade, in its own panel colour.
    engine::GameObject* coinBG = nullptr;
    for (engine::Image* i : InGame().gameObject().GetComponentsInChildren<engine::Image>())
        if (i->gameObject().name == "coinBG") coinBG = &i->gameObject();
    ASSERT_NE(coinBG, nullptr);
    Rect c = coinBG->GetComponent<engine::Image>()->rectOnScreen();
    auto tex = engine::ScreenCapture::Capture({std::floor(c.x + 4), std::floor(c.y + 4), 1, 1});
    ASSERT_TRUE(tex);
    Color32 px = tex->GetPixel32(0, 0);
    EXPECT_GT(px.r + px.g + px.b, 150) << "the coin counter is dimmed by the result shade";
    Seconds(1.5f);
    Shot("win");
    // The buttons' white captions, on green and on purple.
    int captions = 0;
    for (engine::Text* t : Labels(InGame().gameObject(), "caption")) {
        if (t->text != "CONTINUE" && t->text != "WATCH: COINS x2") continue;
        ++captions;
        EXPECT_GE(TextContrast(*t, t->text), 4.5f);
    }
    EXPECT_EQ(captions, 2);
    // The new weapon's picture shows its colour as its percentage climbs: the fill runs over the
    // picture itself, so more of the colour shows than when it ran over the clear margin too.
    engine::Image* reveal = nullptr;
    for (const auto& fill : InGame().imgSketchs)
        if (fill && fill->gameObject().activeInHierarchy() && fill->fillAmount > 0) reveal = fill.Get();
    ASSERT_NE(reveal, nullptr);
    ASSERT_LT(reveal->fillAmount, 1.f);
    auto coloured = [&] {
        Frame();
        Rect r = reveal->rectOnScreen();
        auto grab = engine::ScreenCapture::Capture(
            {std::floor(r.x), std::floor(r.y), std::floor(r.width), std::floor(r.height)});
        int n = 0;
        for (int y = 0; grab && y < grab->height(); ++y)
            for (int x = 0; x < grab->width(); ++x) {
                Color32 q = grab->GetPixel32(x, y);
                if (std::max({q.r, q.g, q.b}) - std::min({q.r, q.g, q.b}) > 60) ++n;
            }
        return n;
    };
    reveal->fillOverPainted = false;
    int overBox = coloured();
    reveal->fillOverPainted = true;
    int overPicture = coloured();
    EXPECT_GT(overPicture, overBox + static_cast<int>(150 * Scale() * Scale()))
        << "the picture stays grey while its percentage climbs";
    Tap("OnTouchWin");
    Frame();

    StartBattle();
    Seconds(1);
    PlayerDies();
    Shot("fail_opening");  // the fighter knocked out, the shade and RETRY still to come
    Seconds(1.1f);
    Shot("fail");
}

// The bonus stage's notice, white on orange, reads at home and in its battle, with its countdown.
TEST_P(GalleryTest, TheBonusNoticeReads) {
    Profile().SetCurrentStage(5);  // table A's first bonus stage
    Reload();
    ASSERT_TRUE(Game().IsBonusStage());
    Shot("bonus_home");
    EXPECT_EQ(Main().textStage->text, "BONUS");
    EXPECT_GE(TextContrast(*Main().textStage, "BONUS"), 4.5f);
    StartBattle();
    Seconds(1);
    Shot("bonus_battle");
    ASSERT_TRUE(InGame().textBounsTime->gameObject().activeInHierarchy());
    EXPECT_GE(TextContrast(*InGame().textBounsTime, "bonus countdown"), 4.5f);
    EXPECT_GE(TextContrast(InGame().textCoin->rectOnScreen(), Color32::From(InGame().textCoin->color),
                           "battle coin counter"),
              4.5f);
}

TEST_P(GalleryTest, BossFightTitleAndPowerButtonRead) {
    Profile().SetCurrentStage(6);  // a boss under the red sky
    Profile().SetFever(3);
    Reload();
    Shot("boss_home");
    // The top band's two hints stay off the player and off each other.
    Rect player = FighterBox(Game().GetPlayerPos());
    std::vector<Rect> hints;
    for (engine::GameObject* o : {Main().tutorialPowerDraw1.Get(), Main().tutorialUpgradeHp.Get()}) {
        ASSERT_TRUE(o && o->activeInHierarchy());
        Rect r = o->GetComponent<engine::Image>()->rectOnScreen();
        EXPECT_FALSE(Overlaps(r, player)) << o->name << " covers the player";
        hints.push_back(r);
    }
    EXPECT_FALSE(Overlaps(hints[0], hints[1])) << "the power and HP hints overlap";
    Tap("OnTouchFever");
    Frame();
    ASSERT_TRUE(Game().IsFeverUse());
    auto on = Labels(Main().gameObject(), "FeverActive");
    ASSERT_FALSE(on.empty());
    EXPECT_GE(TextContrast(*on.front(), "POWER ON"), 4.5f);
    Shot("power_drawing");
    Tap("OnTouchFever");
    Frame();

    StartBattle();
    Frame(14);  // past the flash into the battle
    auto fight = Labels(InGame().gameObject(), "fight");
    ASSERT_FALSE(fight.empty());
    Shot("boss_fight_title");
    ASSERT_TRUE(fight.front()->gameObject().activeInHierarchy());
    EXPECT_GE(TextContrast(*fight.front(), "FIGHT!"), 4.5f);
    Seconds(1);
    Shot("boss_battle");
}

TEST_P(GalleryTest, NoticesAndAnimatedHints) {
    // The drawing hint's hand moves while the hint shows and nothing is drawn yet.
    engine::GameObject* hand = nullptr;
    for (engine::Image* i : Main().gameObject().GetComponentsInChildren<engine::Image>(true))
        if (i->gameObject().transform().parent() &&
            i->gameObject().transform().parent()->name == "tutorialDrawHand")
            hand = i->gameObject().transform().parent();
    ASSERT_NE(hand, nullptr);
    Frame(20);
    ASSERT_TRUE(hand->activeInHierarchy());
    Vec3 a = hand->transform().localPosition();
    Frame(20);
    Shot("hint_draw_hand");
    EXPECT_GT((hand->transform().localPosition() - a).Length(), 10.f) << "the hand stands still";

    // Thirty hours away: the next scene pays offline coins and says so in a toast that takes no
    // pointer, stays out of the drawing area and fades.
    Profile().mutableUserData().lastLoginTime =
        UserInfo::FormatVisitTime(UserInfo::Clock::now() - std::chrono::hours(30));
    Profile().SaveData();
    Reload();
    int paid = Profile().OffCoinPaid();
    ASSERT_GT(paid, 0);
    auto toast = Labels(Main().gameObject(), "text");
    engine::Text* awayText = nullptr;
    for (engine::Text* t : toast)
        if (t->gameObject().transform().parent()->name == "awayToast") awayText = t;
    ASSERT_NE(awayText, nullptr);
    Frame();
    EXPECT_TRUE(awayText->gameObject().activeInHierarchy());
    EXPECT_EQ(awayText->text, "WHILE YOU WERE AWAY: +" + std::to_string(paid) + " COINS");
    Shot("away_toast");
    EXPECT_GE(TextContrast(*awayText, "away toast"), 4.5f);
    Rect plate = awayText->gameObject().transform().parent()->GetComponent<engine::Image>()->rectOnScreen();
    Rect area = Game().drawLine()->GetDrawArea();
    engine::Camera* cam = Game().GetCamera(E_CAMERA_TYPE::DRAW);
    Vec3 lo = cam->WorldToScreenPoint({area.x, area.y, 0}),
         hi = cam->WorldToScreenPoint({area.xMax(), area.yMax(), 0});
    EXPECT_FALSE(Overlaps(plate, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}))
        << "the toast covers the drawing area";
    EXPECT_NE(Ui().Raycast({plate.x + plate.width * 0.5f, plate.y + plate.height * 0.5f}).object,
              awayText->gameObject().transform().parent());
    Seconds(4.f);
    EXPECT_FALSE(awayText->gameObject().activeInHierarchy()) << "the toast never fades";

    // A stroke that spends all the ink: the ink bar says so.
    DrawLine& draw = *Game().drawLine();
    std::vector<Vec2> zigzag;
    for (int i = 0; i < 60; ++i)
        zigzag.push_back({area.x + 0.3f + (i % 2) * (area.width - 0.6f),
                          area.y + 0.3f + (area.height - 0.6f) * (i / 60.f)});
    Stroke(zigzag);
    EXPECT_LE(draw.GetRemainInk(), 0.f);
    engine::Text* inkOut = nullptr;
    for (engine::Text* t : Labels(Main().gameObject(), "text"))
        if (t->gameObject().transform().parent()->name == "inkOutToast") inkOut = t;
    ASSERT_NE(inkOut, nullptr);
    EXPECT_TRUE(inkOut->gameObject().activeInHierarchy());
    EXPECT_EQ(inkOut->text, "OUT OF INK");
    Shot("out_of_ink");

    // The drag hint's hand in the battle, beside its words at every point of its path.
    Tap("OnTouchFight");
    engine::GameObject* dragHand = nullptr;
    engine::Text* dragText = nullptr;
    for (engine::Image* i : InGame().gameObject().GetComponentsInChildren<engine::Image>(true))
        if (i->gameObject().transform().parent() &&
            i->gameObject().transform().parent()->name == "tutorialDragHand")
            dragHand = i->gameObject().transform().parent();
    for (engine::Text* t : Labels(InGame().gameObject(), "text"))
        if (t->gameObject().transform().parent()->name == "tutorialDrag") dragText = t;
    ASSERT_NE(dragHand, nullptr);
    ASSERT_NE(dragText, nullptr);
    for (int f = 0; f < 90; f += 6) {
        Frame(6);
        if (!dragHand->activeInHierarchy() || !dragText->gameObject().activeInHierarchy()) continue;
        Rect words = GlyphBox(*dragText);
        for (engine::Image* part : dragHand->GetComponentsInChildren<engine::Image>())
            EXPECT_FALSE(Overlaps(part->rectOnScreen(), words)) << "the hand covers its words at frame " << f;
    }
    Shot("hint_drag_hand");
}

TEST_P(GalleryTest, SkinShopAndPanels) {
    Tap("OnTouchSkin");
    Seconds(0.25f);  // the shop has popped in
    Shot("skin_shop");
    int descriptions = 0;
    for (engine::Text* t : Labels(Shop().gameObject(), "skinDsc")) {
        if (!t->gameObject().activeInHierarchy() || t->text.empty()) continue;
        ++descriptions;
        EXPECT_GE(TextContrast(*t, "skin description " + t->text), 4.5f);
    }
    EXPECT_GT(descriptions, 0);
    // Its numbers: gold over the dark band, the green button and the purple one.
    EXPECT_GE(
        TextContrast(Shop().haveCoin->rectOnScreen(), Color32::From(Shop().haveCoin->color), "shop coins"),
        4.5f);
    EXPECT_GE(TextContrast(*Shop().randomSkinPrice, "random skin price"), 4.5f);
    EXPECT_GE(TextContrast(*Shop().adsCoin, "free coins"), 4.5f);
    Tap("OnTouchClose");
    Tap("OnTouchDebug");
    Shot("debug_panel");
}

// A power drawing: the picture to trace reads over the weapon base, and the latest capture shows as
// a framed card clear of the capture frame and of the banner, through the battle.
TEST_P(GalleryTest, PowerDrawingPictureAndCaptureCard) {
    Profile().SetCurrentStage(6);
    Profile().SetFever(3);
    Reload();
    Tap("OnTouchFever");
    Frame();
    ASSERT_TRUE(Game().IsFeverUse());
    engine::GameObject* sketch = Game().previewSketch().Get();
    ASSERT_NE(sketch, nullptr);
    engine::SpriteRenderer* grey = nullptr;
    for (engine::SpriteRenderer* r : sketch->GetComponentsInChildren<engine::SpriteRenderer>())
        if (r->gameObject().name == "PictureGrey") grey = r;
    ASSERT_NE(grey, nullptr);
    ASSERT_TRUE(grey->overMeshes);
    // The grey of the picture, counted over the capture frame: drawn over the weapon base, more of it shows.
    Rect frameRect = Game().sketchScreenShot()->AreaLine->rectOnScreen();
    auto greyPixels = [&] {
        Frame();
        auto tex =
            engine::ScreenCapture::Capture({std::floor(frameRect.x), std::floor(frameRect.y),
                                            std::floor(frameRect.width), std::floor(frameRect.height)});
        int n = 0;
        for (int y = 0; tex && y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x) {
                Color32 c = tex->GetPixel32(x, y);
                if (std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 16 && c.r > 110 && c.r < 175) ++n;
            }
        return n;
    };
    grey->overMeshes = false;
    int under = greyPixels();
    grey->overMeshes = true;
    int over = greyPixels();
    EXPECT_GT(over, under + 200) << "the weapon base still covers the picture";
    Shot("power_picture_over_base");

    // A stroke over the picture: the capture shows in its card.
    Rect area = Game().drawLine()->GetDrawArea();
    std::vector<Vec2> stroke;
    for (int i = 0; i <= 12; ++i)
        stroke.push_back({area.x + area.width * (0.25f + 0.5f * i / 12.f), area.y + area.height * 0.6f});
    Stroke(stroke);
    Frame(2);
    engine::RawImage* image = Game().sketchScreenShot()->ProfileImage.Get();
    ASSERT_TRUE(image->gameObject().activeInHierarchy());
    Shot("power_capture_card");
    auto checkCard = [&](const std::string& when) {
        Rect card = image->rectOnScreen();
        float rim = 6 * Scale();
        Rect outer{card.x - rim, card.y - rim, card.width + 2 * rim, card.height + 2 * rim};
        EXPECT_NEAR(card.width / frameRect.width, 0.2f, 0.01f) << when;
        EXPECT_TRUE(Inside(outer, View())) << when;
        EXPECT_FALSE(Overlaps(outer, frameRect)) << when << ": inside the capture frame";
        Rect banner{View().x, View().y, View().width, 100 * Scale()};
        EXPECT_FALSE(Overlaps(outer, banner)) << when << ": under the banner";
        // Framed: the rim's dark colour just outside the thumbnail.
        auto px = engine::ScreenCapture::Capture(
            {std::floor(outer.x + rim * 0.3f), std::floor(card.y + card.height * 0.5f), 1, 1});
        ASSERT_TRUE(px);
        Color32 c = px->GetPixel32(0, 0);
        EXPECT_LT(c.r + c.g + c.b, 200) << when << ": no rim";
    };
    checkCard("drawing");
    Tap("OnTouchFight");
    Seconds(1.f);
    Shot("power_capture_battle");
    checkCard("battle");
}

// Our duel feedback: a hit's number, "COUNTER", the knocked-out fighter before the fail shade, and
// the nudge of a battle that stands still.
TEST_P(GalleryTest, DuelFeedback) {
    auto drawAndFight = [&] {
        Stroke(PathToEachProp());
        Tap("OnTouchFight");
        Frame();
    };
    auto pointer = [&](engine::InputEvent::Type type, float x) {
        engine::InputEvent e{};
        e.type = type;
        e.position = {x * Scale() + View().x, 400 * Scale()};
        engine->input().Queue(e);
    };
    // Walk in for a second and a half, then stand and fight, every four seconds.
    auto drag = [&](int frame) {
        int at = frame % 240;
        if (at == 0) pointer(engine::InputEvent::Type::PointerDown, 200);
        if (at > 0 && at < 90)
            pointer(engine::InputEvent::Type::PointerMove, 200.f + 20.f * std::min(at, 10));
        if (at == 90) pointer(engine::InputEvent::Type::PointerUp, 400);
    };
    auto shown = [&](const std::string& name) -> engine::Text* {
        for (engine::Text* t : Labels(InGame().gameObject(), name))
            if (t->gameObject().activeInHierarchy()) return t;
        return nullptr;
    };
    drawAndFight();
    Game().GetPlayer()->data.hp = 100000;  // a long duel, so a counter hit comes
    Game().GetEnemy()->data.hp = 100000;
    int f = 0;
    engine::Text* number = nullptr;
    for (; f < 60 * 15 && !number; ++f) {
        drag(f);
        Frame();
        number = shown("hitNumber");
    }
    ASSERT_NE(number, nullptr) << "no hit number";
    // The number pops: larger than its own size just after the hit, its own size once it rises.
    const float ownSize = 54;
    float largest = 0;
    for (int k = 0; k < 14; ++k) {
        largest = std::max(largest, number->fontSize);
        if (k == 3)
            Shot("duel_hit_number_pop");
        else
            Frame();
    }
    EXPECT_GT(largest, ownSize * 1.3f) << "the hit number does not pop";
    EXPECT_FLOAT_EQ(number->fontSize, ownSize) << "the hit number does not settle";
    Shot("duel_hit_number");
    ASSERT_TRUE(number->gameObject().activeInHierarchy());
    EXPECT_GE(TextContrast(GlyphBox(*number), Color32::From(number->color), "hit number"), 4.5f);
    engine::Text* counter = nullptr;
    for (; f < 60 * 40 && !counter; ++f) {
        drag(f);
        Frame();
        counter = shown("hitCounter");
    }
    ASSERT_NE(counter, nullptr) << "no counter hit in forty seconds";
    Frame(4);
    Shot("duel_counter");
    ASSERT_TRUE(counter->gameObject().activeInHierarchy());
    EXPECT_GE(TextContrast(GlyphBox(*counter), Color32::From(counter->color), "COUNTER"), 4.5f);

    Game().GetPlayer()->data.hp = 1;
    for (int g = 0; g < 60 * 15 && !InGame().fail->activeSelf(); ++g) Frame();
    ASSERT_TRUE(InGame().fail->activeSelf());
    // The knock-out's burst at the fallen player, gone before the fail shade eases in.
    KnockOutBeat* beat = InGame().gameObject().GetComponent<KnockOutBeat>();
    ASSERT_NE(beat, nullptr);
    Frame(3);
    EXPECT_GE(beat->beatAge(), 0.f) << "no beat at the player's knock-out";
    EXPECT_GT(beat->liveParticles(), 0);
    Shot("ko_loss_burst");
    Seconds(0.4f);
    Shot("duel_knockout");
    EXPECT_EQ(beat->liveParticles(), 0) << "the burst runs into the fail shade";
    Seconds(1.f);
    Shot("duel_knockout_fail");
    for (const char* name : {"failTitle", "failHint"}) {
        auto found = Labels(InGame().gameObject(), name);
        ASSERT_FALSE(found.empty()) << name;
        EXPECT_GE(TextContrast(*found.front(), name), 4.5f);
    }
    // The enemy's weapon name is not drawn over the fail panel.
    engine::TextMesh* weaponName = Game().GetEnemy()->weaponName.Get();
    ASSERT_NE(weaponName, nullptr);
    EXPECT_EQ(weaponName->color.a, 0.f);
    Tap("OnTouchFail");
    Frame();

    Profile().SetCurrentStage(6);  // past the battle hints
    Reload();
    drawAndFight();
    Game().GetPlayer()->data.hp = 100000;
    Seconds(10.2f);
    engine::Text* nudge = nullptr;
    for (engine::Text* t : Labels(InGame().gameObject(), "text"))
        if (t->gameObject().transform().parent()->name == "stillNudge") nudge = t;
    ASSERT_NE(nudge, nullptr);
    EXPECT_TRUE(nudge->gameObject().activeInHierarchy());
    Frame(30);
    Shot("still_nudge");
    EXPECT_GE(TextContrast(*nudge, "still nudge"), 4.5f);
}

// How the screens answer a finger: a held card, a refused upgrade's shake, the options modal over its
// backdrop (opening and settled) clear of the prices, the popups' first frames and their buttons inside
// their panels, and the flashes into the battle and the result.
TEST_P(GalleryTest, TouchesPopupsAndTransitions) {
    Profile().mutableUserData().coin = 30;  // attack affordable, ink not
    Main().SetCoin();
    Main().SetUpgradeUI();
    Frame();
    auto pointer = [&](engine::InputEvent::Type type, Vec2 at) {
        engine::InputEvent e{};
        e.type = type;
        e.position = at;
        engine->input().Queue(e);
    };
    auto rectOf = [&](const std::string& handler) {
        engine::Button* b = Ui().FindActiveButton(handler);
        EXPECT_NE(b, nullptr) << handler;
        return b ? b->gameObject().GetComponent<engine::RectTransform>()->rectOnScreen() : Rect{};
    };
    auto centre = [](Rect r) { return Vec2{r.x + r.width / 2, r.y + r.height / 2}; };
    Vec2 attack = centre(rectOf("OnTouchUpgradeAttack"));
    pointer(engine::InputEvent::Type::PointerDown, attack);
    Frame(3);
    Shot("touch_held_card");
    pointer(engine::InputEvent::Type::PointerUp, attack);
    Frame();
    Vec2 ink = centre(rectOf("OnTouchUpgradeBuyInk"));
    pointer(engine::InputEvent::Type::PointerDown, ink);
    Frame();
    pointer(engine::InputEvent::Type::PointerUp, ink);
    Frame(2);
    Shot("touch_refused_upgrade");
    Seconds(0.5f);

    Tap("OnTouchSettings");
    Shot("options_opening");
    Seconds(0.3f);
    Shot("options");
    // The panel clears the price row, and its minus is as large as its plus.
    Rect frame{};
    for (engine::Image* i : Main().gameObject().GetComponentsInChildren<engine::Image>())
        if (i->gameObject().name == "frame") frame = i->rectOnScreen();
    for (engine::Image* i : Main().gameObject().GetComponentsInChildren<engine::Image>()) {
        if (i->gameObject().name == "priceBG") {
            EXPECT_GT(frame.y, i->rectOnScreen().yMax()) << "the options panel cuts through the prices";
        }
    }
    Rect minus = rectOf("OnTouchMusicDown"), plus = rectOf("OnTouchMusicUp");
    EXPECT_EQ(minus.width, plus.width);
    EXPECT_EQ(minus.height, plus.height);
    Tap("OnTouchSettingsClose");

    Profile().SetCurrentStage(3);  // the win announces a new weapon
    Reload();
    StartBattle();
    Shot("battle_flash");
    Game().SetGameState(E_GAME_STATE::END);
    InGame().DelayShowWin();
    int frames = 0;
    while (!InGame().win->activeSelf() && frames++ < 200) Frame();
    Shot("win_flash");
    while (!InGame().getWeapon->activeSelf() && frames++ < 400) Frame();
    ASSERT_TRUE(InGame().getWeapon->activeSelf());
    Shot("new_weapon_opening");
    Seconds(0.3f);
    Shot("new_weapon");
    // Its OK button lies inside the panel's face, clear of the rim.
    Rect panel{};
    for (engine::GameObject* child : InGame().getWeapon->transform().children())
        if (child->name == "panel") panel = child->GetComponent<engine::RectTransform>()->rectOnScreen();
    Rect ok = rectOf("OnTouchWeaponGet");
    float rim = 6 * Scale();
    EXPECT_TRUE(Inside({ok.x - rim, ok.y - rim, ok.width + 2 * rim, ok.height + 2 * rim}, panel))
        << "the OK button sits on the panel's border";
}

INSTANTIATE_TEST_SUITE_P(Sizes, GalleryTest,
                         ::testing::Values(GallerySize{720, 1280}, GallerySize{1080, 2400},
                                           GallerySize{1280, 720}),
                         [](const ::testing::TestParamInfo<GallerySize>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
