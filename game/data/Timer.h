// Timer: the play clocks of one main-scene load (total play time, drawing, battle and stage clocks, the
// bonus countdown) and the class-wide ad pacing clocks that live for the whole process. Every frame,
// unless the application is paused, it advances them in a fixed order. The class-wide operations are
// static and create nothing; the per-scene ones go through Instance().
// The game manager binds the profile and its pause flag; unbound, play time is not counted.
#pragma once
#include <functional>

#include "game/core/Const.h"
#include "game/core/Singleton.h"

class UserInfo;

class Timer : public Singleton<Timer> {
public:
    INKDUEL_COMPONENT(Timer)

    // Class-wide: they carry over scene loads.
    static inline float showAdTime = Const::START_AD_TIME;
    static inline float adDelayTime = Const::DEFAULT_INTERSTITIAL_DELAY;
    static inline bool isStartAdsIntervalTime = false;
    static inline float adsIntervalTime = 0;

    // Makes sure the scene's Timer exists.
    static void Create();
    // The profile whose TotalPlayTime is counted and the pause flag that stops every clock.
    void Bind(UserInfo* profile, std::function<bool()> isApplicationPause);

    void DrawStart();
    void BattleStart();
    void StageStart();
    // Each stops its clock and answers whole seconds.
    int GetDrawTime();
    int GetBattleTime();
    int GetStageTime();
    void StartBonusTime();
    int GetBonusTime() const;
    int GetPlayerTime() const;

    static void AdsIntervalStart();
    static int GetAdsIntervalTime();
    static bool IsShowInterstitialShow();
    // Restarts the wait before the next interstitial; reads the profile's stage of the scene's Timer.
    static void ResetInterstitialTime();
    static float GetInterstitialDelayTime();
    // Restores the class-wide values of a fresh process (tests, the debug panel).
    static void ResetClassValues();

    void Update() override;

    float playTime = 0;
    float drawTime = 0;
    float battleTime = 0;
    float stageTime = 0;
    bool isStartDrawTime = false;
    bool isStartBattleTime = false;
    bool isStartStageTime = false;
    float bounsTime = 0;
    bool isStartBounsTime = false;

private:
    void Tick(float dt);

    UserInfo* profile_ = nullptr;  // owned by the game manager, which outlives this scene object
    std::function<bool()> isApplicationPause_;
};
