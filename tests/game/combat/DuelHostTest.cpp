// The fighters and the drawing reach the game around them only through the hosts and screens they
// declare. Each lookup must find the scene's live manager and popups, and none where the scene has none,
// even after an earlier scene set the lookups up: a kept pointer would outlive its scene.
#include "engine/render/Camera.h"
#include "game/combat/DuelHost.h"
#include "game/combat/DuelScreens.h"
#include "game/drawing/DrawHost.h"
#include "game/drawing/DrawLine.h"
#include "game/drawing/DrawScreens.h"
#include "game/ui/PopupSkinShop.h"
#include "tests/game/combat/BattleFixture.h"

namespace {

class DuelHostTest : public BattleFixture {
protected:
    static bool AnyFound() {
        return IDuelHost::Current() || IDrawHost::Current() || IDuelScreens::Current() ||
               IDrawScreens::Current();
    }
};

TEST_F(DuelHostTest, OnlyTheGameSceneHasHostsAndScreens) {
    // Another launch in this process may have set the lookups already; the start-up scene has no manager.
    EXPECT_FALSE(AnyFound());
    StartBattle();
    EXPECT_TRUE(IDuelHost::Current() && IDrawHost::Current() && IDuelScreens::Current() &&
                IDrawScreens::Current());
    engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
    EXPECT_FALSE(AnyFound());
}

TEST_F(DuelHostTest, TheHostAnswersAsTheManagerDoes) {
    StartBattle();
    GameManager& gm = Game();
    IDrawHost& host = *IDrawHost::Current();
    EXPECT_EQ(static_cast<IDuelHost*>(&host), IDuelHost::Current());  // one host for both

    struct Same {
        const char* what;
        const void* host;
        const void* manager;
    };
    const Same same[] = {
        {"player", host.GetPlayer(), gm.GetPlayer()},
        {"enemy", host.GetEnemy(), gm.GetEnemy()},
        {"player object", host.GetPlayerObject(), gm.GetPlayerObject()},
        {"profile", &host.UserData(), &gm.UserData()},
        {"stage", host.stageData(), gm.stageData()},
        {"drawing", host.drawLine(), gm.drawLine().Get()},
        {"game camera", host.GameCamera(), gm.GetCamera(E_CAMERA_TYPE::GAME)},
        {"draw camera", host.DrawCamera(), gm.GetCamera(E_CAMERA_TYPE::DRAW)},
    };
    for (const Same& s : same) {
        EXPECT_NE(s.manager, nullptr) << s.what;
        EXPECT_EQ(s.host, s.manager) << s.what;
    }
    EXPECT_NE(host.GameCamera(), host.DrawCamera());
    EXPECT_EQ(host.GetPlayerPos().x, gm.GetPlayerPos().x);
    EXPECT_EQ(host.GetEnemyPos().x, gm.GetEnemyPos().x);

    // What the host says follows the manager, and what the fighters tell it lands there.
    for (bool summoned : {true, false}) {
        gm.SetWeaponSummon(summoned);
        EXPECT_EQ(host.IsWeaponSummon(), summoned);
    }
    EXPECT_EQ(host.GetGameState(), E_GAME_STATE::BATTLE);
    host.SetGameState(E_GAME_STATE::END);
    EXPECT_EQ(gm.GetGameState(), E_GAME_STATE::END);
    EXPECT_EQ(host.IsWeaponBaseLink(), gm.drawLine()->IsWeaponBaseLink());
}

TEST_F(DuelHostTest, TheScreensFollowTheSkinShop) {
    StartBattle();
    auto* shop = PopupManager::Existing()->GetPopup<PopupSkinShop>(E_POPUP_TYPE::SKIN_SHOP);
    ASSERT_NE(shop, nullptr);
    for (bool open : {true, false}) {
        shop->gameObject().SetActive(open);
        EXPECT_EQ(IDrawScreens::Current()->IsSkinShopOpen(), open);
    }
}

}  // namespace
