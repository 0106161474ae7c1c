/*
 * Turns the ad service's callbacks into the state AdsManager works with and into reports for the
 * game. While enabled, the listener is subscribed to the service; the SDK-ready callback runs
 * AdsManager::Init, which sends the first requests. Later callbacks set or clear the static flags
 * that decide whether AdsManager shows a banner or asks for another ad. Reports go through
 * IAdsReports::Current(), which may be null, so each use checks it.
 */
#include "game/services/AdsEventListener.h"

#include <cstdio>

#include "engine/platform/Log.h"
#include "game/core/GameManagerStatics.h"
#include "game/data/Timer.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsReports.h"

namespace {
void Line(const std::string& text) {
    engine::Log::Info("ADS", text);
}

// Gives up to six significant digits without trailing zeros: 50.0f becomes 50 and 1.5f becomes
// 1.5, where std::to_string would print 50.000000.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));  // as a stream prints it
    return text;
}
}  // namespace

// With no service installed the listener stays unsubscribed until it is enabled again.
void AdsEventListener::OnEnable() {
    if (IAdService* service = AdsManager::Service()) {
        service->Subscribe(this);
        subscribed_ = true;
    }
}

// Unsubscribes only after a subscription was made; the flag is cleared even when the service has
// gone meanwhile.
void AdsEventListener::OnDisable() {
    if (IAdService* service = AdsManager::Service(); service && subscribed_) service->Unsubscribe(this);
    subscribed_ = false;
}

void AdsEventListener::OnSdkInitialized() {
    Line("SDK Initialized");
    AdsManager::Instance()->Init();
}

void AdsEventListener::OnAdLoadedEvent(const std::string& unit, float height) {
    Line("BannerLoad Loaded : " + unit + "  " + Number(height));
    AdsManager::IsBannerInit = true;
    if (GameManagerStatics::isMainScene)
        if (IAdsReports* game = IAdsReports::Current()) game->SandBannerLog();
}

void AdsEventListener::OnAdFailedEvent(const std::string& unit, const std::string& error) {
    Line("BannerLoad Failed : " + unit + "  " + error);
}

void AdsEventListener::OnInterstitialLoadedEvent(const std::string& unit) {
    Line("Interstitial Loaded : " + unit);
    AdsManager::IsIntersitialRequest = true;
}

void AdsEventListener::OnInterstitialFailedEvent(const std::string& unit, const std::string& error) {
    Line("Interstitial Failed : " + unit + "  " + error);
    // Cleared before the retry is scheduled, because InitInterstitial sends no request while the
    // flag is set.
    AdsManager::IsIntersitialRequest = false;
    AdsManager::Instance()->DelayInitInterstitial();
}

void AdsEventListener::OnInterstitialDismissedEvent(const std::string& unit) {
    Line("Interstitial Dismissed : " + unit);
    // The dismissed ad is used up, so the flag drops before InitInterstitial, which would
    // otherwise return without requesting the next one.
    AdsManager::IsIntersitialRequest = false;
    AdsManager::Instance()->InitInterstitial();
    Timer::ResetInterstitialTime();
}

void AdsEventListener::OnInterstitialExpiredEvent(const std::string& unit) {
    Line("Interstitial Expired : " + unit);
}

void AdsEventListener::OnInterstitialShownEvent(const std::string& unit) {
    Line("Interstitial Shown : " + unit);
    if (IAdsReports* game = IAdsReports::Current()) game->SandSuccInterstitialLog();
}

void AdsEventListener::OnInterstitialClickedEvent(const std::string& unit) {
    Line("Interstitial Clicked : " + unit);
}

void AdsEventListener::OnRewardedVideoLoadedEvent(const std::string& unit) {
    Line("Rewarded Loaded : " + unit);
    if (IAdService* service = AdsManager::Service()) service->GetAvailableRewards(unit);
    // From here InitRewarded asks for nothing more until the shown callback clears the flag.
    AdsManager::IsRewardRequest = true;
}

void AdsEventListener::OnRewardedVideoFailedEvent(const std::string& unit, const std::string&) {
    Line("Rewarded Failed : " + unit);
}

void AdsEventListener::OnRewardedVideoFailedToPlayEvent(const std::string& unit, const std::string& error) {
    Line("Rewarded FailedToPlayEvent : " + unit + "  " + error);
}

void AdsEventListener::OnRewardedVideoClosedEvent(const std::string& unit) {
    Line("Rewarded Closed : " + unit);
}
void AdsEventListener::OnRewardedVideoExpiredEvent(const std::string& unit) {
    Line("Rewarded Expired : " + unit);
}

void AdsEventListener::OnRewardedVideoShownEvent(const std::string& unit) {
    Line("Rewarded Shown : " + unit);
    // The next video is requested as soon as this one shows, and before the receiver check, so it
    // also happens outside the game scene.
    AdsManager::IsRewardRequest = false;
    AdsManager* ads = AdsManager::Instance();
    ads->InitRewarded();
    IAdsReports* game = IAdsReports::Current();
    if (!game) return;  // an ad shown outside the game scene has nothing to report to
    // The placement follows from the type ShowRewarded stored: STAGE_CLEAR, for example, is
    // reported as RV_RESULT_COIN. Only the report is sent here; the reward waits for the
    // received-reward callback.
    switch (ads->adsRewardType) {
        case E_ADS_REWARD_TYPE::SKIN_POPUP:
            game->SandSuccRewardLog(E_ADS_PLACEMENT_TYPE::RV_COLLECTION_COIN);
            break;
        case E_ADS_REWARD_TYPE::STAGE_CLEAR:
            game->SandSuccRewardLog(E_ADS_PLACEMENT_TYPE::RV_RESULT_COIN);
            break;
        case E_ADS_REWARD_TYPE::STAGE_CLEAR_BONUS:
            game->SandSuccRewardLog(E_ADS_PLACEMENT_TYPE::RV_RESULT_BONUS_COIN);
            break;
    }
}

void AdsEventListener::OnRewardedVideoClickedEvent(const std::string& unit) {
    Line("Rewarded Clicked : " + unit);
}

void AdsEventListener::OnRewardedVideoReceivedRewardEvent(const std::string& unit, const std::string& label,
                                                          float amount) {
    Line("Rewarded ReceivedReward : " + unit + " " + label + " " + Number(amount));
    // Label and amount are only logged; ReceivedReward gets neither. The interstitial time is
    // reset even with no receiver.
    if (IAdsReports* game = IAdsReports::Current()) game->ReceivedReward();
    Timer::ResetInterstitialTime();
}

void AdsEventListener::OnRewardedVideoLeavingApplicationEvent(const std::string& unit) {
    Line("Rewarded LeavingApplication : " + unit);
}
