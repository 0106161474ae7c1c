// The stand-in advertising service of the desktop, headless and web builds. It initialises itself a moment
// after launch (reporting it once the game scene listens), loads ads after a delay with a fill rate, shows
// a banner strip at the bottom of the screen and full-screen ad cards with a countdown that the player
// closes. While a card is up the game gets no pointer input and is paused, as under a real ad. The card
// lives outside the scenes, so a scene reload does not remove it. Scripts can make loads fill or fail at
// once and close the card.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "game/services/AdService.h"

namespace engine {
class Engine;
class Platform;
struct DrawList2D;
}  // namespace engine

struct LocalAdSettings {
    float initDelay = 1.0f;              // seconds after launch
    float loadDelay = 2.0f;              // seconds per request
    float fillRate = 1.0f;               // share of requests that load
    float interstitialCountdown = 3.0f;  // seconds before the card can be closed
    float rewardedCountdown = 5.0f;      // seconds of "video" before the reward

    // ads_init_delay, ads_load_delay, ads_fill_rate, ads_interstitial_countdown, ads_rewarded_countdown.
    static LocalAdSettings FromConfig(const engine::Platform& platform);
};

class LocalAdService : public IAdService {
public:
    explicit LocalAdService(LocalAdSettings settings = {});

    void Subscribe(IAdServiceListener* listener) override;
    void Unsubscribe(IAdServiceListener* listener) override;
    void RegisterUnits(AdFormat format, const std::vector<std::string>& units) override;
    void RequestBanner(const std::string& unit, int maxWidth, int maxHeight) override;
    void ShowBanner(const std::string& unit, bool show) override;
    void DestroyBanner(const std::string& unit) override;
    void RequestInterstitial(const std::string& unit) override;
    void ShowInterstitial(const std::string& unit) override;
    void RequestRewardedVideo(const std::string& unit) override;
    bool HasRewardedVideo(const std::string& unit) const override;
    void ShowRewardedVideo(const std::string& unit) override;
    std::vector<std::string> GetAvailableRewards(const std::string& unit) const override;

    // Once per frame, before the engine's frame: clocks, due loads, the card's input and the pause.
    void BeforeFrame(engine::Engine& engine, float unscaledDt);
    // The banner strip and the card, over everything else, in screen pixels.
    void Draw(engine::DrawList2D& list, engine::Vec2 screenSize) const;

    // Scripts: every load fills (true) or fails (false) at once; nullopt restores the normal service.
    void SetScriptedFill(std::optional<bool> fill) { scriptedFill_ = fill; }
    // Closes the card as its close button would; a rewarded video counts as watched. False with none.
    bool CloseCard();
    bool IsCardShown() const { return card_.has_value(); }
    bool IsBannerVisible() const { return bannerLoaded_ && bannerShown_; }

private:
    struct PendingLoad {
        AdFormat format;
        std::string unit;
        float remaining;
    };
    struct Card {
        AdFormat format;
        std::string unit;
        float remaining;  // countdown until it can be closed
    };
    template <class Fn>
    void Notify(Fn&& fn);
    void Request(AdFormat format, const std::string& unit);
    void FinishLoad(const PendingLoad& load, bool filled);
    void HandleCardInput(engine::Engine& engine);
    engine::Rect CloseButtonRect(engine::Vec2 screen) const;

    LocalAdSettings settings_;
    std::vector<IAdServiceListener*> listeners_;
    float clock_ = 0;
    bool initialized_ = false;
    std::optional<bool> scriptedFill_;
    std::vector<PendingLoad> pending_;
    std::set<std::string> loadedInterstitials_;
    std::set<std::string> loadedRewarded_;
    bool bannerLoaded_ = false;
    bool bannerShown_ = true;  // a loaded banner shows until hidden
    std::optional<Card> card_;
    bool closeRequested_ = false;
    bool pausedByCard_ = false;
    engine::Vec2 screen_{720, 1280};
};
