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
    // Taller than the rows below it need: the language row sits between the title and the volumes.
    Framed("frame", panel, c + Vec2{0, 40}, {640, 500}, pal::panel);
    Label("title", panel, c + Vec2{0, 245}, {600, 60}, Key{"options.title"}, 46);
    MakeButton("close", panel, c + Vec2{272, 247}, {76, 76}, pal::red, "OnTouchSettingsClose",
               Key{"common.close"}, 40);

    // The minus and the plus are drawn bars of one size, so neither looks smaller than the other.
    auto sign = [&](const std::string& name, float y, const char* handler, bool plus, float x) {
        engine::Button* b = MakeButton(name, panel, c + Vec2{x, y}, {76, 76}, pal::blue, handler);
        Box("bar", &b->gameObject(), {0, 2}, {34, 8}, pal::white);
        if (plus) Box("upright", &b->gameObject(), {0, 2}, {8, 34}, pal::white);
    };
    auto row = [&](const char* name, Key title, float y, const char* down, const char* up,
                   engine::Image*& gauge, engine::Text*& value) {
        Label(std::string(name) + "Label", panel, c + Vec2{-195, y}, {210, 60}, title, 34, pal::white,
              engine::TextAlign::MiddleLeft);
        sign(std::string(name) + "Down", y, down, false, -40);
        gauge = Gauge(std::string(name) + "Gauge", std::string(name) + "Fill", panel, c + Vec2{100, y},
                      {180, 36}, pal::green);
        sign(std::string(name) + "Up", y, up, true, 240);
        value = Label(std::string(name) + "Value", panel, c + Vec2{100, y - 42}, {180, 36}, "", 26);
    };
    engine::Image* music = nullptr;
    engine::Image* effects = nullptr;
    engine::Text* musicValue = nullptr;
    engine::Text* effectsValue = nullptr;
    row("MUSIC", Key{"options.music"}, 70, "OnTouchMusicDown", "OnTouchMusicUp", music, musicValue);
    row("EFFECTS", Key{"options.effects"}, -40, "OnTouchEffectsDown", "OnTouchEffectsUp", effects,
        effectsValue);
    settings->musicGauge = music;
    settings->effectsGauge = effects;
    settings->textMusic = musicValue;
    settings->textEffects = effectsValue;
    // The language by its own name; a tap moves on to the next one.
    Label("LANGUAGELabel", panel, c + Vec2{-195, 160}, {210, 60}, Key{"options.language"}, 34, pal::white,
          engine::TextAlign::MiddleLeft);
    engine::Button* language =
        MakeButton("language", panel, c + Vec2{120, 160}, {330, 76}, pal::blue, "OnTouchLanguage", "", 28);
    settings->textLanguage = Label("languageText", &language->gameObject(), {0, 2}, {310, 60}, "", 28);
    settings->textLanguage->outlineWidth = 2.5f;
    engine::Button* vibration =
        MakeButton("vibration", panel, c + Vec2{0, -150}, {380, 88}, pal::purple, "OnTouchVibration", "", 32);
    settings->textVibration = Label("vibrationText", &vibration->gameObject(), {0, 0}, {360, 60}, "", 32);
    settings->panel = panel;
    panel->SetActive(false);
    return settings;
}

}  // namespace content::screens
