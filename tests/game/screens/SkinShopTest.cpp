// The skin shop through its buttons: opening, previewing, equipping, the random purchase.
#include "game/ui/PopupSkinShop.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace screentest;

namespace {

class SkinShopTest : public ScreenFixture {
protected:
    void SetUp() override {
        Boot();
        Tap("OnTouchSkin");
        ASSERT_TRUE(Shop().gameObject().activeSelf());
    }
    // An empty reference counts as not shown, so a check for false also passes when the slot has
    // no such object.
    bool Shown(const ui::ObjectRef& o) { return o && o->activeSelf(); }
};

TEST_F(SkinShopTest, OpeningSelectsTheEquippedSkinWithoutEquipping) {
    EXPECT_TRUE(Shop().isTouch);
    EXPECT_EQ(Shop().selectType, E_PLAYER_TYPE::C0);
    // Two separate marks: one for the selected slot and one for the equipped skin. On opening both
    // sit on slot 0, and a later test shows them apart.
    EXPECT_TRUE(Shown(Shop().skinUI[0].skinSelect));
    EXPECT_TRUE(Shown(Shop().skinUI[0].skinEquip));
    EXPECT_FALSE(Shown(Shop().skinUI[0].skinNotHave));
    EXPECT_TRUE(Shown(Shop().skinUI[1].skinNotHave));
    EXPECT_EQ(Shop().skinUI[1].skinDsc->text, DataManager::Instance()->GetSkinData(1)->dsc);
    EXPECT_EQ(Shop().prevSkin->texture, Shop().skins[0]);
    ASSERT_EQ(Events("activity").size(), 1u);
}

TEST_F(SkinShopTest, PriceAndVideoLabelsReadFromTheRow) {
    Profile().mutableUserData().coin = 120;
    // Setting the coins directly does not redraw the shop, so the labels are refreshed by hand.
    // The price label then reads coins held over price.
    Shop().RefeshUI();
    const SkinObtainData* row = DataManager::Instance()->GetSkinObtainData(0);
    ASSERT_EQ(row->price, 400);
    ASSERT_EQ(row->adsCoin, 100);
    EXPECT_EQ(Shop().randomSkinPrice->text, "120/400");
    EXPECT_EQ(Shop().adsCoin->text, "+100");
    Tap("OnTouchSkinRandomBuy");  // not enough coins
    // The purchase show switches isTouch off while it runs, so true here means that 120 coins
    // against a price of 400 never started it.
    EXPECT_TRUE(Shop().isTouch);
    EXPECT_EQ(Profile().BuySkinCount(), 0);
}

TEST_F(SkinShopTest, TappingASlotPreviewsOrEquipsAndKeepsTheSelection) {
    // The handlers count slots from 1 while the skins count from 0, so button 3 stands for skin 2,
    // which is C2.
    Tap("OnTouchSelectSkin3");  // not owned: preview only
    EXPECT_EQ(Profile().GetEquipSkin(), E_PLAYER_TYPE::C0);
    EXPECT_EQ(Shop().selectType, E_PLAYER_TYPE::C0);
    EXPECT_EQ(Shop().prevSkin->texture, Shop().skins[2]);
    Profile().AddSkin(2);
    engine::GameObject* before = Game().GetPlayerObject();
    Tap("OnTouchSelectSkin3");  // owned now: equipped and the player rebuilt
    EXPECT_EQ(Profile().GetEquipSkin(), E_PLAYER_TYPE::C2);
    // Equipping replaces the player object, so a pointer taken before it must not be used
    // afterwards.
    EXPECT_NE(Game().GetPlayerObject(), before);
    EXPECT_TRUE(Shown(Shop().skinUI[2].skinEquip));
    EXPECT_TRUE(Shown(Shop().skinUI[0].skinSelect));
}

TEST_F(SkinShopTest, RandomPurchaseShowsTwoRoundsThenBuysAndEquips) {
    const SkinObtainData* row = DataManager::Instance()->GetSkinObtainData(0);
    // Five coins more than the price leave a remainder that is easy to recognise in the balance
    // and on both labels.
    Profile().mutableUserData().coin = row->price + 5;
    Shop().RefeshUI();
    // Read before the purchase, because the length of the show depends on how many skins are
    // missing at its start.
    size_t notOwned = DataManager::Instance()->GetNotHaveSkinData(Profile()).size();
    Tap("OnTouchSkinRandomBuy");
    EXPECT_FALSE(Shop().isTouch);
    Tap("OnTouchClose");  // ignored while the show runs
    EXPECT_TRUE(Shop().gameObject().activeSelf());
    // The highlight spends 0.1 seconds on each missing skin, for two rounds. With eight missing
    // that is 1.6 seconds: this stops at about 1.45, before anything is bought, and the next 0.3
    // seconds carry it past the end.
    Seconds(0.1f * 2 * notOwned - 0.15f);
    EXPECT_EQ(Profile().BuySkinCount(), 0);
    Seconds(0.3f);
    EXPECT_TRUE(Shop().isTouch);
    EXPECT_EQ(Profile().BuySkinCount(), 1);
    EXPECT_EQ(Profile().Coin(), 5);
    auto bought = Profile().GetEquipSkin();
    EXPECT_NE(bought, E_PLAYER_TYPE::C0);
    EXPECT_TRUE(Profile().HaveSkinCheck(static_cast<int>(bought)));
    EXPECT_EQ(Shop().selectType, bought);
    EXPECT_EQ(Shop().haveCoin->text, "5");
    EXPECT_EQ(Main().textCoin->text, "5");
    ASSERT_EQ(Events("item").size(), 1u);
    Tap("OnTouchClose");
    EXPECT_FALSE(Shop().gameObject().activeSelf());
}

TEST_F(SkinShopTest, BuyButtonDisappearsWithTheLastSkin) {
    // Skins 1 to 7 are added, so only number 8 is missing and the random draw can have just one
    // result.
    for (int s = 1; s < 8; ++s) Profile().AddSkin(s);
    Profile().mutableUserData().coin = 1000000;
    Shop().RefeshUI();
    EXPECT_TRUE(Shop().skinBuyButton->activeSelf());
    Tap("OnTouchSkinRandomBuy");
    Seconds(1);
    EXPECT_TRUE(Profile().HaveSkinCheck(8));
    EXPECT_FALSE(Shop().skinBuyButton->activeSelf());
}

TEST_F(SkinShopTest, WeightedDrawNeverPicksAZeroWeight) {
    SkinData a, b, c;
    a.id = 1, a.relatedValue = 5;
    b.id = 2, b.relatedValue = 0;
    c.id = 3, c.relatedValue = 3;
    std::vector<const SkinData*> list{&a, &b, &c};
    // The weights add up to 5 + 0 + 3 = 8, which is also the highest number the draw can produce.
    // Counting 0 there are nine equally likely values, so the first skin gets six of them and not
    // five.
    EXPECT_EQ(PopupSkinShop::MaxRelatedValue(list), 8);
    int counts[4] = {};
    for (int i = 0; i < 2700; ++i) ++counts[PopupSkinShop::GetRandomSkin(8, list)];
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[2], 0);
    // r in 0..5 picks the first (6 of 9), 6..8 the third (3 of 9).
    EXPECT_NEAR(counts[1], 1800, 150);
    EXPECT_NEAR(counts[3], 900, 150);
    // With nothing to choose from the answer is 0, which is none of the ids in the list above.
    EXPECT_EQ(PopupSkinShop::GetRandomSkin(0, {}), 0);
}

}  // namespace
