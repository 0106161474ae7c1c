// The game manager's advertising operations: when an interstitial may show, rewarded videos, the banner
// around the skin shop, and the ad reports.
#include "game/core/GameManager.h"

// hook: the advertising service and its manager land with the services; until then no ad is ever
// initialised, so every operation does nothing, as before initialisation
void GameManager::InterstitialCheck(E_INTERSTITIAL_TYPE) {}
bool GameManager::ShowInterstitial(E_INTERSTITIAL_TYPE) { return false; }
void GameManager::SandFailInterstitial(E_INTERSTITIAL_TYPE type) { intersitialType = type; }
void GameManager::ShowBanner(bool) {}
void GameManager::ShowReward(E_ADS_REWARD_TYPE) {}
void GameManager::SandSuccInterstitialLog() {}
void GameManager::SandBannerLog() {}
void GameManager::SandSuccRewardLog(E_ADS_PLACEMENT_TYPE) {}
void GameManager::SandFailRewardLog(E_ADS_PLACEMENT_TYPE) {}
void GameManager::SandViewRewardLog(E_ADS_PLACEMENT_TYPE) {}
