// The settings panel of the home screen: a button under the coins and a panel above the drawing area.
#include "content/screens/ScreenKit.h"
#include "content/screens/Screens.h"
#include "engine/ui/ModalPanel.h"
#include "game/ui/SettingsPanel.h"

namespace content::screens {

namespace pal = palette;

SettingsPanel* BuildSettingsPanel(GameObject* mainScreen) {
    GameObject* root = Layer("settings", mainScreen);
    auto* settings = root->AddComponent<SettingsPanel>();
    // Where the drawing screen's HOME button goes; the two never show together.
    settings->gear = &MakeButton("settingsButton", root, {-282, 466}, {140, 84}, pal::darkGray,
                                 "OnTouchSettings", "OPTIONS", 30)
                          ->gameObject();

    // Above the drawing area (reference y 185-695), which reads the raw pointer.
    GameObject* panel = &Framed("settingsPanel", root, {0, 300}, {640, 420}, pal::panel)->gameObject();
    Box("blocker", panel, {0, 0}, {640, 420}, {0, 0, 0, 0}, nullptr, true);  // taps stop here
    panel->AddComponent<engine::ModalPanel>();                               // and so do strokes
    Label("title", panel, {0, 160}, {600, 60}, "OPTIONS", 46);
    MakeButton("close", panel, {280, 170}, {64, 64}, pal::red, "OnTouchSettingsClose", "X", 38);

    auto row = [&](const char* name, float y, const char* down, const char* up, engine::Image*& gauge,
                   engine::Text*& value) {
        Label(std::string(name) + "Label", panel, {-190, y}, {220, 60}, name, 34, pal::white,
              engine::TextAlign::MiddleLeft);
        MakeButton(std::string(name) + "Down", panel, {-40, y}, {64, 64}, pal::blue, down, "-", 44);
        gauge = Gauge(std::string(name) + "Gauge", std::string(name) + "Fill", panel, {100, y}, {180, 36},
                      pal::green);
        MakeButton(std::string(name) + "Up", panel, {240, y}, {64, 64}, pal::blue, up, "+", 44);
        value = Label(std::string(name) + "Value", panel, {100, y - 42}, {180, 36}, "", 26);
    };
    engine::Image* music = nullptr;
    engine::Image* effects = nullptr;
    engine::Text* musicValue = nullptr;
    engine::Text* effectsValue = nullptr;
    row("MUSIC", 70, "OnTouchMusicDown", "OnTouchMusicUp", music, musicValue);
    row("EFFECTS", -40, "OnTouchEffectsDown", "OnTouchEffectsUp", effects, effectsValue);
    settings->musicGauge = music;
    settings->effectsGauge = effects;
    settings->textMusic = musicValue;
    settings->textEffects = effectsValue;
    engine::Button* vibration =
        MakeButton("vibration", panel, {0, -150}, {380, 72}, pal::purple, "OnTouchVibration", "", 32);
    settings->textVibration = Label("vibrationText", &vibration->gameObject(), {0, 0}, {360, 60}, "", 32);
    settings->panel = panel;
    panel->SetActive(false);
    return settings;
}

}  // namespace content::screens
