// AdsPart: the game manager's state of advertising — the interstitial placement waiting to be logged
// (GameManagerAds.cpp). The ads' counters and timers are the profile's and the timer's.
#pragma once
#include "game/services/ReportEnums.h"

struct AdsPart {
    E_INTERSTITIAL_TYPE intersitialType = static_cast<E_INTERSTITIAL_TYPE>(0);
};
