// The advertising service as the game uses it: ad units per format, requests, showing, and the events it
// delivers. Events arrive on the main thread to every subscribed listener.
#pragma once
#include <string>
#include <vector>

// The game drives ads through IAdService and learns the outcome through IAdServiceListener. The
// request and show calls return nothing, so whether an ad loaded, failed or appeared is known only
// from a later event, which carries the unit as its first argument. A unit is a plain string, and
// the format decides which family of calls and events applies to it.
enum class AdFormat { Banner, Interstitial, Rewarded };

// What a listener hears; every handler has a default that ignores the event.
class IAdServiceListener {
public:
    virtual ~IAdServiceListener() = default;
    virtual void OnSdkInitialized() {}
    virtual void OnAdLoadedEvent(const std::string&, float /*height*/) {}
    virtual void OnAdFailedEvent(const std::string&, const std::string& /*error*/) {}
    virtual void OnInterstitialLoadedEvent(const std::string&) {}
    virtual void OnInterstitialFailedEvent(const std::string&, const std::string&) {}
    virtual void OnInterstitialDismissedEvent(const std::string&) {}
    virtual void OnInterstitialExpiredEvent(const std::string&) {}
    virtual void OnInterstitialShownEvent(const std::string&) {}
    virtual void OnInterstitialClickedEvent(const std::string&) {}
    virtual void OnRewardedVideoLoadedEvent(const std::string&) {}
    virtual void OnRewardedVideoFailedEvent(const std::string&, const std::string&) {}
    virtual void OnRewardedVideoFailedToPlayEvent(const std::string&, const std::string&) {}
    virtual void OnRewardedVideoClosedEvent(const std::string&) {}
    virtual void OnRewardedVideoExpiredEvent(const std::string&) {}
    virtual void OnRewardedVideoShownEvent(const std::string&) {}
    virtual void OnRewardedVideoClickedEvent(const std::string&) {}
    // The reward has an event of its own, separate from shown and closed. AdsEventListener grants
    // the reward here and in no other handler.
    virtual void OnRewardedVideoReceivedRewardEvent(const std::string&, const std::string& /*label*/,
                                                    float /*amount*/) {}
    virtual void OnRewardedVideoLeavingApplicationEvent(const std::string&) {}
};

class IAdService {
public:
    virtual ~IAdService() = default;
    // The listener is passed as a raw pointer, so it has to be unsubscribed before it is
    // destroyed.
    virtual void Subscribe(IAdServiceListener* listener) = 0;
    virtual void Unsubscribe(IAdServiceListener* listener) = 0;

    virtual void RegisterUnits(AdFormat format, const std::vector<std::string>& units) = 0;
    virtual void RequestBanner(const std::string& unit, int maxWidth, int maxHeight) = 0;  // bottom centre
    virtual void ShowBanner(const std::string& unit, bool show) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
    virtual void RequestInterstitial(const std::string& unit) = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void RequestRewardedVideo(const std::string& unit) = 0;
    // Asks the service directly, so AdsManager::ShowRewarded can refuse a video that is not ready
    // without relying on its own flag.
    virtual bool HasRewardedVideo(const std::string& unit) const = 0;
    virtual void ShowRewardedVideo(const std::string& unit) = 0;
    virtual std::vector<std::string> GetAvailableRewards(const std::string& unit) const = 0;
};
