/*
 * Each tap handler changes one setting through its owner (the sound manager, the settings store,
 * the accessibility options or the string table) and then calls Refresh. Refresh reads every value
 * back from those owners, so the panel keeps no copies that could disagree with them. Visibility
 * is separate: Update decides each frame whether the gear or the panel may show, and closes the
 * panel once the home conditions end.
 */
#include "game/ui/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/data/Strings.h"
#include "game/data/VibrationSetting.h"
#include "game/hub/GameManager.h"
#include "game/objects/SoundManager.h"
#include "game/ui/AccessOptions.h"
#include "game/ui/PopupDebug.h"
#include "game/ui/PopupMain.h"
#include "game/ui/TextKey.h"

namespace {
// Rounding to a tenth keeps repeated steps from piling up float error and pulls odd values onto
// the grid: 0.42 + 0.1 = 0.52 becomes 0.5. The clamp stops the ends, so 1.1 becomes 1.
float Stepped(float v) {
    return std::clamp(std::round(v * 10.f) / 10.f, 0.f, 1.f);
}
std::string Percent(float v) {
    // Rounded, not cut off, so that a product such as 69.99 reads 70%.
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}
}  // namespace

SettingsPanel::SettingsPanel() {
    BindMethod("OnTouchSettings", &SettingsPanel::OnTouchSettings);
    BindMethod("OnTouchSettingsClose", &SettingsPanel::OnTouchSettingsClose);
    BindMethod("OnTouchMusicDown", &SettingsPanel::OnTouchMusicDown);
    BindMethod("OnTouchMusicUp", &SettingsPanel::OnTouchMusicUp);
    BindMethod("OnTouchEffectsDown", &SettingsPanel::OnTouchEffectsDown);
    BindMethod("OnTouchEffectsUp", &SettingsPanel::OnTouchEffectsUp);
    BindMethod("OnTouchVibration", &SettingsPanel::OnTouchVibration);
    BindMethod("OnTouchLargerText", &SettingsPanel::OnTouchLargerText);
    BindMethod("OnTouchCalmerMotion", &SettingsPanel::OnTouchCalmerMotion);
    BindMethod("OnTouchLanguage", &SettingsPanel::OnTouchLanguage);
}

bool SettingsPanel::IsVibrationOn() {
    return vibration_setting::IsOn();
}

void SettingsPanel::Start() {
    accessibility::Apply();
    ui::Show(panel, false);
    if (PopupDebug* debug = engine::Engine::Current().FindObjectOfType<PopupDebug>()) debugPanel_ = debug;
    Refresh();
}

bool SettingsPanel::DebugPanelOpen() const {
    // A missing debug panel or popup counts as closed, and so does a popup under a hidden parent.
    return debugPanel_ && debugPanel_->debugPopup && debugPanel_->debugPopup->activeInHierarchy();
}

void SettingsPanel::Update() {
    // Without a manager `home` is false, and both the gear and the panel are hidden.
    GameManager* gm = GameManager::Existing();
    // The debug panel lies over this one and is narrower, so the two never show together.
    bool home = gm && gm->IsHome() && gm->GetGameState() == E_GAME_STATE::DRAW && !DebugPanelOpen();
    if (!home) ui::Show(panel, false);  // the first stroke closes it
    // Gear and panel replace each other: an open panel hides the gear, and closing it brings the
    // gear back on the next Update.
    ui::Show(gear, home && !(panel && panel->activeSelf()));
}

void SettingsPanel::OnTouchSettings() {
    // Filled before it is shown, so values changed elsewhere since the last opening are current.
    Refresh();
    ui::Show(panel, true);
}

void SettingsPanel::OnTouchSettingsClose() {
    ui::Show(panel, false);
}
void SettingsPanel::OnTouchMusicDown() {
    ChangeMusic(-kVolumeStep);
}
void SettingsPanel::OnTouchMusicUp() {
    ChangeMusic(kVolumeStep);
}
void SettingsPanel::OnTouchEffectsDown() {
    ChangeEffects(-kVolumeStep);
}
void SettingsPanel::OnTouchEffectsUp() {
    ChangeEffects(kVolumeStep);
}

void SettingsPanel::OnTouchVibration() {
    engine::Settings().SetInt(kVibrationKey, IsVibrationOn() ? 0 : 1);
    Refresh();
}

void SettingsPanel::OnTouchLargerText() {
    accessibility::SetLargerText(!accessibility::LargerTextOn());
    Refresh();
}

void SettingsPanel::OnTouchCalmerMotion() {
    accessibility::SetCalmerMotion(!accessibility::CalmerMotionOn());
    Refresh();
}

void SettingsPanel::OnTouchLanguage() {
    // When the switch is refused, nothing is stored and no label is touched.
    if (!strings::Set(strings::Next())) return;
    engine::Settings().SetString(strings::kSettingsKey, strings::Current());
    // Every screen was built in the old language: the labels are said again, the popups refresh theirs.
    engine::GameObject* top = &gameObject();
    while (top->transform().parent()) top = top->transform().parent();
    // Starting at the topmost parent reaches the labels of all screens under the same root.
    // Relabel only knows labels with a TextKey; texts set directly, such as this panel's own, need
    // the refreshes below.
    ui::Relabel(*top);
    if (PopupMain* main = engine::Engine::Current().FindObjectOfType<PopupMain>()) main->RefreshTexts();
    Refresh();
}

void SettingsPanel::ChangeMusic(float delta) {
    // Steps from the sound manager's volume, so a change made elsewhere is the starting point.
    float v = Stepped(SoundManager::GetBGMVolume() + delta);
    SoundManager::Instance()->ChangeBGMVolume(v);
    Refresh();
}

void SettingsPanel::ChangeEffects(float delta) {
    float v = Stepped(SoundManager::GetSFXVolume() + delta);
    SoundManager::Instance()->ChangeSFXVolume(v);
    Refresh();
}

void SettingsPanel::Refresh() {
    float music = SoundManager::GetBGMVolume();
    float effects = SoundManager::GetSFXVolume();
    if (musicGauge) musicGauge->fillAmount = music;
    if (effectsGauge) effectsGauge->fillAmount = effects;
    ui::SetText(textMusic, Percent(music));
    ui::SetText(textEffects, Percent(effects));
    // The key is built from the current language, so each language needs its own "language." entry
    // in the table.
    ui::SetText(textLanguage, strings::Text("language." + strings::Current()));
    ui::SetText(textVibration,
                strings::Text(IsVibrationOn() ? "options.vibrationOn" : "options.vibrationOff"));
    // These two wordings stay the same whether on or off; the marks below show the state, while
    // the vibration text states it in words.
    ui::SetText(textLargerText, strings::Text("options.largerText"));
    ui::SetText(textCalmerMotion, strings::Text("options.calmerMotion"));
    ui::Show(largerTextMark, accessibility::LargerTextOn());
    ui::Show(calmerMotionMark, accessibility::CalmerMotionOn());
}
