// The process-wide statics of the game as a new launch has them. Tests that play a launch of the game in
// one test process reset them first, so no test inherits another's start-up, ads, timers or profile.
#pragma once
#include <memory>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameManager.h"
#include "game/core/SceneInit.h"
#include "game/data/Timer.h"
#include "game/data/UserInfo.h"
#include "game/services/AdsManager.h"
#include "game/services/EventManager.h"
#include "game/services/RemoteConfigData.h"

namespace inkduel_test {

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

// A fresh launch on `engine`: the statics reset and a memory-only platform over the shipped content.
inline void LaunchPlatform(engine::Engine& engine, int width = 720, int height = 1280) {
    ResetLaunchStatics();
    engine::PlatformDesc desc;
    desc.contentDir = INKDUEL_BINARY_DIR "/content";
    desc.screenWidth = width;
    desc.screenHeight = height;
    engine.SetPlatform(std::make_unique<engine::Platform>(desc));
}

// LaunchPlatform, then the game's scenes and modules registered; the caller loads the first scene.
inline void LaunchGame(engine::Engine& engine, int width = 720, int height = 1280) {
    LaunchPlatform(engine, width, height);
    content::RegisterContent(engine);
}

}  // namespace inkduel_test
