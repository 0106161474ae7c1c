// The home screen comes up without painting the pictures it does not show: the skin shop's slot
// pictures wait until the shop opens, and are painted by the frame that first draws it. The home
// screen's own pictures, painted on threads of their own in the desktop program, are the same pixels.
#include <gtest/gtest.h>

#include "apps/inkduel/AsideWork.h"
#include "content/screens/Screens.h"
#include "engine/render/Texture.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupSkinShop.h"
#include "game/ui/ScreenEnums.h"
#include "tests/support/GpuGame.h"

namespace {

int Unpainted(const std::vector<std::shared_ptr<engine::Texture>>& textures) {
    int n = 0;
    for (const auto& t : textures) n += t && !t->painted();
    return n;
}

TEST(LazyPictures, TheSkinShopsPicturesArePaintedWhenTheShopFirstShows) {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessBackend> backend;
    // Every frame rasterized: what the home screen draws is painted by now.
    std::string noGpu = inkduel_test::BootGameOnGpu(engine, backend, 360, 640, true);
    if (!noGpu.empty()) GTEST_SKIP() << noGpu;
    auto* popups = engine->FindObjectOfType<PopupManager>();
    ASSERT_TRUE(popups);
    auto* shop = popups->GetPopup<PopupSkinShop>(E_POPUP_TYPE::SKIN_SHOP);
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->skins.size(), 9u);
    EXPECT_EQ(Unpainted(shop->skins), 9) << "the home screen shows no skin picture";
    auto* home = popups->GetPopup<PopupMain>(E_POPUP_TYPE::MAIN);
    ASSERT_TRUE(home);
    home->OnTouchSkin();  // what the skin button calls
    backend->Run(2, nullptr);
    EXPECT_EQ(Unpainted(shop->skins), 0) << "the open shop shows every slot";
}

TEST(LazyPictures, TheHomeScreensPicturesPaintedAsideAreThoseItsFirstDrawPaints) {
    content::screens::ScreenSprites atFirstUse = content::screens::BuildScreenSprites({});
    content::screens::ScreenSprites aside = content::screens::BuildScreenSprites({}, PaintOnAThreadOfItsOwn);
    struct Case {
        const char* what;
        const std::vector<std::shared_ptr<engine::Texture>>& expected;
        const std::vector<std::shared_ptr<engine::Texture>>& made;
    } cases[] = {{"upgrades", atFirstUse.upgrades, aside.upgrades},
                 {"upgrades one cannot pay", atFirstUse.upgradeShadows, aside.upgradeShadows}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.made.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.made.size(); ++i) {
            const engine::Texture copy = *c.made[i];  // a copy taken before it is used paints too
            EXPECT_TRUE(c.made[i]->pixels() == c.expected[i]->pixels()) << c.what << " " << i;
            EXPECT_TRUE(copy.pixels() == c.expected[i]->pixels()) << c.what << " " << i;
        }
    }
}

}  // namespace
