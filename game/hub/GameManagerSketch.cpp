// GameManager: the power drawing. The sketch shown while fever is armed, turning the first stroke into
// a power drawing, the capture after each stroke and its verdict, and the summoned weapon.
#include "engine/physics/Collider.h"
#include "game/drawing/DrawLine.h"
#include "game/drawing/SketchScreenShot.h"
#include "game/hub/GameManager.h"
#include "game/objects/Generators.h"

void GameManager::CreatePreviewSketch(E_SKETCH_TYPE type) {
    ObjectDestroy(sketch_.previewSketch.Get());
    sketch_.sketchType = type;
    sketch_.previewSketch = SketchGenerator::Instance()->CreateSketch(type);
    if (!sketch_.previewSketch) return;  // no template for this sketch: no preview
    // The template only shows the outline; it must not count as drawn on.
    for (engine::Collider* c : sketch_.previewSketch->GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(false);
}

void GameManager::PreviewSketchDestroy() {
    ObjectDestroy(sketch_.previewSketch.Get());
}

void GameManager::CreateSketch(E_WEAPON_BASE_TYPE weaponType) {
    if (!sketch_.IsFeverUse) return;
    userInfo_.SetPowerDrawCount(userInfo_.PowerDrawCount() + 1);
    sketch_.IsFeverUse = false;
    SetSketch(weaponType);
}

void GameManager::SetSketch(E_WEAPON_BASE_TYPE weaponType) {
    ObjectDestroy(sketch_.previewSketch.Get());
    engine::GameObject* sketchObject = SketchGenerator::Instance()->CreateSketch(sketch_.sketchType);
    if (sketch_.sketchScreenShot) sketch_.sketchScreenShot->SetSketch(sketchObject);
    BeginSketch();
    if (weapons_.drawLine) weapons_.drawLine->SetSketch(weaponType, sketchObject);
    FeverUseMainPopupSetting();
}

void GameManager::DrawScreenShot() {
    if (sketch_.sketchScreenShot) sketch_.sketchScreenShot->ScreenShot();
}

void GameManager::CompareSketchTex(const engine::Texture* drawTex) {
    if (!drawTex) return;  // no capture: no verdict
    if (!weapons_.drawLine || !weapons_.drawLine->CompareSketchTex(drawTex)) {
        // No match: the drawn lines stay an ordinary weapon with no linked props.
        SetPlayer(0);
        return;
    }
    sketch_.IsWeaponSummon = true;
    PlayerAddOnSummonWeapon(sketch_.sketchType);
    PlayerWeaponOutline(0);
    ShowMainPopupLayer(E_LAYER_TYPE::MIDDLE, false);
    ShowMainPopupFeverComplete(true);
    ShowMainPopupFightAni(true);
    weapons_.drawLine->ResetSummonCompleteLineDraw();
}

void GameManager::PlayerWeaponOutline(float width) {
    if (weapons_.drawLine) OutlinesSetting(weapons_.drawLine->GetWeaponBase(), width);
    OutlinesSetting(duel_.playerObject.Get(), width);
}
