// SceneInit: the start-up scene's controller. It starts analytics (which starts remote configuration)
// and loads the game scene once remote configuration has answered. Start-up never waits forever: after
// a few seconds of real time without an answer, the fetch counts as failed and the default table holds.
#pragma once
#include <atomic>

#include "game/core/Singleton.h"
#include "game/services/RemoteConfigData.h"

class SceneInit : public Singleton<SceneInit> {
public:
    INKDUEL_COMPONENT(SceneInit)

    // Written by the remote-configuration callback, possibly from a worker thread; the flag is the
    // service's, this is start-up's name for it.
    static constexpr std::atomic<bool>& remoteConfigInit = RemoteConfigData::answered;
    // Real seconds the start-up scene waits for remote configuration.
    static constexpr float kRemoteConfigTimeout = 3.0f;

    void Start() override;
    void Update() override;
    void LoadMainScene();

private:
    float waited_ = 0;
    bool loading_ = false;
};
