// PopupDebug: the testers' panel. A toggle shows and hides the panel body; the other buttons rewrite
// the saved profile (coins, fever, sketches, upgrades, stage, the whole save) or the stage-table choice
// and reload the game scene so the change takes effect from a fresh start. It shows the total play time.
// It hands out coins and deletes saves, so the scene only builds it when the program was started with
// the debug-panel switch (`enabled`, set by the app) or `debug_panel` in the configuration.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/InputField.h"
#include "game/ui/UiWidgets.h"

class PopupDebug : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(PopupDebug)
    PopupDebug();

    // Set by the app from its command line; lives for the process.
    static inline bool enabled = false;
    // The switch or the configuration key `debug_panel` (env INKDUEL_DEBUG_PANEL).
    static bool IsEnabled();

    ui::TextRef playTime;
    engine::Ref<engine::InputField> stageInput;
    ui::ObjectRef debugPopup;

    void Update() override;
    void SetPlayTime();

    void OnTouchDebug();
    void OnTouchFever();
    void OnTouchUpgradeInit();
    void OnTouchCoin();
    void OnTouchSketch();
    void OnTouchSaveDelete();
    void TextFieldStage();
    void OnTouchABTestA();
    void OnTouchABTestB();

private:
    static void Reload();
};
