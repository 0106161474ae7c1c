#include "game/ui/LaunchState.h"

#include "game/core/GameManagerStatics.h"
#include "game/data/Strings.h"
#include "game/data/Timer.h"
#include "game/data/UserInfo.h"
#include "game/services/AdsManager.h"
#include "game/services/EventManager.h"
#include "game/services/RemoteConfigData.h"
#include "game/ui/PopupDebug.h"

// The installed services and the hub's callbacks are wiring, set by whoever launches; they stay.
void LaunchState::Reset() {
    EventManager::IsInit = false;
    EventManager::InitSandPlayEndEvent = false;
    RemoteConfigData::ResetLaunch();  // the table choice and the start-up signal with it
    GameManagerStatics::isAdsInit = false;
    GameManagerStatics::isMainScene = false;
    AdsManager::IsBannerInit = false;
    AdsManager::IsIntersitialRequest = false;
    AdsManager::IsRewardRequest = false;
    UserInfo::ClearMemorySave();  // the profile of a memory-only platform
    Timer::ResetClassValues();
    PopupDebug::enabled = false;
    strings::Reset();  // English until the launch chooses
}
