#include "game/hub/SceneInit.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/hub/HubEnums.h"
#include "game/services/EventManager.h"
#include "game/services/RemoteConfigData.h"

void SceneInit::Start() {
    EventManager::Instance()->Init();
}

void SceneInit::Update() {
    if (loading_) return;
    if (remoteConfigInit.exchange(false)) {
        LoadMainScene();
        return;
    }
    waited_ += engine::Time::unscaledDeltaTime();
    // An answer that got in just before the wait ran out is being applied; its signal follows.
    if (waited_ >= kRemoteConfigTimeout && RemoteConfigData::CloseAnswerWindow()) {
        engine::Log::Warning("REMOTE", "no answer from remote configuration; using the default stage table");
        LoadMainScene();
    }
}

void SceneInit::LoadMainScene() {
    loading_ = true;
    engine::SceneManager::LoadScene(static_cast<int>(E_SCENE_TYPE::MAIN));
}
