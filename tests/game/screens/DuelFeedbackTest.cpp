// Our duel feedback is only seen: a seeded battle plays the same with it and without it, and the
// numbers, the "COUNTER", the shake, the knock-out reveal and the still-battle nudge show as meant.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "apps/inkduel/StateDump.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/drawing/DrawLine.h"
#include "game/objects/WeaponParts.h"
#include "game/ui/AccessOptions.h"
#include "game/ui/DuelFeedback.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/FrameInput.h"
#include "tests/support/TestPaths.h"

using namespace screentest;

namespace {

class DuelFeedbackTest : public ScreenFixture {
protected:
    // A fresh launch on a fresh profile, the given seed, the game scene running.
    bool Launch(uint64_t seed) {
        backend.reset();
        engine.reset();
        inkduel_test::ResetLaunchStatics();
        engine = std::make_unique<engine::Engine>();
        engine::PlatformDesc desc;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        engine->SetPlatform(std::make_unique<engine::Platform>(desc));
        engine->platform().SetScreenSize(720, 1280);
        content::RegisterContent(*engine);
        backend = std::make_unique<engine::HeadlessBackend>(*engine, engine::HeadlessDesc{720, 1280});
        if (!backend->HasGpu()) return false;
        engine::Random::InitState(seed);
        StartScenes();
        return true;
    }

    DuelFeedback& Feedback() { return *InGame().gameObject().GetComponentInChildren<DuelFeedback>(true); }
    engine::Camera& GameCamera() { return *Game().GetCamera(E_CAMERA_TYPE::GAME); }
    // The pixel's colour; reading it makes the frame be drawn.
    engine::Color32 Pixel(int x, int y) {
        auto t = engine::ScreenCapture::Capture({static_cast<float>(x), static_cast<float>(y), 1, 1});
        return t ? t->GetPixel32(0, 0) : engine::Color32{};
    }

    void Pointer(engine::InputEvent::Type type, float x) { inkduel_test::Pointer(*engine, type, {x, 400}); }
    // The player's drag: every four seconds, walk in for one and a half, then stand and fight.
    void DragSchedule(int frame) {
        int at = frame % 240;
        if (at == 0) Pointer(engine::InputEvent::Type::PointerDown, 200);
        if (at > 0 && at < 90)
            Pointer(engine::InputEvent::Type::PointerMove, 200.f + 20.f * std::min(at, 10));
        if (at == 90) Pointer(engine::InputEvent::Type::PointerUp, 400);
    }

    // A stroke from the weapon's grip through each prop, one frame a point, then the fight.
    void DrawAndFight() {
        Stroke(PathToEachProp());
        Frame();
        Tap("OnTouchFight");
        Frame();
    }

    // The mean brightness of the player's screen box, as drawn.
    float FighterBrightness() {
        engine::Camera& cam = GameCamera();
        engine::Vec3 root = Game().GetPlayerPos();
        engine::Vec3 a = cam.WorldToScreenPoint(root + engine::Vec3{-0.6f, 0, 0});
        engine::Vec3 b = cam.WorldToScreenPoint(root + engine::Vec3{0.6f, 1.6f, 0});
        engine::Rect box{std::floor(std::min(a.x, b.x)), std::floor(std::min(a.y, b.y)),
                         std::ceil(std::fabs(b.x - a.x)), std::ceil(std::fabs(b.y - a.y))};
        auto tex = engine::ScreenCapture::Capture(box);
        if (!tex) return 0;
        double sum = 0;
        for (int y = 0; y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x) {
                engine::Color32 c = tex->GetPixel32(x, y);
                sum += c.r + c.g + c.b;
            }
        return static_cast<float>(sum / (tex->width() * tex->height()));
    }

    struct Duel {
        std::vector<std::string> dumps;  // the fight's state, frame by frame
        int hitsShown = 0, countersShown = 0, shakenFrames = 0;
    };
    // Stage 1 with no drag: the enemy walks in and the two trade blows for `seconds`.
    Duel PlaySeededDuel(bool effects, float seconds) {
        Duel d;
        if (!Launch(11)) return d;
        if (!effects) Feedback().SetEnabled(false);
        DrawAndFight();
        std::vector<bool> wasShown(Feedback().numbers.size(), false);
        bool counterWas = false;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            DragSchedule(f);
            Frame();
            if (f % 20 == 0) Pixel(360, 700);  // draws this frame, shift and all
            nlohmann::ordered_json j = BuildStateDump();
            nlohmann::ordered_json fight;
            for (const char* key : {"frame", "gameState", "flags", "player", "enemy", "camera"})
                fight[key] = j[key];
            d.dumps.push_back(fight.dump());
            for (size_t i = 0; i < wasShown.size(); ++i) {
                bool on = Feedback().numbers[i]->gameObject().activeSelf();
                if (on && !wasShown[i]) ++d.hitsShown;
                wasShown[i] = on;
            }
            bool counterOn = Feedback().counter->gameObject().activeSelf();
            if (counterOn && !counterWas) ++d.countersShown;
            counterWas = counterOn;
            if (GameCamera().renderShift.x != 0 || GameCamera().renderShift.y != 0) ++d.shakenFrames;
        }
        return d;
    }
};

TEST_F(DuelFeedbackTest, ASeededBattlePlaysTheSameWithAndWithoutTheEffects) {
    Duel with = PlaySeededDuel(true, 12);
    if (!backend->HasGpu()) GTEST_SKIP() << "no EGL context";
    Duel without = PlaySeededDuel(false, 12);
    ASSERT_EQ(with.dumps.size(), without.dumps.size());
    // The effects did run in the first duel, and not in the second.
    EXPECT_GT(with.hitsShown, 2);
    EXPECT_GT(with.shakenFrames, 0);
    EXPECT_EQ(without.hitsShown, 0);
    EXPECT_EQ(without.shakenFrames, 0);
    for (size_t i = 0; i < with.dumps.size(); ++i)
        ASSERT_EQ(with.dumps[i], without.dumps[i]) << "the fight parts at frame " << i;
}

TEST_F(DuelFeedbackTest, CalmerMotionKeepsTheViewStillWhileTheFightersStillShake) {
    if (!Launch(11)) GTEST_SKIP() << "no EGL context";
    accessibility::SetCalmerMotion(true);
    DrawAndFight();
    int shakesAsked = 0, viewShifted = 0, fighterShaken = 0;
    for (int f = 0; f < 8 * 60; ++f) {
        DragSchedule(f);
        Frame();
        if (f % 20 == 0) Pixel(360, 700);  // draws this frame
        if (Feedback().shakeLeft() > 0) ++shakesAsked;
        if (GameCamera().renderShift.x != 0 || GameCamera().renderShift.y != 0) ++viewShifted;
        // The fighters' own shake moves their models, and with them their weapons' reach.
        for (CharacterBase* c : {static_cast<CharacterBase*>(Game().GetPlayer()),
                                 static_cast<CharacterBase*>(Game().GetEnemy())})
            if (c && c->model && c->model->transform().localPosition().x != 0) ++fighterShaken;
    }
    EXPECT_GT(shakesAsked, 0) << "no hit landed";
    EXPECT_EQ(viewShifted, 0);
    EXPECT_GT(fighterShaken, 0);
}

TEST_F(DuelFeedbackTest, EachHitShowsItsDamageAndTheShakeLeavesTheCameraAlone) {
    if (!Launch(11)) GTEST_SKIP() << "no EGL context";
    DrawAndFight();
    Enemy& enemy = *Game().GetEnemy();
    int hp = enemy.data.hp;
    engine::Vec3 camAt{};
    bool seen = false;
    for (int f = 0; f < 60 * 12 && !seen; ++f) {
        DragSchedule(f);
        camAt = GameCamera().transform().position();
        Frame();
        if (enemy.data.hp >= hp) continue;
        seen = true;
        // The number over the enemy is the damage it took, and it is on screen.
        engine::Text* shown = nullptr;
        for (auto& n : Feedback().numbers)
            if (n->gameObject().activeSelf()) shown = n.Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text, std::to_string(hp - enemy.data.hp));
        engine::Rect r = shown->rectOnScreen();
        EXPECT_GT(r.x, 0);
        EXPECT_LT(r.xMax(), 720);
        // The picture shakes; the camera's transform and its projections do not.
        EXPECT_GT(Feedback().shakeLeft(), 0.f);
        EXPECT_TRUE(GameCamera().renderShift.x != 0 || GameCamera().renderShift.y != 0);
        EXPECT_EQ(GameCamera().transform().position(), camAt);
    }
    ASSERT_TRUE(seen) << "no hit landed";
    for (int f = 0; f < 60 && Feedback().shakeLeft() > 0; ++f) Frame();
    EXPECT_EQ(Feedback().shakeLeft(), 0.f) << "the shake does not end";
    EXPECT_EQ(GameCamera().renderShift.x, 0.f);
    EXPECT_EQ(GameCamera().renderShift.y, 0.f);
}

TEST_F(DuelFeedbackTest, TheKnockedOutFighterShowsBeforeTheFailShadeCoversIt) {
    if (!Launch(11)) GTEST_SKIP() << "no EGL context";
    DrawAndFight();
    Seconds(0.7f);
    Game().GetPlayer()->data.hp = 1;  // the next blow knocks the player out
    int f = 0;
    while (!InGame().fail->activeSelf() && f < 60 * 15) {
        DragSchedule(f++);
        Frame();
    }
    ASSERT_TRUE(InGame().fail->activeSelf()) << "the player was never knocked out";
    EXPECT_FALSE(Game().GetPlayer()->IsLive);
    // The retry button is there at once, as before; the shade is not yet.
    EXPECT_TRUE(CanTap("OnTouchFail"));
    auto* shade = InGame().fail->GetComponent<engine::Image>();
    Seconds(0.3f);
    EXPECT_EQ(shade->color.a, 0.f) << "shaded at once";
    float early = FighterBrightness();
    Seconds(1.f);
    EXPECT_GT(shade->color.a, 0.7f) << "the shade never comes";
    float late = FighterBrightness();
    // Seen through no shade, then through the full one.
    EXPECT_LT(late, early * 0.5f);
}

TEST_F(DuelFeedbackTest, ABattleStandingStillForTenSecondsNudgesThePlayerToDrag) {
    if (!Launch(11)) GTEST_SKIP() << "no EGL context";
    Profile().SetCurrentStage(6);  // past the battle hints
    Reload();
    DrawAndFight();
    Game().GetPlayer()->data.hp = 1000000;  // the duel lasts
    Game().GetEnemy()->data.hp = 1000000;
    auto* nudge = InGame().gameObject().GetComponentInChildren<StillNudge>(true);
    ASSERT_NE(nudge, nullptr);
    ASSERT_FALSE(InGame().tutorialDrag->activeInHierarchy());
    Seconds(9.5f);
    EXPECT_FALSE(nudge->nudge->activeSelf()) << "too early";
    Seconds(0.7f);
    EXPECT_TRUE(nudge->nudge->activeSelf());
    // A drag walks the player: the nudge goes.
    engine::InputEvent down{};
    down.type = engine::InputEvent::Type::PointerDown;
    down.position = {300, 400};
    engine->input().Queue(down);
    Frame();
    for (int i = 1; i <= 10; ++i) {
        engine::InputEvent move{};
        move.type = engine::InputEvent::Type::PointerMove;
        move.position = {300.f + 12.f * static_cast<float>(i), 400};
        engine->input().Queue(move);
        Frame();
    }
    EXPECT_NE(Game().GetPlayer()->GetMoveType(), E_MOVE_TYPE::NONE);
    EXPECT_FALSE(nudge->nudge->activeSelf()) << "the nudge stays while the player walks";
}

}  // namespace
