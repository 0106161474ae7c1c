// GameManager: the power drawing. The sketch shown while fever is armed, turning the first stroke into
// a power drawing, the capture after each stroke and its verdict, and the summoned weapon.
#include "engine/physics/Collider.h"
#include "game/drawing/DrawLine.h"
#include "game/drawing/SketchScreenShot.h"
#include "game/hub/GameManager.h"
#include "game/objects/Generators.h"

void GameManager::CreatePreviewSketch(E_SKETCH_TYPE type) {
    ObjectDestroy(previewSketch_.Get());
    sketchType_ = type;
    previewSketch_ = SketchGenerator::Instance()->CreateSketch(type);
    if (!previewSketch_) return;  // no template for this sketch: no preview
    // The template only shows the outline; it must not count as drawn on.
    for (engine::Collider* c : previewSketch_->GetComponentsInChildren<engine::Collider>(true))
        c->SetEnabled(false);
}

void GameManager::PreviewSketchDestroy() {
    ObjectDestroy(previewSketch_.Get());
}

void GameManager::CreateSketch(E_WEAPON_BASE_TYPE weaponType) {
    if (!IsFeverUse_) return;
    userInfo_.SetPowerDrawCount(userInfo_.PowerDrawCount() + 1);
    IsFeverUse_ = false;
    SetSketch(weaponType);
}

void GameManager::SetSketch(E_WEAPON_BASE_TYPE weaponType) {
    ObjectDestroy(previewSketch_.Get());
    engine::GameObject* sketchObject = SketchGenerator::Instance()->CreateSketch(sketchType_);
    if (sketchScreenShot_) sketchScreenShot_->SetSketch(sketchObject);
    BeginSketch();
    if (drawLine_) drawLine_->SetSketch(weaponType, sketchObject);
    FeverUseMainPopupSetting();
}

void GameManager::DrawScreenShot() {
    if (sketchScreenShot_) sketchScreenShot_->ScreenShot();
}

void GameManager::CompareSketchTex(const engine::Texture* drawTex) {
    if (!drawTex) return;  // no capture: no verdict
    if (!drawLine_ || !drawLine_->CompareSketchTex(drawTex)) {
        // No match: the drawn lines stay an ordinary weapon with no linked props.
        SetPlayer(0);
        return;
    }
    IsWeaponSummon_ = true;
    PlayerAddOnSummonWeapon(sketchType_);
    PlayerWeaponOutline(0);
    ShowMainPopupLayer(E_LAYER_TYPE::MIDDLE, false);
    ShowMainPopupFeverComplete(true);
    ShowMainPopupFightAni(true);
    drawLine_->ResetSummonCompleteLineDraw();
}

void GameManager::PlayerWeaponOutline(float width) {
    if (drawLine_) OutlinesSetting(drawLine_->GetWeaponBase(), width);
    OutlinesSetting(playerObject.Get(), width);
}
