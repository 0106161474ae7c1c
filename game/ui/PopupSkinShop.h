// PopupSkinShop: the skin shop. Nine slots (skin id = slot = character kind), a preview of one character,
// the coins, a random purchase whose price rises with every purchase (a 2 x N preview show, then a
// weighted draw among the skins not owned) and a rewarded video that pays coins. Tapping an owned slot
// equips it. While the purchase show runs every button is ignored (isTouch false).
// Widgets and slot pictures belong to the scene; the popup only points at them.
#pragma once
#include <memory>
#include <vector>

#include "engine/time/CoroutineFwd.h"
#include "engine/ui/RawImage.h"
#include "game/data/TableData.h"
#include "game/data/TableEnums.h"
#include "game/hub/ScreenFaces.h"
#include "game/ui/PopupBase.h"
#include "game/ui/UiWidgets.h"

namespace engine {
class Texture;
}

class PopupSkinShop : public PopupBase, public SkinShopFace {
public:
    INKDUEL_COMPONENT(PopupSkinShop)
    PopupSkinShop();

    struct SkinTapUI {
        ui::ObjectRef skinNotHave, skinEquip, skinSelect;
        ui::ImageRef imgSkin;
        ui::TextRef skinDsc;
    };

    int skinPrice = 0;
    bool isTouch = false;
    ui::ObjectRef skinObject;
    E_PLAYER_TYPE selectType = E_PLAYER_TYPE::MAX;
    ui::ObjectRef characterPivot, skinBuyButton, coinBegin, coinTarget;
    std::vector<SkinTapUI> skinUI;
    std::vector<std::shared_ptr<engine::Texture>> skins;
    engine::Ref<engine::RawImage> prevSkin;
    ui::TextRef haveCoin, randomSkinPrice, adsCoin;

    void InitUI() override;
    void Open() override;

    void OnTouchClose();
    void OnTouchSelectSkin1();
    void OnTouchSelectSkin2();
    void OnTouchSelectSkin3();
    void OnTouchSelectSkin4();
    void OnTouchSelectSkin5();
    void OnTouchSelectSkin6();
    void OnTouchSelectSkin7();
    void OnTouchSelectSkin8();
    void OnTouchSelectSkin9();
    void OnTouchSkinRandomBuy();
    void OnTouchCoinRewardView();

    void SelectSkin(E_PLAYER_TYPE type);
    void BuySelectSkin(E_PLAYER_TYPE type);
    bool SkinHaveCheck(E_PLAYER_TYPE type) const;
    bool SkinQuipCheck(E_PLAYER_TYPE type) const;
    void EquipSkin(E_PLAYER_TYPE type);
    void RefeshUI() override;
    void InitCoin();
    void SetSkinBuyPrice(int price);
    void SetAdsCoin(int addCoin);
    void ShowSkinBuyButton(bool show);
    bool IsTouch() const { return isTouch; }
    bool IsBuySkin() const;
    void BuyAnimation();
    void SkinBuy();
    static int MaxRelatedValue(const std::vector<const SkinData*>& list);
    static int GetRandomSkin(int maxRelatedValue, const std::vector<const SkinData*>& list);
    void CreateCoinObtain(int coin) override;
    void CreateCoinEffect();

private:
    void PrevSkinImageResize();
    void ShowPreview(E_PLAYER_TYPE type);
    engine::Coroutine BuySelectAnimation(std::vector<const SkinData*> list, int loop);
    engine::Coroutine CoinObtain(int count);
};
