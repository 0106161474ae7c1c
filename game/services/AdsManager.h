// AdsManager: hook until the advertising manager lands. The reward delivery reads why the last rewarded
// video was shown; the real manager sets it in ShowReward.
#pragma once
#include "game/core/Enums.h"

class AdsManager {
public:
    static inline E_ADS_REWARD_TYPE adsRewardType = E_ADS_REWARD_TYPE::SKIN_POPUP;
};
