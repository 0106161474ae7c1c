// The testers' panel: a small toggle on the left edge and a column of actions. Built only with the
// debug-panel switch.
#include "content/screens/ScreenKit.h"
#include "content/screens/Screens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupDebug.h"

namespace content::screens {

namespace pal = palette;

// The root layer holds the toggle button and the PopupDebug component, while the actions sit in a
// child panel. Hiding the child therefore leaves the toggle on screen to bring it back.
PopupDebug* BuildDebugPanel(GameObject* canvas) {
    GameObject* root = Layer("DEBUG", canvas);
    auto* p = root->AddComponent<PopupDebug>();
    MakeButton("buttonDebug", root, {-322, 360}, {76, 76}, pal::darkGray, "OnTouchDebug", "DBG", 24);

    engine::Image* body =
        Box("debugPopup", root, {0, 0}, {560, 900}, {0.05f, 0.05f, 0.08f, 0.92f}, nullptr, true);
    GameObject* panel = &body->gameObject();
    panel->AddComponent<engine::ModalPanel>();  // it lies over the drawing area
    p->debugPopup = panel;
    Label("title", panel, {0, 410}, {520, 60}, "DEBUG", 44, pal::gold);
    p->playTime = Label("playTime", panel, {0, 355}, {520, 44}, "0", 32, pal::white);
    struct Action {
        const char* handler;
        const char* caption;
    };
    // The handler string serves twice, as the button's object name and as the name of the method
    // it triggers, so it must match a handler that PopupDebug offers.
    const Action actions[] = {{"OnTouchCoin", "+10000 COINS"},      {"OnTouchFever", "FULL FEVER"},
                              {"OnTouchSketch", "ALL SKETCHES"},    {"OnTouchUpgradeInit", "RESET UPGRADES"},
                              {"OnTouchSaveDelete", "DELETE SAVE"}, {"OnTouchABTestA", "STAGE TABLE A"},
                              {"OnTouchABTestB", "STAGE TABLE B"}};
    // Seven rows at a pitch of 96 run from 270 down to -306 and leave y at -402, so the stage
    // field and its GO button land at -412. Another action pushes both down by 96.
    float y = 270;
    for (const Action& a : actions) {
        MakeButton(a.handler, panel, {0, y}, {440, 84}, pal::blue, a.handler, a.caption, 34);
        y -= 96;
    }
    engine::Image* fieldBG = Box("stageInput", panel, {-70, y - 10}, {300, 84}, pal::paper, nullptr, true);
    auto* field = fieldBG->gameObject().AddComponent<engine::InputField>();
    field->placeholder = "STAGE";
    field->contentType = engine::InputField::ContentType::Standard;
    field->fontSize = 36;
    field->alignment = engine::TextAlign::MiddleCenter;
    p->stageInput = field;
    // The callback holds a Ref rather than the raw pointer and tests it, so an edit that ends
    // after the panel is gone does nothing.
    engine::Ref<PopupDebug> panelRef(p);
    field->onEndEdit = [panelRef](const std::string&) {
        if (panelRef) panelRef->TextFieldStage();
    };
    MakeButton("TextFieldStage", panel, {160, y - 10}, {140, 84}, pal::green, "TextFieldStage", "GO", 40);
    panel->SetActive(false);
    return p;
}

}  // namespace content::screens
