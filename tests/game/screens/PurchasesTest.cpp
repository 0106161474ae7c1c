// Coins in and out through the game manager, with their reports.
#include <set>

#include "tests/game/screens/ScreenFixture.h"

using namespace screentest;

namespace {

class PurchasesTest : public ScreenFixture {
protected:
    void SetUp() override { Boot(); }
};

TEST_F(PurchasesTest, UpgradeSpendsReportsAndRaisesTheLevel) {
    // Ink sits before HP among the upgrade kinds but reports as its own action either way.
    struct Case {
        E_UPGRADE_TYPE type;
        const char* action;
    };
    for (Case c : {Case{E_UPGRADE_TYPE::ATTACK, "upgrade_atk"}, Case{E_UPGRADE_TYPE::HP, "upgrade_hp"},
                   Case{E_UPGRADE_TYPE::OFF_COIN, "upgrade_coin"}}) {
        SCOPED_TRACE(c.action);
        // Boot and the earlier rounds may have reported too; clearing here lets the check for
        // exactly one asset event count this purchase alone.
        analytics->events.clear();
        Profile().mutableUserData().coin = 500;
        int level = Profile().GetUpgradeLevel(c.type);
        Game().BuyUpgrade(c.type, 120);
        EXPECT_EQ(Profile().Coin(), 380);
        EXPECT_EQ(Profile().GetUpgradeLevel(c.type), level + 1);
        ASSERT_EQ(Events("asset").size(), 1u);
        const auto& e = *Events("asset")[0];
        // The change is signed from the player's side: 380 left minus 500 before gives -120, and
        // the direction is sent as well, as "out".
        EXPECT_EQ(IntParam(e, "var"), -120);
        EXPECT_EQ(IntParam(e, "pre_var"), 500);
        EXPECT_EQ(IntParam(e, "curr_var"), 380);
        EXPECT_EQ(TextParam(e, "gubun"), "out");
        EXPECT_EQ(TextParam(e, "action_name"), c.action);
    }
}

TEST_F(PurchasesTest, SkinPurchaseChargesThePriceAndNamesTheSkin) {
    Profile().mutableUserData().coin = 1200;
    Game().BuySkin(4, 1000);
    EXPECT_EQ(Profile().Coin(), 200);
    ASSERT_EQ(Events("asset").size(), 1u);
    EXPECT_EQ(IntParam(*Events("asset")[0], "var"), -1000);
    EXPECT_EQ(TextParam(*Events("asset")[0], "action_name"), "buy_skin");
}

TEST_F(PurchasesTest, AddCoinNeverGoesBelowZero) {
    struct Case {
        int start, add, result;
    };
    // The first case would end at 50 - 80 = -30 and is held at 0; the second lands exactly on 0
    // without needing the limit.
    for (Case c : {Case{50, -80, 0}, Case{50, -50, 0}, Case{50, 25, 75}, Case{0, 0, 0}}) {
        Profile().mutableUserData().coin = c.start;
        Game().AddCoin(c.add);
        EXPECT_EQ(Profile().Coin(), c.result);
    }
    EXPECT_TRUE(Events("asset").empty());  // callers report
}

TEST_F(PurchasesTest, SkinShopVideoPaysTheRowsCoinsOnlyWhenThereIsARow) {
    // The row is chosen by how many skins were bought so far, so it is read before the reward is
    // paid and gives the amount expected below.
    const SkinObtainData* row = DataManager::Instance()->GetSkinObtainData(Profile().BuySkinCount());
    ASSERT_NE(row, nullptr);
    Game().ShowSkinShopPopup();
    Frame();
    // ReceivedReward takes no argument and learns what to pay from this field, so the test sets it
    // by hand in place of showing a video.
    AdsManager::Instance()->adsRewardType = E_ADS_REWARD_TYPE::SKIN_POPUP;
    Game().ReceivedReward();
    EXPECT_EQ(Profile().Coin(), row->adsCoin);
    // The balance is shown in the shop and on the home screen behind it, and both labels must
    // follow the payment.
    EXPECT_EQ(Shop().haveCoin->text, std::to_string(row->adsCoin));
    EXPECT_EQ(Main().textCoin->text, std::to_string(row->adsCoin));
    ASSERT_EQ(Events("asset").size(), 1u);
    EXPECT_EQ(TextParam(*Events("asset")[0], "action_name"), "rv_collection_coin");
    EXPECT_EQ(CountChildren(Shop().gameObject(), "Coin"), 1);  // the first of the flying coins
    Seconds(2.5f);
    EXPECT_EQ(CountChildren(Shop().gameObject(), "Coin"), 0);  // all landed and gone

    // No row exists for this count, so the reward must add no coins and send no second report; the
    // event total stays at the 1 from above.
    Profile().SetBuySkinCount(1000);  // past the table
    int coin = Profile().Coin();
    Game().ReceivedReward();
    EXPECT_EQ(Profile().Coin(), coin);
    EXPECT_EQ(Events("asset").size(), 1u);
}

// One coin flies for each full ten, with at most 15: 95 gives 9, 149 gives 14, 150 gives 15, and
// 400 would give 40 but stops at 15. Amounts below ten leave nothing to fly, as the zero case
// shows.
TEST_F(PurchasesTest, FlyingCoinCountFollowsTheAmount) {
    struct Case {
        int coin, flying;
    };
    StartBattle();
    for (Case c : {Case{95, 9}, Case{149, 14}, Case{150, 15}, Case{400, 15}, Case{35, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.coin);
        Seconds(2);
        ASSERT_EQ(CountChildren(InGame().gameObject(), "Coin"), 0);
        InGame().CreateCoinObtain(c.coin);
        Frame();
        // Coins start and land at different times, so no single frame need show them all.
        // Collecting the distinct handles over 150 frames, 2.5 seconds, counts each coin once; the
        // generation is kept beside the index so that a reused slot still counts as a new coin.
        std::set<std::pair<uint32_t, uint32_t>> seen;
        for (int f = 0; f < 150; ++f) {
            for (engine::GameObject* o : InGame().gameObject().transform().children())
                if (o->name == "Coin") seen.insert({o->GetHandle().index, o->GetHandle().generation});
            Frame();
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.flying);
        EXPECT_EQ(CountChildren(InGame().gameObject(), "Coin"), 0);  // each is gone on arrival
    }
}

}  // namespace
