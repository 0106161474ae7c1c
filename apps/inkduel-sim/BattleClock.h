// Passes every event on to the game's analytics log unchanged and notes the log's own times of each
// stage_start and stage_end, so attempts.csv's battle time is the one the report reads from the log:
// from the stage_start event to the stage_end event of the same try.
#pragma once
#include <memory>

#include "game/services/AnalyticsService.h"

class BattleClock : public IAnalyticsService {
public:
    explicit BattleClock(std::shared_ptr<IAnalyticsService> log) : log_(std::move(log)) {}
    void SetAnalyticsCollectionEnabled(bool on) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    int BattlesEnded() const { return ended_; }
    // Seconds between the last stage_start and the stage_end after it; 0 without a start.
    double LastBattleSeconds() const { return lastSeconds_; }

private:
    std::shared_ptr<IAnalyticsService> log_;
    bool enabled_ = false;
    bool started_ = false;
    double startTime_ = 0, lastSeconds_ = 0;
    int ended_ = 0;
};
