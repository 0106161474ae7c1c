// The process-wide statics of the game as a new launch has them. Whoever plays more than one launch of the
// game in one process (tests, the balance simulator) resets them first, so no launch inherits another's
// start-up, ads, timers or profile.
#pragma once
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/data/Timer.h"
#include "game/data/UserInfo.h"
#include "game/services/AdsManager.h"
#include "game/services/EventManager.h"
#include "game/services/RemoteConfigData.h"

namespace autoplay {

inline void ResetLaunchStatics() {
    EventManager::IsInit = false;
    EventManager::InitSandPlayEndEvent = false;
    SceneInit::remoteConfigInit = false;
    RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::A;
    RemoteConfigData::answerWindow = RemoteConfigData::AnswerWindow::Open;
    GameManager::isAdsInit = false;
    GameManager::isMainScene = false;
    AdsManager::IsBannerInit = false;
    AdsManager::IsIntersitialRequest = false;
    AdsManager::IsRewardRequest = false;
    UserInfo::ClearMemorySave();  // the profile of a memory-only platform
    Timer::ResetClassValues();
}

}  // namespace autoplay
