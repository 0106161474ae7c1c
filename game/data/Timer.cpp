#include "game/data/Timer.h"

void Timer::Create() { Instance(); }
void Timer::Bind(UserInfo* profile, std::function<bool()> isApplicationPause) {
    profile_ = profile;
    isApplicationPause_ = std::move(isApplicationPause);
}
void Timer::DrawStart() {}
void Timer::BattleStart() {}
void Timer::StageStart() {}
int Timer::GetDrawTime() { return 0; }
int Timer::GetBattleTime() { return 0; }
int Timer::GetStageTime() { return 0; }
void Timer::StartBonusTime() {}
int Timer::GetBonusTime() const { return 0; }
int Timer::GetPlayerTime() const { return 0; }
void Timer::AdsIntervalStart() {}
int Timer::GetAdsIntervalTime() { return 0; }
bool Timer::IsShowInterstitialShow() { return showAdTime <= 0; }
void Timer::ResetInterstitialTime() {}
float Timer::GetInterstitialDelayTime() { return adDelayTime; }
void Timer::ResetClassValues() {}
void Timer::Update() {}
void Timer::Tick(float) {}
