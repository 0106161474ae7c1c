// A new launch in the same process starts from the state a fresh process has: every static the game keeps
// across scene loads, knocked off its launch value, is back after LaunchState::Reset.
#include <gtest/gtest.h>

#include <functional>

#include "game/core/GameManagerStatics.h"
#include "game/data/Strings.h"
#include "game/data/Timer.h"
#include "game/hub/SceneInit.h"
#include "game/services/AdsManager.h"
#include "game/services/EventManager.h"
#include "game/services/RemoteConfigData.h"
#include "game/ui/LaunchState.h"
#include "game/ui/PopupDebug.h"

namespace {

// One static with its two probes. The lambdas let statics of different types, and the language
// kept behind functions, sit in one table; the name only goes into failure messages.
struct StaticCase {
    const char* name;
    std::function<void()> leaveChanged;  // what a launch may leave behind
    std::function<bool()> isAtLaunchValue;
};

TEST(LaunchStateTest, ResetBringsEveryStaticBackToItsLaunchValue) {
    // Each row must write a value other than the one its check accepts: flags go to true, the
    // table type to B, the interval to 42. A static that has no row here is not covered, so one
    // added to the game needs a row of its own.
    const StaticCase cases[] = {
        {"EventManager::IsInit", [] { EventManager::IsInit = true; }, [] { return !EventManager::IsInit; }},
        {"EventManager::InitSandPlayEndEvent", [] { EventManager::InitSandPlayEndEvent = true; },
         [] { return !EventManager::InitSandPlayEndEvent; }},
        {"SceneInit::remoteConfigInit", [] { SceneInit::remoteConfigInit = true; },
         [] { return !SceneInit::remoteConfigInit; }},
        {"RemoteConfigData::stageTableType", [] { RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::B; },
         [] { return RemoteConfigData::stageTableType == E_TABLE_STAGE_TYPE::A; }},
        {"RemoteConfigData::answerWindow",
         [] { RemoteConfigData::answerWindow = RemoteConfigData::AnswerWindow::Closed; },
         [] { return RemoteConfigData::answerWindow == RemoteConfigData::AnswerWindow::Open; }},
        {"RemoteConfigData::dependencyStatus",
         [] { RemoteConfigData::dependencyStatus = DependencyStatus::Available; },
         [] { return RemoteConfigData::dependencyStatus == DependencyStatus::UnavailableOther; }},
        {"GameManagerStatics::isAdsInit", [] { GameManagerStatics::isAdsInit = true; },
         [] { return !GameManagerStatics::isAdsInit; }},
        {"GameManagerStatics::isMainScene", [] { GameManagerStatics::isMainScene = true; },
         [] { return !GameManagerStatics::isMainScene; }},
        {"AdsManager::IsBannerInit", [] { AdsManager::IsBannerInit = true; },
         [] { return !AdsManager::IsBannerInit; }},
        {"AdsManager::IsIntersitialRequest", [] { AdsManager::IsIntersitialRequest = true; },
         [] { return !AdsManager::IsIntersitialRequest; }},
        {"AdsManager::IsRewardRequest", [] { AdsManager::IsRewardRequest = true; },
         [] { return !AdsManager::IsRewardRequest; }},
        {"Timer::adsIntervalTime", [] { Timer::adsIntervalTime = 42; },
         [] { return Timer::adsIntervalTime == 0; }},
        {"Timer::isStartAdsIntervalTime", [] { Timer::isStartAdsIntervalTime = true; },
         [] { return !Timer::isStartAdsIntervalTime; }},
        {"PopupDebug::enabled", [] { PopupDebug::enabled = true; }, [] { return !PopupDebug::enabled; }},
        {"strings' language",
         [] {
             std::string error;
             // The table needs a de column so that Set has a language other than English to move
             // to.
             strings::Use(StringTable::Parse("key,en,de\nk,a,b\n", error));
             strings::Set("de");
         },
         [] { return strings::Current() == strings::kEnglish; }},
    };
    for (const StaticCase& c : cases) {
        c.leaveChanged();
        // Guards against an empty proof: if the first lambda left the launch value in place, the
        // check after Reset would pass whatever Reset did. It is an ASSERT, so a faulty row ends
        // the test, while the EXPECT after Reset lets the remaining rows run.
        ASSERT_FALSE(c.isAtLaunchValue()) << c.name << ": the case does not change the value";
        LaunchState::Reset();
        EXPECT_TRUE(c.isAtLaunchValue()) << c.name;
    }
    // The last row put its one-key table into state shared by the whole process; this takes it out
    // again before other tests run.
    strings::Use(std::nullopt);
}

}  // namespace
