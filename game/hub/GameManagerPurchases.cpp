// The game manager's coin operations: upgrades and skins bought, coins added, and the reward of a
// rewarded video delivered to the screen that asked for it. Every spend or gain here is reported.
#include "game/data/DataManager.h"
#include "game/hub/GameManager.h"
#include "game/objects/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/services/EventManager.h"

namespace {

// Ink sits before HP in the upgrade kinds but after it in the asset actions: map by name.
E_ASSET_ACTION_TYPE UpgradeAction(E_UPGRADE_TYPE type) {
    switch (type) {
        case E_UPGRADE_TYPE::ATTACK:
            return E_ASSET_ACTION_TYPE::ATK_UP;
        case E_UPGRADE_TYPE::INK:
            return E_ASSET_ACTION_TYPE::INK_UP;
        case E_UPGRADE_TYPE::HP:
            return E_ASSET_ACTION_TYPE::HP_UP;
        case E_UPGRADE_TYPE::OFF_COIN:
            return E_ASSET_ACTION_TYPE::COIN_UP;
        default:
            return E_ASSET_ACTION_TYPE::PLAY;
    }
}

}  // namespace

void GameManager::BuyUpgrade(E_UPGRADE_TYPE type, int upgradePrice) {
    AssetEvent(E_ASSET_TYPE::COIN, false, -upgradePrice, userInfo_.Coin(), UpgradeAction(type),
               E_ITEM_TYPE::NONE, 0);
    userInfo_.AddCoin(-upgradePrice);
    SoundManager::FeedbackAtScreen(FeedbackSound::PURCHASE);
    userInfo_.UpgradeLevel(type, 1);
}

void GameManager::BuySkin(int skinId, int price) {
    AssetEvent(E_ASSET_TYPE::COIN, false, -price, userInfo_.Coin(), E_ASSET_ACTION_TYPE::SKIN_BUY,
               E_ITEM_TYPE::SKIN, skinId);
    userInfo_.AddCoin(-price);
    SoundManager::FeedbackAtScreen(FeedbackSound::PURCHASE);
}

void GameManager::AddCoin(int addCoin) {
    userInfo_.AddCoin(addCoin);
}

void GameManager::StatUpgrade(E_UPGRADE_TYPE type, int addLevel) {
    userInfo_.UpgradeLevel(type, addLevel);
}

void GameManager::ReceivedReward() {
    switch (AdsManager::Instance()->adsRewardType) {
        case E_ADS_REWARD_TYPE::SKIN_POPUP:
            RewardReceivedSkinPopup();
            break;
        case E_ADS_REWARD_TYPE::STAGE_CLEAR:
        case E_ADS_REWARD_TYPE::STAGE_CLEAR_BONUS:
            RewardReceivedStageClear();
            break;
        default:
            break;
    }
}

void GameManager::RewardReceivedSkinPopup() {
    const SkinObtainData* row = DataManager::Instance()->GetSkinObtainData(userInfo_.BuySkinCount());
    if (!row) return;  // no collection row for this count: no reward, no report
    AssetEvent(E_ASSET_TYPE::COIN, true, row->adsCoin, userInfo_.Coin(),
               E_ASSET_ACTION_TYPE::RV_COLLECTION_COIN, E_ITEM_TYPE::NONE, 0);
    userInfo_.AddCoin(row->adsCoin);
    SkinPopupRefreshUI();
    SkinPopupGetCoinEffect(row->adsCoin);
    MainPopupRefreshCoin();
}

void GameManager::RewardReceivedStageClear() {
    if (InGameFace* p = screens_.InGame()) p->GameAdsReward();
}
