// A power drawing played through the real frame loop on the headless GPU: fever armed from a full
// gauge, the picture traced stroke by stroke with the gauge following each capture, the summoned
// weapon fought with to a win; and a power drawing that does not match.
#include <random>

#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/drawing/SketchScreenShot.h"
#include "game/objects/WeaponParts.h"
#include "game/ui/PopupInGame.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "tests/game/sketch/SketchFixture.h"

namespace sketch_test {
namespace {

using content::sketches::GetSketchOutline;

// Walks the player every physics step while held, as the drag surface does.
class Walker : public Behaviour {
public:
    INKDUEL_COMPONENT(Walker)
    bool on = false;
    void FixedUpdate() override {
        GameManager* gm = GameManager::Existing();
        Player* p = gm ? gm->GetPlayer() : nullptr;
        if (on && p && gm->GetGameState() == E_GAME_STATE::BATTLE && !p->IsKnockBack()) p->PosUpdate(true);
    }
};

class FeverStageTest : public SketchGpuTest {
protected:
    PopupMain& Main() { return *PopupManager::Instance()->GetPopup<PopupMain>(E_POPUP_TYPE::MAIN); }
    PopupInGame& InGame() { return *PopupManager::Instance()->GetPopup<PopupInGame>(E_POPUP_TYPE::INGAME); }
    std::vector<Stroke> Traced(E_SKETCH_TYPE type, unsigned seed) {
        std::mt19937 rng(seed);
        std::vector<Stroke> out;
        for (const Stroke& s : GetSketchOutline(type).strokes) out.push_back(HandTrace(s, rng));
        return out;
    }
    int RunUntil(const std::function<bool()>& done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }
};

TEST_F(FeverStageTest, ATracedSketchSummonsItsWeaponWhichWinsTheFight) {
    ArmFever(E_SKETCH_TYPE::CAR);
    ASSERT_TRUE(Game().previewSketch());
    for (Collider* c : Game().previewSketch()->GetComponentsInChildren<Collider>(true))
        EXPECT_FALSE(c->enabled());

    // Every stroke is captured and scored; the gauge shows the sum of the three scores.
    float last = -1;
    std::vector<Stroke> strokes = Traced(E_SKETCH_TYPE::CAR, 11);
    for (size_t i = 0; i < strokes.size(); ++i) {
        SCOPED_TRACE(i);
        DrawStroke(strokes[i]);
        ASSERT_TRUE(Game().IsSketch());
        EXPECT_FALSE(Game().IsFeverUse());
        float value = Draw().GetSummonWeaponConditionValue();
        EXPECT_GT(value, last);
        last = value;
        EXPECT_NEAR(Main().feverConditionGage->fillAmount, std::max(0.f, value), 1e-6f);
        EXPECT_EQ(Main().textFeverPercent->text,
                  std::to_string(static_cast<int>(std::max(0.f, value) * 100)) + "%");
        EXPECT_EQ(Game().IsWeaponSummon(), i + 1 == strokes.size());
        // The latest capture is shown, at the capture's own size.
        const auto& capture = Game().sketchScreenShot()->LatestCapture();
        ASSERT_TRUE(capture);
        RawImage* image = Game().sketchScreenShot()->ProfileImage.Get();
        EXPECT_TRUE(image->gameObject().activeSelf());
        EXPECT_EQ(image->texture, capture);
    }
    ASSERT_TRUE(Game().IsWeaponSummon());
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_EQ(Profile().PowerDrawCount(), 1);
    Player& player = *Game().GetPlayer();
    EXPECT_TRUE(player.IsSummonWeapon());
    EXPECT_EQ(player.GetSketchType(), E_SKETCH_TYPE::CAR);
    EXPECT_TRUE(Main().FeverComplete->activeSelf());
    // Drawing stops with the match: a further stroke leaves nothing new.
    size_t lines = Draw().CompleteLines().size();
    DrawStroke({{0, 0}, {0.5f, 0.5f}, {1, 0}});
    EXPECT_EQ(Draw().CompleteLines().size(), lines);

    Tap("OnTouchFight");
    ASSERT_EQ(Game().GetGameState(), E_GAME_STATE::BATTLE);
    Walker* walker = GameObject::Create("Walker")->AddComponent<Walker>();
    walker->on = true;
    ASSERT_GT(RunUntil([&] { return Game().GetEnemyPos().x - Game().GetPlayerPos().x < 3.f; }, 900), 0);
    walker->on = false;
    player.MoveStop();
    ASSERT_GT(RunUntil([&] { return Game().GetGameState() == E_GAME_STATE::END; }, 60 * 60), 0);
    EXPECT_TRUE(player.IsLive);
    EXPECT_FALSE(Game().GetEnemy()->IsLive);
    EXPECT_EQ(player.counterAttackCount, 0);  // no counters with a summoned weapon
    ASSERT_GT(RunUntil([&] { return InGame().win && InGame().win->activeSelf(); }, 120), 0);
    EXPECT_EQ(Profile().Fever(), 1);  // spent, then the stage's one charge
    EXPECT_EQ(Profile().CurrentStage(), 4);
}

TEST_F(FeverStageTest, APowerDrawingThatDoesNotMatchStaysAnOrdinaryWeaponWithoutProps) {
    ArmFever(E_SKETCH_TYPE::HEART);
    // A zigzag across the picture's box.
    std::mt19937 rng(3);
    DrawStroke(HandTrace(
        {{-1.6f, 1.6f}, {1.6f, 1.2f}, {-1.6f, 0.6f}, {1.6f, 0.0f}, {-1.6f, -0.6f}, {1.6f, -1.2f}}, rng));
    EXPECT_TRUE(Game().IsSketch());
    EXPECT_FALSE(Game().IsWeaponSummon());
    EXPECT_LT(Draw().GetSummonWeaponConditionValue(), 1.0f);
    Player& player = *Game().GetPlayer();
    EXPECT_FALSE(player.IsSummonWeapon());
    EXPECT_EQ(player.accLinkCount, 0);
    // The drawn line is the weapon in the hand, and a sketch brings no props.
    ASSERT_TRUE(Draw().GetUseCompleteGroup());
    EXPECT_FALSE(Draw().GetUseCompleteGroup()->GetComponentsInChildren<LineRenderer>().empty());
    EXPECT_TRUE(Draw().GetWeaponBase()->GetComponentsInChildren<WeaponProp>(true).empty());
    EXPECT_EQ(Draw().GetlinkPropCount(), 0);
}

TEST_F(FeverStageTest, WithFeverOffTheFirstStrokeIsAnOrdinaryDrawing) {
    Profile().SetCurrentStage(3);
    Profile().SetFever(3);
    Game().LoadHome();
    Frames(3);
    DrawStroke({{-1, 0}, {0, 0.5f}, {1, 0}});
    EXPECT_FALSE(Game().IsSketch());
    EXPECT_EQ(Profile().PowerDrawCount(), 0);
    EXPECT_FALSE(Game().sketchScreenShot()->LatestCapture());
}

}  // namespace
}  // namespace sketch_test
