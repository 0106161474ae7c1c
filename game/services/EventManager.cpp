#include "game/services/EventManager.h"

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/SceneInit.h"
#include "game/data/TableData.h"
#include "game/data/Timer.h"
#include "game/services/RemoteConfigData.h"

void EventManager::Init() {
    if (isInit) return;
    isInit = true;
    engine::DontDestroyOnLoad(&gameObject());
    InitAnalytics();
}

void EventManager::InitAnalytics() {
    // hook: asks for the advertising id, enables collection and sets the user properties once the
    // analytics service exists
    RemoteConfigData::Init();
}

void EventManager::DrawStartEvent() {
    // Hook: will report the DRAW_START milestone and "draw_start".
    Timer::Instance()->DrawStart();
    reported.push_back("draw_start");
    GameManager* gm = GameManager::Instance();
    PlayStartEvent(gm->stageData && gm->stageData->stageType == E_STAGE_TYPE::BOUNS ? E_MODE_TYPE::BONUS
                                                                                    : E_MODE_TYPE::MAIN);
}

void EventManager::PlayStartEvent(E_MODE_TYPE) {
    // The stage clock starts whether or not "play_start" is sent.
    Timer::Instance()->StageStart();
    reported.push_back("play_start");
}

// Hooks: each will send its event with the parameters the analytics service expects.
void EventManager::DrawEndEvent(E_DRAW_END_TYPE) { reported.push_back("draw_end"); }
void EventManager::StageStartEvent() { reported.push_back("stage_start"); }
void EventManager::StageEndEvent(E_STAGE_END_TYPE) { reported.push_back("stage_end"); }
void EventManager::AssetEvent(E_ASSET_ACTION_TYPE, int) { reported.push_back("asset"); }
