// GameManager: the power drawing. The sketch shown while fever is armed, turning the first stroke into
// a power drawing, the capture after each stroke and its verdict, and the summoned weapon.
#include "engine/physics/Collider.h"
#include "game/drawing/DrawLine.h"
#include "game/drawing/SketchScreenShot.h"
#include "game/hub/GameManager.h"
#include "game/objects/Generators.h"

void GameManager::CreatePreviewSketch(E_SKETCH_TYPE type) {
    ObjectDestroy(previewSketch.Get());
    sketchType = type;
    previewSketch = SketchGenerator::Instance()->CreateSketch(type);
    if (!previewSketch) return;
    // The template only shows the outline; it must not count as drawn on.
    for (engine::Collider* c : previewSketch->GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(false);
}

void GameManager::PreviewSketchDestroy() {
    ObjectDestroy(previewSketch.Get());
}

void GameManager::CreateSketch(E_WEAPON_BASE_TYPE weaponType) {
    if (!IsFeverUse) return;
    userInfo.SetPowerDrawCount(userInfo.PowerDrawCount() + 1);
    IsFeverUse = false;
    SetSketch(weaponType);
}

void GameManager::SetSketch(E_WEAPON_BASE_TYPE weaponType) {
    ObjectDestroy(previewSketch.Get());
    engine::GameObject* sketchObject = SketchGenerator::Instance()->CreateSketch(sketchType);
    if (sketchScreenShot) sketchScreenShot->SetSketch(sketchObject);
    IsSketch = true;
    if (drawLine) drawLine->SetSketch(weaponType, sketchObject);
    FeverUseMainPopupSetting();
}

void GameManager::DrawScreenShot() {
    if (sketchScreenShot) sketchScreenShot->ScreenShot();
}

void GameManager::CompareSketchTex(const engine::Texture* drawTex) {
    if (!drawTex) return;
    if (!drawLine || !drawLine->CompareSketchTex(drawTex)) {
        // No match: the drawn lines stay an ordinary weapon with no linked props.
        SetPlayer(0);
        return;
    }
    IsWeaponSummon = true;
    PlayerAddOnSummonWeapon(sketchType);
    PlayerWeaponOutline(0);
    ShowMainPopupLayer(E_LAYER_TYPE::MIDDLE, false);
    ShowMainPopupFeverComplete(true);
    ShowMainPopupFightAni(true);
    drawLine->ResetSummonCompleteLineDraw();
}

void GameManager::PlayerWeaponOutline(float width) {
    if (drawLine) OutlinesSetting(drawLine->GetWeaponBase(), width);
    OutlinesSetting(playerObject.Get(), width);
}
