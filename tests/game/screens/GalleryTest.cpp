// The look of every screen and state, rendered headless at a phone's reference size and at a tall
// phone's: pictures land in build/test-output/gallery/<W>x<H>/, and what can be measured on them is:
// the contrast of texts against what surrounds their glyphs, the player standing clear of the top
// band, both fighters and the enemy's name on screen once the opening move is over, labels that do
// not overlap, and the flying coins' counter showing over the result shade.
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
    fs::path out;

    void SetUp() override {
        PopupDebug::enabled = true;
        const GallerySize size = GetParam();
        engine->platform().SetScreenSize(size.width, size.height);
        out = inkduel_test::BinaryDir() / "test-output" / "gallery" /
              (std::to_string(size.width) + "x" + std::to_string(size.height));
        fs::create_directories(out);
        BootOnGpu(size.width, size.height);
    }

    void Shot(const std::string& name) {
        Frame();
        EXPECT_TRUE(backend->SaveScreenshot(out / (name + ".png"))) << name;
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

    // A stroke in drawing-plane world points, one frame a point.
    void Stroke(const std::vector<Vec2>& points) {
        engine::Camera* cam = Game().GetCamera(E_CAMERA_TYPE::DRAW);
        for (size_t i = 0; i < points.size(); ++i) {
            Vec3 s = cam->WorldToScreenPoint({points[i].x, points[i].y, 0});
            engine::InputEvent e{};
            e.type = i == 0 ? engine::InputEvent::Type::PointerDown : engine::InputEvent::Type::PointerMove;
            e.position = {s.x, s.y};
            engine->input().Queue(e);
            Frame();
        }
        Vec3 s = cam->WorldToScreenPoint({points.back().x, points.back().y, 0});
        engine::InputEvent up{};
        up.type = engine::InputEvent::Type::PointerUp;
        up.position = {s.x, s.y};
        engine->input().Queue(up);
        Frame();
    }

    // The screen box of a fighter: feet to the top of the head, a body's width either side.
    Rect FighterBox(const Vec3& root) {
        engine::Camera* cam = Game().GetCamera(E_CAMERA_TYPE::GAME);
        Vec3 a = cam->WorldToScreenPoint(root + Vec3{-0.45f, 0, 0});
        Vec3 b = cam->WorldToScreenPoint(root + Vec3{0.45f, 2.55f, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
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
    EXPECT_GE(TextContrast(*attackUp.front(), "ATTACK UP"), 3.f);
    Shot("home_upgrade_text");
    Seconds(1.2f);

    // A stroke from the grip over the head and out through the props links all of them.
    DrawLine& draw = *Game().drawLine;
    std::vector<Vec2> path;
    Vec3 grip = draw.GetWeaponBase()->transform().position();
    path.push_back({grip.x, grip.y + 0.3f});
    Rect area = draw.GetDrawArea();
    for (WeaponProp* prop : draw.GetWeaponBase()->GetComponentsInChildren<WeaponProp>(true)) {
        Vec3 p = prop->transform().position();
        path.push_back({grip.x, p.y});
        path.push_back({(grip.x + p.x) * 0.5f, p.y});
        path.push_back({p.x, p.y});
        path.push_back({grip.x, p.y});
    }
    for (Vec2& p : path)
        p = {std::clamp(p.x, area.x + 0.2f, area.xMax() - 0.2f),
             std::clamp(p.y, area.y + 0.2f, area.yMax() - 0.2f)};
    Stroke(path);
    Frame();
    Shot("drawing_linked_texts");
    auto powerUps = Labels(Main().gameObject(), "PowerUpText");
    auto attached = Labels(Main().gameObject(), "AttachedText");
    ASSERT_FALSE(powerUps.empty());
    ASSERT_FALSE(attached.empty());
    for (engine::Text* t : attached) EXPECT_GE(TextContrast(*t, "ATTACHED"), 3.f);
    for (engine::Text* t : powerUps) EXPECT_GE(TextContrast(*t, "POWER UP"), 3.f);
    for (size_t i = 0; i < powerUps.size(); ++i)
        for (size_t j = i + 1; j < powerUps.size(); ++j)
            EXPECT_FALSE(Overlaps(GlyphBox(*powerUps[i]), GlyphBox(*powerUps[j])))
                << "POWER UP " << i << " and " << j;
    Seconds(1.2f);
    Shot("drawing");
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
    Tap("OnTouchWin");
    Frame();

    StartBattle();
    Seconds(1);
    PlayerDies();
    Shot("fail");
}

TEST_P(GalleryTest, BossFightTitleAndPowerButtonRead) {
    Profile().SetCurrentStage(6);  // a boss under the red sky
    Profile().SetFever(3);
    Reload();
    Shot("boss_home");
    Tap("OnTouchFever");
    Frame();
    ASSERT_TRUE(Game().IsFeverUse);
    auto on = Labels(Main().gameObject(), "FeverActive");
    ASSERT_FALSE(on.empty());
    EXPECT_GE(TextContrast(*on.front(), "POWER ON"), 3.f);
    Shot("power_drawing");
    Tap("OnTouchFever");
    Frame();

    StartBattle();
    Frame(6);
    auto fight = Labels(InGame().gameObject(), "fight");
    ASSERT_FALSE(fight.empty());
    Shot("boss_fight_title");
    ASSERT_TRUE(fight.front()->gameObject().activeInHierarchy());
    EXPECT_GE(TextContrast(*fight.front(), "FIGHT!"), 3.f);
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
    EXPECT_GE(TextContrast(*awayText, "away toast"), 3.f);
    Rect plate = awayText->gameObject().transform().parent()->GetComponent<engine::Image>()->rectOnScreen();
    Rect area = Game().drawLine->GetDrawArea();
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
    DrawLine& draw = *Game().drawLine;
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

    // The drag hint's hand in the battle.
    Tap("OnTouchFight");
    Seconds(0.8f);
    Shot("hint_drag_hand");
}

TEST_P(GalleryTest, SkinShopAndPanels) {
    Tap("OnTouchSkin");
    Frame();
    Shot("skin_shop");
    int descriptions = 0;
    for (engine::Text* t : Labels(Shop().gameObject(), "skinDsc")) {
        if (!t->gameObject().activeInHierarchy() || t->text.empty()) continue;
        ++descriptions;
        EXPECT_GE(TextContrast(*t, "skin description " + t->text), 3.f);
    }
    EXPECT_GT(descriptions, 0);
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
    ASSERT_TRUE(Game().IsFeverUse);
    engine::GameObject* sketch = Game().previewSketch.Get();
    ASSERT_NE(sketch, nullptr);
    engine::SpriteRenderer* grey = nullptr;
    for (engine::SpriteRenderer* r : sketch->GetComponentsInChildren<engine::SpriteRenderer>())
        if (r->gameObject().name == "PictureGrey") grey = r;
    ASSERT_NE(grey, nullptr);
    ASSERT_TRUE(grey->overMeshes);
    // The grey of the picture, counted over the capture frame: drawn over the weapon base, more of it shows.
    Rect frameRect = Game().sketchScreenShot->AreaLine->rectOnScreen();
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
    Rect area = Game().drawLine->GetDrawArea();
    std::vector<Vec2> stroke;
    for (int i = 0; i <= 12; ++i)
        stroke.push_back({area.x + area.width * (0.25f + 0.5f * i / 12.f), area.y + area.height * 0.6f});
    Stroke(stroke);
    Frame(2);
    engine::RawImage* image = Game().sketchScreenShot->ProfileImage.Get();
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
        DrawLine& draw = *Game().drawLine;
        Vec3 grip = draw.GetWeaponBase()->transform().position();
        Rect area = draw.GetDrawArea();
        std::vector<Vec2> path{{grip.x, grip.y + 0.3f}};
        for (WeaponProp* prop : draw.GetWeaponBase()->GetComponentsInChildren<WeaponProp>(true)) {
            Vec3 p = prop->transform().position();
            path.push_back({grip.x, p.y});
            path.push_back({p.x, p.y});
        }
        for (Vec2& p : path)
            p = {std::clamp(p.x, area.x + 0.2f, area.xMax() - 0.2f),
                 std::clamp(p.y, area.y + 0.2f, area.yMax() - 0.2f)};
        Stroke(path);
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
    Frame(4);
    Shot("duel_hit_number");
    ASSERT_TRUE(number->gameObject().activeInHierarchy());
    EXPECT_GE(TextContrast(GlyphBox(*number), Color32::From(number->color), "hit number"), 3.f);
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
    EXPECT_GE(TextContrast(GlyphBox(*counter), Color32::From(counter->color), "COUNTER"), 3.f);

    Game().GetPlayer()->data.hp = 1;
    for (int g = 0; g < 60 * 15 && !InGame().fail->activeSelf(); ++g) Frame();
    ASSERT_TRUE(InGame().fail->activeSelf());
    Seconds(0.45f);
    Shot("duel_knockout");
    Seconds(1.f);
    Shot("duel_knockout_fail");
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
    EXPECT_GE(TextContrast(*nudge, "still nudge"), 3.f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GalleryTest,
                         ::testing::Values(GallerySize{720, 1280}, GallerySize{1080, 2400}),
                         [](const ::testing::TestParamInfo<GallerySize>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
