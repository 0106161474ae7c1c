// SettingsPanel: the home screen's gear button and the small panel it opens — music volume, effects
// volume, the vibration switch, the language and the larger-text and calmer-motion boxes, all kept in the
// settings store so they survive a restart. The gear shows only on the home screen (before the first
// stroke); the panel stays clear of the drawing area.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/data/VibrationSetting.h"
#include "game/ui/UiWidgets.h"

class PopupDebug;

class SettingsPanel : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(SettingsPanel)
    SettingsPanel();

    static constexpr const char* kVibrationKey = vibration_setting::kKey;
    static constexpr float kVolumeStep = 0.1f;

    // True unless the player switched vibration off.
    static bool IsVibrationOn();

    void Start() override;
    void Update() override;

    void OnTouchSettings();
    void OnTouchSettingsClose();
    void OnTouchMusicDown();
    void OnTouchMusicUp();
    void OnTouchEffectsDown();
    void OnTouchEffectsUp();
    void OnTouchVibration();
    void OnTouchLargerText();
    void OnTouchCalmerMotion();
    void OnTouchLanguage();

    ui::ObjectRef gear, panel;
    ui::ImageRef musicGauge, effectsGauge;
    ui::TextRef textMusic, textEffects, textVibration, textLargerText, textCalmerMotion, textLanguage;
    ui::ObjectRef largerTextMark, calmerMotionMark;  // the filled box that shows a choice is on

private:
    void ChangeMusic(float delta);
    void ChangeEffects(float delta);
    void Refresh();
    bool DebugPanelOpen() const;

    engine::Ref<PopupDebug> debugPanel_;  // found at Start; none without the debug switch
};
