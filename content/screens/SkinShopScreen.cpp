// The skin shop: title and coins, the preview, a 3 x 3 grid of slots, the random purchase and the
// rewarded-video offer. A full-screen backdrop keeps taps from reaching the screen below.
#include <string>

#include "content/screens/ScreenKit.h"
#include "content/screens/Screens.h"
#include "content/screens/SkinPortrait.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "game/ui/PopupSkinShop.h"

namespace content::screens {

namespace {

namespace pal = palette;

constexpr int kSkinPictureSize = 128;  // pixels a side

}  // namespace

std::vector<std::shared_ptr<engine::Texture>> BuildSkinPictures(
    const std::vector<engine::Ref<engine::GameObject>>& figures) {
    // Each skin as it looks in the game: painted from its own figure.
    std::vector<std::shared_ptr<engine::Texture>> list;
    // Painted when first shown: the shop, not the home screen, shows most of them. The figures are
    // templates, which live as long as the process.
    for (const auto& figure : figures)
        if (figure)
            list.push_back(engine::Texture::CreateLazy(kSkinPictureSize, kSkinPictureSize, [figure] {
                return figure ? PaintFigure(*figure, kSkinPictureSize)
                              : std::make_shared<engine::Texture>(kSkinPictureSize, kSkinPictureSize);
            }));
    return list;
}

PopupSkinShop* BuildSkinShopScreen(GameObject* canvas, const ScreenSprites& art) {
    engine::Image* backdrop =
        Box("SKIN_SHOP", canvas, {0, 0}, {720, 1280}, {0.10f, 0.12f, 0.20f, 1.0f}, nullptr, true);
    GameObject* root = &backdrop->gameObject();
    root->SetActive(false);
    PopIn(root);
    auto* p = root->AddComponent<PopupSkinShop>();
    p->skins = art.skins;

    Label("title", root, {0, 566}, {300, 84}, Key{"common.skins"}, 60, pal::white);
    MakeButton("buttonClose", root, {290, 566}, {100, 90}, pal::red, "OnTouchClose", Key{"common.close"}, 52);
    engine::Image* coinBG = Box("coinBG", root, {-255, 566}, {200, 70}, pal::shade);
    Box("coinIcon", &coinBG->gameObject(), {-66, 0}, {50, 50}, pal::white, art.coin);
    p->coinTarget = Node("coinTarget", root, {-320, 566}, {10, 10});
    p->haveCoin = Outlined(Label("haveCoin", &coinBG->gameObject(), {22, 0}, {120, 64}, "0", 44, pal::gold,
                                 engine::TextAlign::MiddleLeft),
                           3);

    Framed("previewFrame", root, {0, 375}, {250, 250}, pal::paper, 6);
    GameObject* preview = Node("prevSkin", root, {0, 378}, {220, 220});
    p->prevSkin = preview->AddComponent<engine::RawImage>();
    p->prevSkin->raycastTarget = false;

    for (int i = 0; i < 9; ++i) {
        const int column = i % 3, row = i / 3;  // a three-column grid, filled row by row
        Vec2 pos{-228.f + 228 * column, 140.f - 205 * row};
        GameObject* cell = Node("slot" + std::to_string(i + 1), root, pos, {216, 196});
        PopupSkinShop::SkinTapUI slot;
        slot.skinSelect = &Box("skinSelect", cell, {0, 0}, {216, 196}, pal::gold)->gameObject();
        engine::Button* tap = MakeButton("button", cell, {0, 0}, {200, 180}, pal::panel,
                                         "OnTouchSelectSkin" + std::to_string(i + 1));
        GameObject* face = &tap->gameObject();
        // Top to bottom: the picture, then up to three lines of description, all inside the cell; the
        // EQUIPPED tab sits on the cell's top edge, above the figure's head.
        slot.imgSkin = Box("imgSkin", face, {0, 32}, {96, 96}, pal::white);
        engine::Image* locked = Box("skinNotHave", face, {0, 0}, {200, 180}, {0.05f, 0.05f, 0.08f, 0.72f});
        Label("lock", &locked->gameObject(), {0, 32}, {96, 96}, "?", 76, pal::gray);
        slot.skinNotHave = &locked->gameObject();
        // Over the lock's shade: a locked skin's description says how to get it, so it must read.
        slot.skinDsc = Outlined(Label("skinDsc", face, {0, -54}, {188, 64}, "", 18, pal::white), 2);
        engine::Image* equip = Framed("skinEquip", face, {0, 96}, {150, 28}, pal::green, 3);
        Label("text", &equip->gameObject(), {0, 1}, {150, 28}, Key{"shop.equipped"}, 20)->raycastTarget =
            false;
        slot.skinEquip = &equip->gameObject();
        p->skinUI.push_back(slot);
    }

    engine::Button* buy =
        MakeButton("skinBuyButton", root, {-170, -480}, {320, 150}, pal::green, "OnTouchSkinRandomBuy");
    p->skinBuyButton = &buy->gameObject();
    Label("caption", p->skinBuyButton.Get(), {0, 30}, {300, 60}, Key{"shop.randomSkin"}, 38);
    // Gold numbers on green and purple: a dark ring makes them read.
    p->randomSkinPrice = Outlined(
        Label("randomSkinPrice", p->skinBuyButton.Get(), {0, -32}, {300, 56}, "0/0", 40, pal::gold), 3);

    engine::Button* video =
        MakeButton("buttonCoinReward", root, {170, -480}, {320, 150}, pal::purple, "OnTouchCoinRewardView");
    Label("caption", &video->gameObject(), {0, 30}, {300, 60}, Key{"shop.freeCoins"}, 38);
    p->adsCoin =
        Outlined(Label("adsCoin", &video->gameObject(), {0, -32}, {300, 56}, "+0", 40, pal::gold), 3);
    p->coinBegin = Node("coinBegin", root, {170, -480}, {10, 10});

    // The preview character stands far from every camera; the preview image shows the skin's picture.
    p->characterPivot = GameObject::Create("SkinPreviewPivot");
    p->characterPivot->transform().SetPosition({1000, 1000, 0});
    return p;
}

}  // namespace content::screens
