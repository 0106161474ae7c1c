/*
 * Simulates an ad network inside the frame loop. Requests become timed entries in pending_, and
 * BeforeFrame ages them and turns the due ones into loaded units or failures. A show call consumes
 * a loaded unit and puts up the single card_, which BeforeFrame counts down, feeds with input and
 * finally removes. Listeners hear of each step through Notify, usually from within BeforeFrame, so
 * handlers may call back into the service while it works. Draw only reads this state, so nothing
 * loads, closes or unpauses unless BeforeFrame runs.
 */
#include "game/services/LocalAdService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiSystem.h"

namespace {
constexpr float kBannerHeight = 100;  // reference pixels of the 1280-high screen
}

// Each field's own default goes in as the fallback, so the defaults live in the struct alone.
LocalAdSettings LocalAdSettings::FromConfig(const engine::Platform& p) {
    LocalAdSettings s;
    // Delays and countdowns are seconds up to an hour; the fill rate is a share.
    constexpr double kMaxSeconds = 3600;
    auto number = [&](const char* key, float fallback, double max) {
        return static_cast<float>(p.ConfigNumber(key, "", fallback, 0, max));
    };
    s.initDelay = number("ads_init_delay", s.initDelay, kMaxSeconds);
    s.loadDelay = number("ads_load_delay", s.loadDelay, kMaxSeconds);
    s.fillRate = number("ads_fill_rate", s.fillRate, 1);
    s.interstitialCountdown = number("ads_interstitial_countdown", s.interstitialCountdown, kMaxSeconds);
    s.rewardedCountdown = number("ads_rewarded_countdown", s.rewardedCountdown, kMaxSeconds);
    return s;
}

LocalAdService::LocalAdService(LocalAdSettings settings) : settings_(settings) {}

// The pointer is kept without ownership, so a listener has to unsubscribe before it is destroyed.
// A second subscription is ignored; otherwise one event would reach the same listener twice.
void LocalAdService::Subscribe(IAdServiceListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void LocalAdService::Unsubscribe(IAdServiceListener* listener) {
    std::erase(listeners_, listener);
}

// Walks a copy, since a handler that changes listeners_ would invalidate the loop's iterators. A
// listener added by a handler is not in the copy and first hears the next event.
template <class Fn>
void LocalAdService::Notify(Fn&& fn) {
    // A handler may unsubscribe (or destroy) listeners; only those still subscribed hear the event.
    std::vector<IAdServiceListener*> snapshot = listeners_;
    for (IAdServiceListener* l : snapshot)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) fn(*l);
}

// Nothing to record: Request accepts whatever unit name it is given.
void LocalAdService::RegisterUnits(AdFormat, const std::vector<std::string>&) {}

// Format and unit together identify a request, so the same name may be pending once for each
// format. BeforeFrame removes the entry before it reports the result, which lets a failure handler
// request the same unit again straight away.
void LocalAdService::Request(AdFormat format, const std::string& unit) {
    for (const PendingLoad& p : pending_)
        if (p.format == format && p.unit == unit) return;  // one request in flight per unit
    pending_.push_back({format, unit, settings_.loadDelay});
}

// The size limits are ignored; FinishLoad reports the fixed kBannerHeight.
void LocalAdService::RequestBanner(const std::string& unit, int, int) {
    Request(AdFormat::Banner, unit);
}
// There is one banner state for all units. The flag is independent of loading, so a banner hidden
// before its load completes stays hidden afterwards.
void LocalAdService::ShowBanner(const std::string&, bool show) {
    bannerShown_ = show;
}
// Leaves bannerShown_ alone, so a banner loaded later follows the last visibility chosen.
void LocalAdService::DestroyBanner(const std::string&) {
    bannerLoaded_ = false;
}
void LocalAdService::RequestInterstitial(const std::string& unit) {
    Request(AdFormat::Interstitial, unit);
}
void LocalAdService::RequestRewardedVideo(const std::string& unit) {
    Request(AdFormat::Rewarded, unit);
}
// True from a filled load until ShowRewardedVideo consumes the unit.
bool LocalAdService::HasRewardedVideo(const std::string& unit) const {
    return loadedRewarded_.count(unit) > 0;
}
// Must match the reward name that BeforeFrame pays out when a rewarded card closes.
std::vector<std::string> LocalAdService::GetAvailableRewards(const std::string&) const {
    return {"coin"};
}

void LocalAdService::ShowInterstitial(const std::string& unit) {
    // The order of the tests matters: while a card is up the erase is not reached, so the loaded
    // unit is kept for a later call. With nothing loaded the call ends without an event, unlike
    // the rewarded variant.
    if (card_ || !loadedInterstitials_.erase(unit)) return;
    card_ = Card{AdFormat::Interstitial, unit, settings_.interstitialCountdown};
    Notify([&](IAdServiceListener& l) { l.OnInterstitialShownEvent(unit); });
}

void LocalAdService::ShowRewardedVideo(const std::string& unit) {
    // With another card up the call ends silently and the loaded video is kept; the failure event
    // below is for a unit that is not loaded.
    if (card_) return;
    if (!loadedRewarded_.erase(unit)) {
        Notify([&](IAdServiceListener& l) { l.OnRewardedVideoFailedToPlayEvent(unit, "no video loaded"); });
        return;
    }
    // Set before the event, so handlers already see IsCardShown() as true. The pause follows in
    // the next BeforeFrame.
    card_ = Card{AdFormat::Rewarded, unit, settings_.rewardedCountdown};
    Notify([&](IAdServiceListener& l) { l.OnRewardedVideoShownEvent(unit); });
}

// Records the loaded state before raising the event, so a handler can show the ad from within it.
// The load comes from BeforeFrame's local list and therefore stays valid when a handler adds new
// requests.
void LocalAdService::FinishLoad(const PendingLoad& load, bool filled) {
    const std::string& unit = load.unit;
    switch (load.format) {
        case AdFormat::Banner:
            if (filled) {
                bannerLoaded_ = true;
                // The height is in reference pixels, not screen pixels; Draw does its own scaling.
                Notify([&](IAdServiceListener& l) { l.OnAdLoadedEvent(unit, kBannerHeight); });
            } else {
                Notify([&](IAdServiceListener& l) { l.OnAdFailedEvent(unit, "no fill"); });
            }
            break;
        case AdFormat::Interstitial:
            if (filled) {
                loadedInterstitials_.insert(unit);
                Notify([&](IAdServiceListener& l) { l.OnInterstitialLoadedEvent(unit); });
            } else {
                Notify([&](IAdServiceListener& l) { l.OnInterstitialFailedEvent(unit, "no fill"); });
            }
            break;
        case AdFormat::Rewarded:
            if (filled) {
                loadedRewarded_.insert(unit);
                Notify([&](IAdServiceListener& l) { l.OnRewardedVideoLoadedEvent(unit); });
            } else {
                Notify([&](IAdServiceListener& l) { l.OnRewardedVideoFailedEvent(unit, "no fill"); });
            }
            break;
    }
}

// Only marks the card; the next BeforeFrame removes it and raises the closing events. Until then a
// repeated call returns true again.
bool LocalAdService::CloseCard() {
    if (!card_) return false;
    closeRequested_ = true;
    card_->remaining = 0;
    return true;
}

// Shared by Draw and the hit test so that the drawn button and the touch area agree. Sizes scale
// with the height alone: a 720 by 1280 screen gives unit 1 and a 110-pixel square at (590, 1150).
engine::Rect LocalAdService::CloseButtonRect(engine::Vec2 screen) const {
    float unit = screen.y / 1280.f;
    float size = 110 * unit;
    return {screen.x - size - 20 * unit, screen.y - size - 20 * unit, size, size};
}

void LocalAdService::HandleCardInput(engine::Engine& engine) {
    // The card covers the game: it takes every pointer event of the frame.
    auto& queued = engine.input().queued;
    // Other events are kept in their original order for the game.
    std::vector<engine::InputEvent> kept;
    for (auto& e : queued) {
        bool pointer = e.type == engine::InputEvent::Type::PointerDown ||
                       e.type == engine::InputEvent::Type::PointerMove ||
                       e.type == engine::InputEvent::Type::PointerUp;
        if (!pointer) {
            kept.push_back(std::move(e));
            continue;
        }
        // Presses and moves are swallowed without effect; the release is what counts.
        if (e.type != engine::InputEvent::Type::PointerUp || !card_) continue;
        // A release on the button's area before the countdown ends is treated as a click on the
        // ad, as is one anywhere else on the card.
        if (card_->remaining <= 0 && CloseButtonRect(screen_).Contains(e.position)) {
            closeRequested_ = true;
        } else {
            // A copy, so the name handed to the handlers does not depend on card_ staying as it
            // is.
            const std::string unit = card_->unit;
            if (card_->format == AdFormat::Interstitial)
                Notify([&](IAdServiceListener& l) { l.OnInterstitialClickedEvent(unit); });
            else
                Notify([&](IAdServiceListener& l) { l.OnRewardedVideoClickedEvent(unit); });
        }
    }
    queued = std::move(kept);
}

// The order of the steps matters: loads finish before the card is handled, so a card shown by a
// load handler is counted down in the same frame, and the pause is settled last, when it is known
// whether a card remains.
void LocalAdService::BeforeFrame(engine::Engine& engine, float unscaledDt) {
    auto& platform = engine.platform();
    // Kept for the hit test in HandleCardInput, which has no size argument. Draw must be given the
    // same size for the button to react where it appears.
    screen_ = {static_cast<float>(platform.screenWidth()), static_cast<float>(platform.screenHeight())};
    clock_ += unscaledDt;
    // The service reports its start-up once someone in the game listens.
    if (!initialized_ && clock_ >= settings_.initDelay && !listeners_.empty()) {
        // Set before notifying, so the start-up event goes out once.
        initialized_ = true;
        Notify([](IAdServiceListener& l) { l.OnSdkInitialized(); });
    }
    // Due loads are collected first and finished afterwards, because a handler may call Request,
    // and growing pending_ would invalidate the iterator.
    std::vector<PendingLoad> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->remaining -= unscaledDt;
        // A scripted result makes every pending load due, whatever delay is left. Otherwise a
        // 2-second delay with 0.5-second frames is due on the fourth frame.
        if (scriptedFill_ || it->remaining <= 0) {
            due.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingLoad& load : due) {
        // With a fill rate of 0.25 a draw of 0.1 fills and one of 0.25 fails. A scripted result
        // draws no random number.
        bool filled = scriptedFill_ ? *scriptedFill_ : engine::Random::value() < settings_.fillRate;
        FinishLoad(load, filled);
    }

    if (card_) {
        // Counted down before input is read, so the close button works in the very frame the
        // countdown reaches zero.
        card_->remaining = std::max(0.f, card_->remaining - unscaledDt);
        HandleCardInput(engine);
    }
    if (card_ && closeRequested_) {
        Card closed = *card_;
        // Cleared before the events, so a closing handler can put up the next ad at once. The game
        // then stays paused without a resume in between, because the check below sees a card
        // again.
        card_.reset();
        if (closed.format == AdFormat::Interstitial) {
            Notify([&](IAdServiceListener& l) { l.OnInterstitialDismissedEvent(closed.unit); });
        } else {
            // The reward is announced before the close, so it is already known to listeners when
            // the closed event arrives.
            Notify(
                [&](IAdServiceListener& l) { l.OnRewardedVideoReceivedRewardEvent(closed.unit, "coin", 1); });
            Notify([&](IAdServiceListener& l) { l.OnRewardedVideoClosedEvent(closed.unit); });
        }
    }
    // Cleared after the events so that a card put up by a closing handler does not inherit this
    // close.
    closeRequested_ = false;
    bool covered = card_.has_value();
    // The engine is told on a change only, not on every frame the card is up.
    if (covered != pausedByCard_) {
        pausedByCard_ = covered;
        engine.SendApplicationPause(covered);
    }
}

void LocalAdService::Draw(engine::DrawList2D& list, engine::Vec2 screen) const {
    float unit = screen.y / 1280.f;
    if (IsBannerVisible() && !card_) {
        // The banner belongs to the letterboxed 9:16 game view, like every other widget.
        engine::Rect view{0, 0, screen.x, screen.y};
        // Without a current engine or a UI viewport the banner spans the whole screen.
        if (engine::Engine::HasCurrent())
            if (auto* ui = engine::UiSystem::Of(engine::Engine::Current()); ui && ui->screenViewport())
                view = *ui->screenViewport();
        // A view 640 pixels high gives a strip of 50 pixels.
        float h = kBannerHeight * view.height / 1280.f;
        engine::Rect banner{view.x, view.y, view.width, h};
        list.AddRect(banner, {0.12f, 0.12f, 0.14f, 1});
        list.AddText("ADVERTISEMENT", banner, 30 * view.height / 1280.f, {0.9f, 0.9f, 0.9f, 1},
                     engine::TextAlign::MiddleCenter);
    }
    if (!card_) return;
    // Opaque and drawn over the full screen, including the area outside the letterboxed view; the
    // texts have to come after it.
    list.AddRect({0, 0, screen.x, screen.y}, {0.05f, 0.06f, 0.1f, 1});
    bool rewarded = card_->format == AdFormat::Rewarded;
    list.AddText(rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT", {0, screen.y * 0.55f, screen.x, 120 * unit},
                 64 * unit, {1, 1, 1, 1}, engine::TextAlign::MiddleCenter);
    list.AddText("a message from our sponsors", {0, screen.y * 0.45f, screen.x, 80 * unit}, 36 * unit,
                 {0.7f, 0.75f, 0.85f, 1}, engine::TextAlign::MiddleCenter);
    engine::Rect close = CloseButtonRect(screen);
    if (card_->remaining > 0) {
        // Rounded up, so 2.1 seconds left reads 3, and 0 is never shown before the button replaces
        // the number.
        int seconds = static_cast<int>(std::ceil(card_->remaining));
        list.AddText(std::to_string(seconds), close, 56 * unit, {1, 1, 1, 1},
                     engine::TextAlign::MiddleCenter);
    } else {
        list.AddRect(close, {0.85f, 0.2f, 0.25f, 1});
        list.AddText("X", close, 64 * unit, {1, 1, 1, 1}, engine::TextAlign::MiddleCenter);
    }
}
