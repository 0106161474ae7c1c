/*
 * Advances the scene's play clocks and the process-wide ad pacing clocks in one per-frame step,
 * Tick, which Update runs unless the bound pause callback reports a pause. Most clocks work alike:
 * a start call zeroes the clock and raises its flag, Tick adds frame time while the flag is up,
 * and the getter lowers it and returns the total. The ad wait and the bonus time count down
 * instead.
 */
#include "game/data/Timer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "game/data/UserInfo.h"

void Timer::Create() {
    Instance();
}

void Timer::Bind(UserInfo* profile, std::function<bool()> isApplicationPause) {
    profile_ = profile;
    isApplicationPause_ = std::move(isApplicationPause);
}

void Timer::DrawStart() {
    drawTime = 0;
    isStartDrawTime = true;
}

void Timer::BattleStart() {
    battleTime = 0;
    isStartBattleTime = true;
}

void Timer::StageStart() {
    stageTime = 0;
    isStartStageTime = true;
}

int Timer::GetDrawTime() {
    // Reading stops the clock but keeps its value, so a second call repeats the number until
    // DrawStart zeroes it. The cast drops the fraction: 7.9 gives 7.
    isStartDrawTime = false;
    return static_cast<int>(drawTime);
}

int Timer::GetBattleTime() {
    isStartBattleTime = false;
    return static_cast<int>(battleTime);
}

int Timer::GetStageTime() {
    isStartStageTime = false;
    return static_cast<int>(stageTime);
}

void Timer::StartBonusTime() {
    bounsTime = Const::BONUS_TIME;
    isStartBounsTime = true;
}

int Timer::GetBonusTime() const {
    return static_cast<int>(bounsTime);
}

int Timer::GetPlayerTime() const {
    return profile_ ? profile_->TotalPlayTime() : 0;
}

void Timer::AdsIntervalStart() {
    adsIntervalTime = 0;
    isStartAdsIntervalTime = true;
}

int Timer::GetAdsIntervalTime() {
    isStartAdsIntervalTime = false;
    return static_cast<int>(adsIntervalTime);
}

bool Timer::IsShowInterstitialShow() {
    return showAdTime <= 0;
}

void Timer::ResetInterstitialTime() {
    // Without a scene Timer the stage is unknown; the early-stage delay applies.
    int stage = 1;
    if (Timer* timer = Existing())
        if (const UserInfo* p = timer->profile_) stage = p->CurrentStage();
    // Stage 20 still takes the adjustable adDelayTime, stage 21 the constant.
    showAdTime = stage <= 20 ? adDelayTime : Const::DEFAULT_INTERSTITIAL_DELAY;
}

float Timer::GetInterstitialDelayTime() {
    return adDelayTime;
}

void Timer::ResetClassValues() {
    showAdTime = Const::START_AD_TIME;
    adDelayTime = Const::DEFAULT_INTERSTITIAL_DELAY;
    isStartAdsIntervalTime = false;
    adsIntervalTime = 0;
}

void Timer::Update() {
    if (isApplicationPause_ && isApplicationPause_()) return;
    Tick(engine::Time::deltaTime());
}

void Timer::Tick(float dt) {
    // At most one second of play is counted a frame; the rest carries over.
    playTime += dt;
    // One subtraction, not a loop: a 2.5 second frame counts 1 and leaves 1.5, so the next frame
    // counts again.
    if (playTime >= 1) {
        playTime -= 1;
        if (profile_) {
            // Saturates at the top of the int range.
            profile_->SetTotalPlayTime(
                std::min(profile_->TotalPlayTime(), std::numeric_limits<int>::max() - 1) + 1);
            profile_->SaveData();
        }
    }
    // Can end below zero, as 0.25 - 0.5 = -0.25, until the next Tick sets 0;
    // IsShowInterstitialShow accepts both.
    if (showAdTime > 0)
        showAdTime -= dt;
    else
        showAdTime = 0;
    if (isStartDrawTime) drawTime += dt;
    if (isStartBattleTime) battleTime += dt;
    if (isStartStageTime) stageTime += dt;
    if (isStartAdsIntervalTime) adsIntervalTime += dt;
    if (isStartBounsTime) bounsTime = std::max(0.0f, bounsTime - dt);
}
