// IAdsReports: what the ad listener tells the game (the reports of shown ads and the reward). The game
// manager implements it and sets how it is found, so the listener needs none of the game's headers.
#pragma once
#include "game/services/ReportEnums.h"

class IAdsReports {
public:
    virtual ~IAdsReports() = default;
    virtual void SandBannerLog() = 0;
    virtual void SandSuccInterstitialLog() = 0;
    virtual void SandSuccRewardLog(E_ADS_PLACEMENT_TYPE type) = 0;
    virtual void ReceivedReward() = 0;

    // Finds the live receiver; set by the game manager, none before the first game scene.
    static inline IAdsReports* (*find)() = nullptr;
    // The live receiver, or none (outside the game scene).
    static IAdsReports* Current() { return find ? find() : nullptr; }
};
