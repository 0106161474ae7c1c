/*
 * Sits between the game and its log: each call is forwarded first, then LogEvent takes the time of
 * a stage's start and end.
 */
#include "apps/inkduel-sim/BattleClock.h"

#include <chrono>

#include "engine/core/Engine.h"

void BattleClock::SetAnalyticsCollectionEnabled(bool on) {
    enabled_ = on;
    log_->SetAnalyticsCollectionEnabled(on);
}

void BattleClock::SetUserProperty(const std::string& name, const std::string& value) {
    log_->SetUserProperty(name, value);
}

void BattleClock::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    log_->LogEvent(name, parameters);
    // While collection is off no time is taken and no battle is counted.
    if (!enabled_ || (name != "stage_start" && name != "stage_end")) return;
    // The same clock and the same conversion as the log's "time", so both give the same number.
    double now =
        std::chrono::duration<double>(engine::Engine::Current().WallNow().time_since_epoch()).count();
    if (name == "stage_start") {
        started_ = true;
        startTime_ = now;
        return;
    }
    lastSeconds_ = started_ ? now - startTime_ : 0;
    // Each start serves one end; a second end without a new start reads 0 seconds but still
    // counts.
    started_ = false;
    ++ended_;
}
