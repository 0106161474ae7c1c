// AdsEventListener: turns the advertising service's events into readiness flags, new requests, timer
// resets, rewards and reports. It listens while enabled; every handler writes one log line first.
#pragma once
#include "engine/core/Behaviour.h"
#include "game/services/AdService.h"

// A component with two callers: the engine switches it on and off through OnEnable and OnDisable,
// and the ad service calls the event overrides while it is subscribed. It keeps no ad state of its
// own; the flags, units and pending reward type belong to AdsManager, and reports go out through
// IAdsReports. The service is handed a raw pointer to this object, so OnDisable has to run before
// the object goes away.
class AdsEventListener : public engine::Behaviour, public IAdServiceListener {
public:
    INKDUEL_COMPONENT(AdsEventListener)
    void OnEnable() override;
    void OnDisable() override;

    void OnSdkInitialized() override;
    void OnAdLoadedEvent(const std::string& unit, float height) override;
    void OnAdFailedEvent(const std::string& unit, const std::string& error) override;
    void OnInterstitialLoadedEvent(const std::string& unit) override;
    void OnInterstitialFailedEvent(const std::string& unit, const std::string& error) override;
    void OnInterstitialDismissedEvent(const std::string& unit) override;
    void OnInterstitialExpiredEvent(const std::string& unit) override;
    void OnInterstitialShownEvent(const std::string& unit) override;
    void OnInterstitialClickedEvent(const std::string& unit) override;
    void OnRewardedVideoLoadedEvent(const std::string& unit) override;
    void OnRewardedVideoFailedEvent(const std::string& unit, const std::string& error) override;
    void OnRewardedVideoFailedToPlayEvent(const std::string& unit, const std::string& error) override;
    void OnRewardedVideoClosedEvent(const std::string& unit) override;
    void OnRewardedVideoExpiredEvent(const std::string& unit) override;
    void OnRewardedVideoShownEvent(const std::string& unit) override;
    void OnRewardedVideoClickedEvent(const std::string& unit) override;
    void OnRewardedVideoReceivedRewardEvent(const std::string& unit, const std::string& label,
                                            float amount) override;
    void OnRewardedVideoLeavingApplicationEvent(const std::string& unit) override;

private:
    // True only after Subscribe was really called, so OnDisable does not unsubscribe a listener
    // that found no service when it was enabled.
    bool subscribed_ = false;
};
