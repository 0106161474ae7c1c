// EventManager: the analytics manager. It lives across scene loads and starts, once per process, the
// services the start-up scene waits for. The analytics events themselves are hooks until the analytics
// service lands; the hooks keep the clocks the reports start.
#pragma once
#include <string>
#include <vector>

#include "game/core/Enums.h"
#include "game/core/Singleton.h"

class EventManager : public Singleton<EventManager> {
public:
    INKDUEL_COMPONENT(EventManager)

    static inline bool isInit = false;  // Init runs once per process

    void Init();
    void InitAnalytics();

    // Hooks: each will send its analytics event; today they keep only the clocks they start.
    void DrawStartEvent();
    void DrawEndEvent(E_DRAW_END_TYPE endType);
    void StageStartEvent();
    void StageEndEvent(E_STAGE_END_TYPE type);
    void PlayStartEvent(E_MODE_TYPE type);
    void AssetEvent(E_ASSET_ACTION_TYPE action, int value);

    // Names of the reports made so far, in order; the analytics service will send them instead.
    std::vector<std::string> reported;
};
