// The settings panel of the home screen: a button under the coins and a modal panel over the home screen.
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
                                 "OnTouchSettings", Key{"options.title"}, 30)
                          ->gameObject();

    // Modal: a dim backdrop over the whole screen takes every press (taps and strokes) while it is open;
    // the panel sits above the upgrade prices, clear of them.
    GameObject* panel =
        &Box("settingsPanel", root, {0, 0}, {720, 1280}, {0, 0, 0, 0.6f}, nullptr, true)->gameObject();
    panel->AddComponent<engine::ModalPanel>();
    const Vec2 c{0, 345};
    PopIn(panel, c);  // the backdrop fades in, the panel on it grows from its centre
    Framed("frame", panel, c, {640, 420}, pal::panel);
    Label("title", panel, c + Vec2{0, 160}, {600, 60}, Key{"options.title"}, 46);
    MakeButton("close", panel, c + Vec2{272, 162}, {76, 76}, pal::red, "OnTouchSettingsClose",
               Key{"common.close"}, 40);

    // The minus and the plus are drawn bars of one size, so neither looks smaller than the other.
    auto sign = [&](const std::string& name, float y, const char* handler, bool plus, float x) {
        engine::Button* b = MakeButton(name, panel, c + Vec2{x, y}, {76, 76}, pal::blue, handler);
        Box("bar", &b->gameObject(), {0, 2}, {34, 8}, pal::white);
        if (plus) Box("upright", &b->gameObject(), {0, 2}, {8, 34}, pal::white);
    };
    // A volume: its name, the minus, a gauge with the percentage on it, the plus.
    auto row = [&](const char* name, Key title, float y, const char* down, const char* up,
                   engine::Image*& gauge, engine::Text*& value) {
        Label(std::string(name) + "Label", panel, c + Vec2{-195, y}, {210, 60}, title, 34, pal::white,
              engine::TextAlign::MiddleLeft);
        sign(std::string(name) + "Down", y, down, false, -40);
        gauge = Gauge(std::string(name) + "Gauge", std::string(name) + "Fill", panel, c + Vec2{100, y},
                      {180, 36}, pal::green);
        sign(std::string(name) + "Up", y, up, true, 240);
        value = Outlined(Label(std::string(name) + "Value", panel, c + Vec2{100, y}, {170, 34}, "", 26), 2);
    };
    engine::Image* music = nullptr;
    engine::Image* effects = nullptr;
    engine::Text* musicValue = nullptr;
    engine::Text* effectsValue = nullptr;
    row("MUSIC", Key{"options.music"}, 78, "OnTouchMusicDown", "OnTouchMusicUp", music, musicValue);
    row("EFFECTS", Key{"options.effects"}, -8, "OnTouchEffectsDown", "OnTouchEffectsUp", effects,
        effectsValue);
    settings->musicGauge = music;
    settings->effectsGauge = effects;
    settings->textMusic = musicValue;
    settings->textEffects = effectsValue;

    // The switches, two a row under the volumes; the language takes the last cell.
    constexpr Vec2 kSwitch{300, 68};
    constexpr float kLeft = -157, kRight = 157, kFirstRow = -94, kSecondRow = -172;
    engine::Button* vibration = MakeButton("vibration", panel, c + Vec2{kLeft, kFirstRow}, kSwitch,
                                           pal::purple, "OnTouchVibration", "", 30);
    settings->textVibration = Label("vibrationText", &vibration->gameObject(), {0, 0}, {280, 56}, "", 30);
    // A choice is a name and a box that is filled while it is on: the state reads without its colour.
    auto choice = [&](const std::string& name, Vec2 at, const char* handler, engine::Text*& label,
                      GameObject*& mark) {
        engine::Button* b = MakeButton(name, panel, c + at, kSwitch, pal::purple, handler);
        label = Label(name + "Text", &b->gameObject(), {-32, 0}, {216, 56}, "", 30, pal::white,
                      engine::TextAlign::MiddleLeft);
        Box(name + "Box", &b->gameObject(), {114, 0}, {44, 44}, pal::white);
        Box(name + "Hollow", &b->gameObject(), {114, 0}, {34, 34}, pal::ink);
        mark = &Box(name + "Mark", &b->gameObject(), {114, 0}, {22, 22}, pal::white)->gameObject();
    };
    engine::Text* largerText = nullptr;
    engine::Text* calmerMotion = nullptr;
    GameObject* largerMark = nullptr;
    GameObject* calmerMark = nullptr;
    choice("largerText", {kRight, kFirstRow}, "OnTouchLargerText", largerText, largerMark);
    choice("calmerMotion", {kLeft, kSecondRow}, "OnTouchCalmerMotion", calmerMotion, calmerMark);
    settings->textLargerText = largerText;
    settings->textCalmerMotion = calmerMotion;
    settings->largerTextMark = largerMark;
    settings->calmerMotionMark = calmerMark;
    // The language by its own name under the row's small title; a tap moves on to the next one.
    engine::Button* language =
        MakeButton("language", panel, c + Vec2{kRight, kSecondRow}, kSwitch, pal::blue, "OnTouchLanguage");
    Label("languageLabel", &language->gameObject(), {0, 17}, {280, 24}, Key{"options.language"}, 18);
    settings->textLanguage = Label("languageText", &language->gameObject(), {0, -10}, {280, 40}, "", 28);
    settings->panel = panel;
    panel->SetActive(false);
    return settings;
}

}  // namespace content::screens
