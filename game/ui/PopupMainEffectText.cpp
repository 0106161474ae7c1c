// PopupMain: the floating texts over the drawing (a link, an upgrade), built with the drawing.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/hub/GameManager.h"
#include "game/objects/Generators.h"
#include "game/ui/PopupMain.h"
#include "game/ui/TextKey.h"

void PopupMain::CreateEffectText(E_UTILITY_TYPE type, engine::Vec3 pos) {
    engine::GameObject* text = UtilityGenerator::Instance()->CreateUtility(type, &gameObject());
    // No template for this text: nothing floats.
    if (!text) return;
    ui::Relabel(*text);  // the template was made in the language of its moment
    GameManager* gm = GameManager::Existing();
    engine::Camera* camera = gm ? gm->GetCamera(E_CAMERA_TYPE::GAME) : nullptr;
    auto* rect = text->GetComponent<engine::RectTransform>();
    if (camera && rect) {
        engine::Vec3 screen = camera->WorldToScreenPoint(pos);
        rect->SetScreenPosition({screen.x, screen.y});
    }
    auto& tweens = engine::Engine::Current().tweens();
    tweens.MoveLocalY(*text, text->transform().localPosition().y + 80.f, 1.f);
    engine::Engine::Current().Destroy(text, 1.05f);
}
