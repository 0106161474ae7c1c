/*
 * Holds the three ad unit ids and passes the game's requests and show calls to the installed
 * service, skipping each such call when there is none. Init registers the units and sends the
 * first request for each format; after that AdsEventListener drives the cycle, changing the static
 * request flags and calling InitInterstitial or InitRewarded again. Those flags are shared by the
 * whole process, while init belongs to the instance.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameManagerStatics.h"
#include "game/data/Timer.h"

namespace {
// Unit identifiers are configuration; these defaults are the game's own units.
constexpr const char* kBannerUnit = "4f1c9a7e2b6d4e08a3c5f7190d2b8e61";
constexpr const char* kInterstitialUnit = "9b3e7d1f5a2c4806be4f6a8d0c2e7193";
constexpr const char* kRewardedUnit = "c6a08e4b2d9f4173a5e1b7c3d9f20846";
constexpr const char* kTestBannerUnit = "0123456789abcdef0123456789abcdef";
constexpr const char* kTestInterstitialUnit = "fedcba9876543210fedcba9876543210";
constexpr const char* kTestRewardedUnit = "00112233445566778899aabbccddeeff";
constexpr float kInterstitialRetryDelay = 45.f;
}  // namespace

AdsManager::AdsManager() {
    // DelayInitInterstitial invokes the method by this name, so the two strings must match.
    BindMethod("InitInterstitial", &AdsManager::InitInterstitial);
    SetProductionIds();
}

void AdsManager::SetService(std::shared_ptr<IAdService> service) {
    service_ = std::move(service);
}
IAdService* AdsManager::Service() {
    return service_.get();
}

void AdsManager::SetProductionIds() {
    // Without a current engine there is no configuration to read, so the built-in ids stand; Init
    // calls this again.
    if (!engine::Engine::HasCurrent()) {
        BANNER = kBannerUnit, INTERSTITIAL = kInterstitialUnit, REWARDED = kRewardedUnit;
        return;
    }
    auto& p = engine::Engine::Current().platform();
    BANNER = p.ConfigString("ads_banner_unit", "INKDUEL_ADS_BANNER_UNIT", kBannerUnit);
    INTERSTITIAL =
        p.ConfigString("ads_interstitial_unit", "INKDUEL_ADS_INTERSTITIAL_UNIT", kInterstitialUnit);
    REWARDED = p.ConfigString("ads_rewarded_unit", "INKDUEL_ADS_REWARDED_UNIT", kRewardedUnit);
}

void AdsManager::SetTestId() {
    BANNER = kTestBannerUnit;
    INTERSTITIAL = kTestInterstitialUnit;
    REWARDED = kTestRewardedUnit;
}

void AdsManager::Init() {
    SetProductionIds();
    // A repeated SDK-ready callback stops here, so Init registers the units and sends the first
    // requests once per instance.
    if (init) return;
    AdInit();
    init = true;
    GameManagerStatics::isAdsInit = true;
}

void AdsManager::AdInit() {
    if (service_) {
        service_->RegisterUnits(AdFormat::Banner, {BANNER});
        service_->RegisterUnits(AdFormat::Interstitial, {INTERSTITIAL});
        service_->RegisterUnits(AdFormat::Rewarded, {REWARDED});
    }
    InitBanner();
    InitInterstitial();
    InitRewarded();
    Timer::AdsIntervalStart();
}

void AdsManager::InitBanner() {
    if (service_) service_->RequestBanner(BANNER, 336, 280);
}

void AdsManager::ShowBanner() {
    if (IsBannerInit && service_) service_->ShowBanner(BANNER, true);
}

// Hiding needs no loaded banner, unlike ShowBanner, which waits for IsBannerInit.
void AdsManager::HideBanner() {
    if (service_) service_->ShowBanner(BANNER, false);
}

void AdsManager::DestroyBanner() {
    if (service_) service_->DestroyBanner(BANNER);
}

void AdsManager::InitInterstitial() {
    if (!IsIntersitialRequest && service_) service_->RequestInterstitial(INTERSTITIAL);
}

void AdsManager::DelayInitInterstitial() {
    // InitInterstitial checks the flag again when the delay ends, so an ad loaded meanwhile makes
    // the retry do nothing.
    Invoke("InitInterstitial", kInterstitialRetryDelay);
}

void AdsManager::ShowInterstitial() {
    if (service_) service_->ShowInterstitial(INTERSTITIAL);
}

void AdsManager::InitRewarded() {
    if (!IsRewardRequest && service_) service_->RequestRewardedVideo(REWARDED);
}

void AdsManager::ShowRewarded(E_ADS_REWARD_TYPE type) {
    if (!service_ || !service_->HasRewardedVideo(REWARDED))
        return;  // not set up yet, or no video loaded: nothing to show
    // Stored before the show call because the shown callback reads it to choose the placement; a
    // call refused above leaves the previous type alone.
    adsRewardType = type;
    service_->ShowRewardedVideo(REWARDED);
}
