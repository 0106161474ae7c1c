/*
 * Runs the skin shop: previewing, equipping and buying a random skin. A purchase locks input
 * through isTouch, flicks through the shuffled unowned skins in a coroutine, then SkinBuy unlocks,
 * draws the real result by weight and pays. The roll is only for show and doesn't decide the skin.
 * RefeshUI redraws the slots, the coins and the price from the profile and tables, and stores
 * skinPrice for the next purchase.
 */
#include "game/ui/PopupSkinShop.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/CharacterGenerator.h"
#include "game/core/Const.h"
#include "game/core/GameUtility.h"
#include "game/data/DataManager.h"
#include "game/hub/GameManager.h"
#include "game/objects/Generators.h"
#include "game/objects/SoundManager.h"

namespace {

using ui::Game;
using ui::Profile;

}  // namespace

PopupSkinShop::PopupSkinShop() {
    BindMethod("OnTouchClose", &PopupSkinShop::OnTouchClose);
    BindMethod("OnTouchSelectSkin1", &PopupSkinShop::OnTouchSelectSkin1);
    BindMethod("OnTouchSelectSkin2", &PopupSkinShop::OnTouchSelectSkin2);
    BindMethod("OnTouchSelectSkin3", &PopupSkinShop::OnTouchSelectSkin3);
    BindMethod("OnTouchSelectSkin4", &PopupSkinShop::OnTouchSelectSkin4);
    BindMethod("OnTouchSelectSkin5", &PopupSkinShop::OnTouchSelectSkin5);
    BindMethod("OnTouchSelectSkin6", &PopupSkinShop::OnTouchSelectSkin6);
    BindMethod("OnTouchSelectSkin7", &PopupSkinShop::OnTouchSelectSkin7);
    BindMethod("OnTouchSelectSkin8", &PopupSkinShop::OnTouchSelectSkin8);
    BindMethod("OnTouchSelectSkin9", &PopupSkinShop::OnTouchSelectSkin9);
    BindMethod("OnTouchSkinRandomBuy", &PopupSkinShop::OnTouchSkinRandomBuy);
    BindMethod("OnTouchCoinRewardView", &PopupSkinShop::OnTouchCoinRewardView);
    BindMethod("CreateCoinEffect", &PopupSkinShop::CreateCoinEffect);
}

void PopupSkinShop::InitUI() {
    PrevSkinImageResize();
}

// The canvas scales reference pixels uniformly, so the square is sized in reference pixels; converting
// to screen pixels first would oversize it on any screen larger than the reference.
void PopupSkinShop::PrevSkinImageResize() {
    if (!prevSkin) return;  // optional widget
    auto* rt = prevSkin->gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;  // a preview outside a canvas has no box to size
    float side = rt->rectInReference().height;
    // If the rectangle has no height, the widget's own size is used: a height of 0 with
    // sizeDelta.y at 400 gives a 400 by 400 square.
    if (side <= 0) side = rt->sizeDelta.y;
    rt->sizeDelta = {side, side};
}

void PopupSkinShop::Open() {
    PopupBase::Open();
    // Must come before BuySelectSkin, whose refresh reaches ShowSkinBuyButton, and that ignores
    // calls while isTouch is false.
    isTouch = true;
    GameManager& gm = Game();
    gm.SandViewRewardLog(E_ADS_PLACEMENT_TYPE::RV_COLLECTION_COIN);
    gm.ActivityEvent(E_ACTIVITY_TYPE::CONTENT_BUTTON, E_CONTENT_BUTTON_ACTION_TYPE::OEPN, 0);
    gm.ShowBanner(false);
    BuySelectSkin(Profile().GetEquipSkin());
}

// Ignored during a roll. Closing turns the banner back on, the counterpart of Open turning it off.
void PopupSkinShop::OnTouchClose() {
    if (!isTouch) return;
    Game().ActivityEvent(E_ACTIVITY_TYPE::CONTENT_BUTTON, E_CONTENT_BUTTON_ACTION_TYPE::CLOSE, 0);
    Game().ShowBanner(true);
    gameObject().SetActive(false);
}

// Generates the nine tap handlers bound in the constructor. Button numbers start at one and the
// enum values at zero, so button 1 selects C0 and button 9 selects C8.
#define INKDUEL_SELECT_SKIN(n, type)                  \
    void PopupSkinShop::OnTouchSelectSkin##n() {      \
        if (isTouch) SelectSkin(E_PLAYER_TYPE::type); \
    }
INKDUEL_SELECT_SKIN(1, C0)
INKDUEL_SELECT_SKIN(2, C1)
INKDUEL_SELECT_SKIN(3, C2)
INKDUEL_SELECT_SKIN(4, C3)
INKDUEL_SELECT_SKIN(5, C4)
INKDUEL_SELECT_SKIN(6, C5)
INKDUEL_SELECT_SKIN(7, C6)
INKDUEL_SELECT_SKIN(8, C7)
INKDUEL_SELECT_SKIN(9, C8)
#undef INKDUEL_SELECT_SKIN

void PopupSkinShop::SelectSkin(E_PLAYER_TYPE type) {
    Game().ActivityEvent(E_ACTIVITY_TYPE::CONTENT_BUTTON, E_CONTENT_BUTTON_ACTION_TYPE::CLICK,
                         static_cast<int>(type));
    if (SkinQuipCheck(type)) EquipSkin(type);
    ShowPreview(type);
    RefeshUI();
}

// Used for opening, for each step of the roll and for the bought skin. Unlike SelectSkin it
// records selectType, which places the selection mark in RefeshUI. Unowned skins passing by in the
// roll are previewed but not equipped.
void PopupSkinShop::BuySelectSkin(E_PLAYER_TYPE type) {
    selectType = type;
    if (SkinQuipCheck(type)) EquipSkin(type);
    ShowPreview(type);
    RefeshUI();
}

// Replaces the preview model. The old one is destroyed first and the reference cleared, so a
// failed creation leaves no model rather than a stale one.
void PopupSkinShop::ShowPreview(E_PLAYER_TYPE type) {
    if (skinObject) engine::Destroy(skinObject.Get());
    skinObject = nullptr;
    engine::GameObject* character = CharacterGenerator::Instance()->CreatePlayerUI(type);
    if (character && characterPivot) {
        character->transform().SetParent(characterPivot.Get());
        character->transform().SetLocalPosition({0, 0, 0});
    }
    skinObject = character;
    auto i = static_cast<size_t>(type);
    if (prevSkin && i < skins.size()) prevSkin->texture = skins[i];
}

bool PopupSkinShop::SkinHaveCheck(E_PLAYER_TYPE type) const {
    return Profile().HaveSkinCheck(static_cast<int>(type));
}

// True only for a skin that is owned and not already worn, which spares a needless save and player
// refresh.
bool PopupSkinShop::SkinQuipCheck(E_PLAYER_TYPE type) const {
    return SkinHaveCheck(type) && Profile().GetEquipSkin() != type;
}

void PopupSkinShop::EquipSkin(E_PLAYER_TYPE type) {
    Profile().SetEquipSkin(type);  // saves
    Game().RefreshPlayerSkin();
}

void PopupSkinShop::RefeshUI() {
    InitCoin();
    UserInfo& p = Profile();
    DataManager* data = DataManager::Instance();
    // A slot's position is also its skin id, so the order of skinUI and skins must match the ids
    // in the table.
    for (size_t id = 0; id < skinUI.size(); ++id) {
        const SkinTapUI& slot = skinUI[id];
        int skin = static_cast<int>(id);
        ui::Show(slot.skinNotHave, !p.HaveSkinCheck(skin));
        ui::Show(slot.skinEquip, skin == static_cast<int>(p.GetEquipSkin()));
        if (slot.imgSkin && id < skins.size()) slot.imgSkin->sprite = skins[id];
        if (const SkinData* row = data->GetSkinData(skin)) ui::SetText(slot.skinDsc, row->dsc);
        ui::Show(slot.skinSelect, skin == static_cast<int>(selectType));
    }
    // The price depends on how many skins were bought so far. Without a row for that count, the
    // last price and texts stay.
    if (const SkinObtainData* row = data->GetSkinObtainData(p.BuySkinCount())) {
        skinPrice = row->price;
        SetSkinBuyPrice(row->price);
        SetAdsCoin(row->adsCoin);
    }
    ShowSkinBuyButton(!data->GetNotHaveSkinData(p).empty());
}

void PopupSkinShop::InitCoin() {
    ui::SetText(haveCoin, engine::Format("{0}", Profile().Coin()));
}

// Shows coins owned against the price, such as 300/500.
void PopupSkinShop::SetSkinBuyPrice(int price) {
    ui::SetText(randomSkinPrice, engine::Format("{0}/{1}", Profile().Coin(), price));
}

void PopupSkinShop::SetAdsCoin(int addCoin) {
    ui::SetText(adsCoin, engine::Format("+{0}", addCoin));
}

// Leaves the button alone during a roll, although each step of the roll refreshes the rest of the
// panel.
void PopupSkinShop::ShowSkinBuyButton(bool show) {
    if (isTouch) ui::Show(skinBuyButton, show);
}

bool PopupSkinShop::IsBuySkin() const {
    return Profile().Coin() >= skinPrice;
}

// The refusal sound is for too few coins only; a tap during a roll does nothing at all.
void PopupSkinShop::OnTouchSkinRandomBuy() {
    if (isTouch && IsBuySkin())
        BuyAnimation();
    else if (isTouch)
        SoundManager::FeedbackAtScreen(FeedbackSound::PURCHASE_REFUSED);
}

void PopupSkinShop::BuyAnimation() {
    isTouch = false;
    auto list = GameUtility::Shuffle(DataManager::Instance()->GetNotHaveSkinData(Profile()));
    StartCoroutine(BuySelectAnimation(std::move(list), 2));
}

// Steps through the list the given number of times, one skin every 0.1 seconds, then buys. With 3
// skins and 2 loops that is 6 steps, or 0.6 seconds. The list is taken by value because the
// coroutine outlives its caller's local variable.
engine::Coroutine PopupSkinShop::BuySelectAnimation(std::vector<const SkinData*> list, int loop) {
    size_t count = 0;
    int loopCount = 0;
    while (true) {
        if (count >= list.size()) {
            SkinBuy();
            co_return;
        }
        BuySelectSkin(static_cast<E_PLAYER_TYPE>(list[count]->id));
        SoundManager::FeedbackAtScreen(FeedbackSound::SKIN_ROLL);
        count += 1;
        if (count >= list.size()) {
            loopCount += 1;
            // After the last pass the count stays at the end of the list, so the next turn goes to
            // SkinBuy.
            if (loopCount < loop) count = 0;
        }
        co_await engine::WaitForSeconds(0.1f);
    }
}

void PopupSkinShop::SkinBuy() {
    // Unlocked before the refresh below, so that the buy button can be updated again.
    isTouch = true;
    UserInfo& p = Profile();
    DataManager* data = DataManager::Instance();
    // Copied now because RefeshUI overwrites skinPrice with the price for the raised purchase
    // count.
    int price = skinPrice;
    p.SetBuySkinCount(p.BuySkinCount() + 1);  // saves
    std::vector<const SkinData*> list = data->GetNotHaveSkinData(p);
    int skin = GetRandomSkin(MaxRelatedValue(list), list);
    if (skin == 0) return;
    // Ownership comes before BuySelectSkin, which equips only owned skins; this is how the new
    // skin is put on at once.
    p.AddSkin(skin);
    GameManager& gm = Game();
    gm.BuySkin(skin, price);
    gm.ItemEvent(skin, E_ASSET_ACTION_TYPE::SKIN_BUY);
    gm.MainPopupRefreshCoin();
    BuySelectSkin(static_cast<E_PLAYER_TYPE>(skin));
    RefeshUI();
}

int PopupSkinShop::MaxRelatedValue(const std::vector<const SkinData*>& list) {
    int sum = 0;
    for (const SkinData* s : list) sum += s->relatedValue;
    return sum;
}

// Weighted draw: walks the list adding up weights until the sum reaches the random number. With
// weights 10 and 30, a number of 25 passes the first at 10 and stops at the second, at 40. The
// maximum must be the sum for this same list. An empty list gives 0.
int PopupSkinShop::GetRandomSkin(int maxRelatedValue, const std::vector<const SkinData*>& list) {
    int r = engine::Random::Range(0, maxRelatedValue + 1);
    int sum = 0;
    for (const SkinData* s : list) {
        sum += s->relatedValue;
        if (sum >= r) return s->id;
    }
    return 0;
}

void PopupSkinShop::OnTouchCoinRewardView() {
    if (isTouch) Game().ShowReward(E_ADS_REWARD_TYPE::SKIN_POPUP);
}

// One flying coin per ten coins below 150, the fixed maximum from there on. An amount of 85 gives
// 8, and under 10 gives none.
void PopupSkinShop::CreateCoinObtain(int coin) {
    int n = coin < 150 ? coin / 10 : Const::MAX_EFFECT_COIN_COUNT;
    if (n > 0) StartCoroutine(CoinObtain(n));
}

// The first coin leaves at once and the others 0.1 seconds apart, so 8 coins take 0.7 seconds to
// launch.
engine::Coroutine PopupSkinShop::CoinObtain(int count) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) co_await engine::WaitForSeconds(0.1f);
        CreateCoinEffect();
    }
}

void PopupSkinShop::CreateCoinEffect() {
    engine::GameObject* coin =
        UtilityGenerator::Instance()->CreateUtility(E_UTILITY_TYPE::COIN, &gameObject());
    if (!coin) return;  // no coin template: no flying coin
    if (coinBegin) coin->transform().SetPosition(coinBegin->transform().position());
    // Without a target the coin stays where it is, yet still sounds and disappears after a second.
    engine::Vec3 to = coinTarget ? coinTarget->transform().position() : coin->transform().position();
    engine::Ref<engine::GameObject> ref(coin);
    engine::Engine::Current().tweens().Move(*coin, to, 1.0f).OnComplete([ref] {
        if (!ref) return;  // the coin may be gone before its flight ends
        SoundManager::FeedbackAtScreen(FeedbackSound::COIN_ARRIVE);
        engine::Destroy(ref.Get());
    });
}
