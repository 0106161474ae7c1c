// Placeholder until the data layer lands.
#pragma once

class Timer {
public:
    static void Create() {}
    static void DrawStart() { drawStarted = true; }
    static void StageStart() { stageStarted = true; }
    static void BattleStart() { battleStarted = true; }
    static bool IsDrawTimerRunning() { return drawStarted; }
    static bool IsStageTimerRunning() { return stageStarted; }
    static bool IsBattleTimerRunning() { return battleStarted; }
    static inline bool drawStarted = false, stageStarted = false, battleStarted = false;
};
