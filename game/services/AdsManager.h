// AdsManager: the game's side of advertising — the three ad units, requests and showing, and the
// readiness flags that live for the whole process. The service is installed by the app; without one no
// ad is ever initialised and every advertising operation of the game does nothing.
#pragma once
#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/services/AdService.h"
#include "game/services/ReportEnums.h"

class AdsManager : public Singleton<AdsManager> {
public:
    INKDUEL_COMPONENT(AdsManager)
    AdsManager();

    static inline bool IsBannerInit = false;
    static inline bool IsIntersitialRequest = false;
    static inline bool IsRewardRequest = false;

    E_ADS_REWARD_TYPE adsRewardType = E_ADS_REWARD_TYPE::SKIN_POPUP;
    bool init = false;
    std::string BANNER;
    std::string INTERSTITIAL;
    std::string REWARDED;

    static void SetService(std::shared_ptr<IAdService> service);
    static IAdService* Service();

    void Init();
    void AdInit();
    void InitBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void InitInterstitial();
    void DelayInitInterstitial();
    void ShowInterstitial();
    void InitRewarded();
    void ShowRewarded(E_ADS_REWARD_TYPE type);
    void SetTestId();

private:
    void SetProductionIds();
    static inline std::shared_ptr<IAdService> service_;
};
