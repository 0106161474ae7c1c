// The game manager's advertising operations: when an interstitial may show, rewarded videos, the banner
// around the skin shop, and the ad reports. Before the service has initialised they do nothing.
#include "game/data/Timer.h"
#include "game/hub/GameManager.h"
#include "game/services/AdsManager.h"

// Decides whether an ad may appear and reports what came of it. An interstitial starts at
// InterstitialCheck: without a ready request it reports a failure and asks for a new ad, otherwise
// ShowInterstitial applies the time test and AdsManager shows the ad. The type stored in
// ads_.intersitialType on the way is what SandSuccInterstitialLog later turns into a placement, so
// it must be set before the ad is shown. Rewarded videos follow the same pattern in ShowReward,
// and the reports end in AdsEvent.
void GameManager::InterstitialCheck(E_INTERSTITIAL_TYPE type) {
    if (!isAdsInit) return;
    if (!AdsManager::IsIntersitialRequest) {
        SandFailInterstitial(type);
        AdsManager::Instance()->InitInterstitial();
        return;
    }
    if (ShowInterstitial(type)) AdsManager::Instance()->ShowInterstitial();
}

// Shows nothing itself: a true result tells the caller to go on. The type is stored after the time
// test passes, so a refused call leaves the earlier type in place.
bool GameManager::ShowInterstitial(E_INTERSTITIAL_TYPE type) {
    if (!Timer::IsShowInterstitialShow()) return false;
    ads_.intersitialType = type;
    return true;
}

void GameManager::SandFailInterstitial(E_INTERSTITIAL_TYPE type) {
    ads_.intersitialType = type;
    // A type other than DEATH is reported as IS_GAME_END.
    AdsEvent(E_ADS_GUBUN::IS, E_ADS_STATE::IMPS_FAIL,
             type == E_INTERSTITIAL_TYPE::DEATH ? E_ADS_PLACEMENT_TYPE::IS_DEATH
                                                : E_ADS_PLACEMENT_TYPE::IS_GAME_END);
}

void GameManager::ShowBanner(bool show) {
    if (!isAdsInit) return;
    if (show)
        AdsManager::Instance()->ShowBanner();
    else
        AdsManager::Instance()->HideBanner();
}

void GameManager::ShowReward(E_ADS_REWARD_TYPE type) {
    if (!isAdsInit) return;
    if (AdsManager::IsRewardRequest) {
        AdsManager::Instance()->ShowRewarded(type);
        return;
    }
    // The failure is reported under the placement of the screen that asked, for example
    // STAGE_CLEAR as RV_RESULT_COIN. A type without a case sends no report, but InitRewarded below
    // still runs for it.
    switch (type) {
        case E_ADS_REWARD_TYPE::SKIN_POPUP:
            AdsEvent(E_ADS_GUBUN::RV, E_ADS_STATE::IMPS_FAIL, E_ADS_PLACEMENT_TYPE::RV_COLLECTION_COIN);
            break;
        case E_ADS_REWARD_TYPE::STAGE_CLEAR:
            AdsEvent(E_ADS_GUBUN::RV, E_ADS_STATE::IMPS_FAIL, E_ADS_PLACEMENT_TYPE::RV_RESULT_COIN);
            break;
        case E_ADS_REWARD_TYPE::STAGE_CLEAR_BONUS:
            AdsEvent(E_ADS_GUBUN::RV, E_ADS_STATE::IMPS_FAIL, E_ADS_PLACEMENT_TYPE::RV_RESULT_BONUS_COIN);
            break;
    }
    AdsManager::Instance()->InitRewarded();
}

void GameManager::SandSuccInterstitialLog() {
    // Read before AdsIntervalStart, so the report carries the interval that this ad ended and not
    // the one it begins.
    int interval = Timer::GetAdsIntervalTime();
    Timer::AdsIntervalStart();
    AdsEvent(E_ADS_GUBUN::IS, E_ADS_STATE::IMPS,
             ads_.intersitialType == E_INTERSTITIAL_TYPE::DEATH ? E_ADS_PLACEMENT_TYPE::IS_DEATH
                                                                : E_ADS_PLACEMENT_TYPE::IS_GAME_END,
             interval);
}

void GameManager::SandBannerLog() {
    // END gives BA_RESULT and BATTLE gives BA_INGAME; every other state falls through to BA_HOME.
    E_ADS_PLACEMENT_TYPE placement = duel_.gameState == E_GAME_STATE::END ? E_ADS_PLACEMENT_TYPE::BA_RESULT
                                     : duel_.gameState == E_GAME_STATE::BATTLE
                                         ? E_ADS_PLACEMENT_TYPE::BA_INGAME
                                         : E_ADS_PLACEMENT_TYPE::BA_HOME;
    AdsEvent(E_ADS_GUBUN::BA, E_ADS_STATE::IMPS, placement);
}

void GameManager::SandSuccRewardLog(E_ADS_PLACEMENT_TYPE type) {
    AdsEvent(E_ADS_GUBUN::RV, E_ADS_STATE::IMPS, type);
}
void GameManager::SandFailRewardLog(E_ADS_PLACEMENT_TYPE type) {
    AdsEvent(E_ADS_GUBUN::RV, E_ADS_STATE::IMPS_FAIL, type);
}
void GameManager::SandViewRewardLog(E_ADS_PLACEMENT_TYPE type) {
    AdsEvent(E_ADS_GUBUN::RV, E_ADS_STATE::VIEW, type);
}

// ReceivedReward delivers the video's reward with the purchases (GameManagerPurchases.cpp).
