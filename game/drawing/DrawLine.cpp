// DrawLine: pointer dispatch, strokes and ink.
#include "game/drawing/DrawLine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Check.h"
#include "game/core/GameUtility.h"
#include "game/data/UserInfo.h"
#include "game/drawing/DrawHost.h"
#include "game/drawing/LineGenerator.h"
#include "game/objects/SoundManager.h"

namespace {

IDrawHost* Manager() {
    return IDrawHost::Current();
}

}  // namespace

// GetPopupMain has to run before InitInk, because InitInk sends the first fill through
// popupMain.setInk; in the reverse order that callback would still be empty and the starting fill
// would be dropped.
void DrawLine::Init() {
    isTouch = false;
    LoadDrawCamera();
    LayerMaskInit();
    GetPopupMain();
    InitInk();
}

void DrawLine::LoadDrawCamera() {
    IDrawHost* gm = Manager();
    if (!gm) return;  // a drawing area outside the game scene has no cameras
    gameCamera = gm->GameCamera();
    drawCamera = gm->DrawCamera();
}

void DrawLine::LayerMaskInit() {
    sketchColliderMask = GameUtility::GetLayerMask("SketchCollider");
    weaponMask = GameUtility::GetLayerMask("Weapon");
    weaponPropMask = GameUtility::GetLayerMask("WeaponProp");
}

void DrawLine::GetPopupMain() {
    if (IDrawScreens* screens = IDrawScreens::Current()) popupMain = screens->MainScreenGauge();
}

// Sets maximum and remaining ink to the same amount, so the gauge starts full. ResetLineDraw calls
// it again to refill. Without a host both become 0, and CheckCreateLine then refuses to start a
// stroke.
void DrawLine::InitInk() {
    IDrawHost* gm = Manager();
    maxInk = remainInk = gm ? gm->UserData().Ink() : 0.f;
    SetInkGage(remainInk, maxInk);
}

// The gauge takes a fraction: 3 left of 12 gives 0.25. A maximum of 0 shows as empty instead of
// dividing by zero.
void DrawLine::SetInkGage(float minInk, float maxInkValue) {
    if (popupMain.setInk) popupMain.setInk(maxInkValue > 0 ? minInk / maxInkValue : 0.f);
}

// Remaining ink stops at 0: with 0.3 left, a use of 0.5 leaves 0, not -0.2. IsRemainInk then turns
// false, which makes the next UpdateLineDraw end the stroke.
void DrawLine::UpdateInkValue(float useInk) {
    remainInk = remainInk - useInk <= 0 ? 0.f : remainInk - useInk;
    SetInkGage(remainInk, maxInk);
}

// The pointer is handled first because it sets isTouch, and the three collider checks cast rays
// only while isTouch is on. A new stroke is therefore tested in the frame it starts, and one that
// ends gets no further ray.
void DrawLine::Update() {
    DrawTouchUpdate();
    SketchColliderCheckUpdate();
    WeaponColliderCheckUpdate();
    WeaponPropColliderCheckUpdate();
}

bool DrawLine::SkinPopupActiveCheck() const {
    IDrawScreens* screens = IDrawScreens::Current();
    return screens && screens->IsSkinShopOpen();  // no screens: the shop cannot be open
}

engine::Vec2 DrawLine::PointerScreen() const {
    engine::Vec3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

void DrawLine::DrawTouchUpdate() {
    IDrawHost* gm = Manager();
    if (!gm || gm->GetGameState() != E_GAME_STATE::DRAW)
        return;  // strokes are taken only in the drawing state
    if (SkinPopupActiveCheck() || gm->IsWeaponSummon()) return;
    // A press on the options or debug panel is theirs, even where the panel lies over the drawing area.
    if (engine::Input::IsPointerCaptured()) return;
    // One branch runs per frame and the press wins, so the press frame only places the starting
    // points; the stroke can grow from the next frame on.
    if (engine::Input::GetMouseButtonDown(0)) {
        CheckCreateLine();
    } else if (engine::Input::GetMouseButton(0)) {
        UpdateLineDraw();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        EndLineDraw();
    }
}

// Ink, camera and area are checked before the hub is told anything, so a press that is turned down
// creates no sketch and does not report a drawing start.
void DrawLine::CheckCreateLine() {
    if (remainInk <= 0 || !drawCamera) return;
    engine::Vec2 screen = PointerScreen();
    engine::Vec3 point = drawCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
    point.z = 0;
    if (!CheckLineArea(point)) return;
    IDrawHost* gm = Manager();
    if (!INKDUEL_CHECK(gm, "DRAW", "a line starts only while the hub runs the drawing")) return;
    gm->CreateSketch(weaponType);
    gm->DrawStart();
    // Set before SetLineRenderer, which switches it off again when the new line has no renderer.
    isTouch = true;
    CreateLineDraw();
    SetLineRenderer(cloneLineObject.Get(), point);
    // Starting costs a flat 1, even for a tap; after that the cost is the distance drawn.
    UpdateInkValue(1.f);
}

void DrawLine::SetLineRenderer(engine::GameObject* lineObject, engine::Vec3 pos) {
    lineRenderer = lineObject ? lineObject->GetComponent<engine::LineRenderer>() : nullptr;
    if (!lineRenderer) {
        isTouch = false;
        ResetLineDraw();
        return;
    }
    // The start point goes in twice in both lists. The renderer has a segment's two ends from the
    // first frame, and UpdateLineDraw can read touchPositions.back() without meeting an empty
    // list.
    TouchPositionClear();
    TouchPositionAddPos(pos);
    TouchPositionAddPos(pos);
    DrawLineClearPosClear();
    DrawLineAddPos(pos);
    DrawLineAddPos(pos);
    SetLineScale(*lineRenderer, LINE_SCALE);
}

void DrawLine::UpdateLineDraw() {
    if (!isTouch) return;
    // The stroke goes on while ink remains and the finger stays in the drawing area; otherwise it ends.
    if (IsRemainInk()) {
        engine::Camera* main = engine::Camera::main();
        engine::Vec2 screen = PointerScreen();
        engine::Vec3 world = main ? main->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vec3{};
        engine::Vec3 candidate{world.x, world.y, 0};
        if (main && CheckLineArea(candidate)) {
            // The distance from the last accepted point is also the ink cost, so a move of 0.25
            // costs 0.25. A move of 0.1 or less is skipped without replacing that point, so slow
            // movement adds up until it passes the limit.
            float d = engine::Vec2::Distance(touchPositions.back(), {candidate.x, candidate.y});
            if (d <= 0.1f) return;
            UpdateInkValue(d);
            SoundManager::FeedbackInk(d, screen.x);
            TouchPositionAddPos(candidate);
            DrawLineAddPos(candidate);
            return;
        }
    }
    // Reached when the ink is gone, the pointer has left the area or there is no main camera. The
    // stroke is finished just as on a release, and the later real release does nothing because
    // isTouch is already off.
    EndLineDraw();
    isTouch = false;
}

// The isTouch guard lets the finishing steps run once per stroke, and their order matters. Baking
// comes before CopyPreview so that the weapon copy is made from a line whose collider is already
// built. PlayerWeaponAni comes after CopyPreview, which can switch the player back to idle and
// would otherwise cancel the attack animation.
void DrawLine::EndLineDraw() {
    if (!isTouch) return;
    isTouch = false;
    LineRendererBakeMesh();
    AddLineDraw(cloneLineObject.Get());
    CopyPreview();
    DrawEndCheck();
    PlayerWeaponAni();
    CreateDrawAfterCheck();
}

// Points exactly on an edge count as inside, and z is ignored.
bool DrawLine::CheckLineArea(engine::Vec3 pos) const {
    engine::Rect area = GetDrawArea();
    return pos.x >= area.x && pos.x <= area.xMax() && pos.y >= area.y && pos.y <= area.yMax();
}

engine::Rect DrawLine::GetDrawArea() const {
    return drawBG ? drawBG->WorldBoundsXY() : engine::Rect{};
}

void DrawLine::CreateLineDraw() {
    cloneLineObject = LineGenerator::Instance()->CreateLine(weaponBase.Get());
}

void DrawLine::DrawLineClearPosClear() {
    if (lineRenderer) lineRenderer->SetPositionCount(0);
}

// The count grows first so that the new slot exists: with 2 points it becomes 3 and the point is
// written at index 2.
void DrawLine::DrawLineAddPos(engine::Vec3 pos) {
    if (!lineRenderer) return;  // a line without a renderer draws nothing
    int count = lineRenderer->positionCount() + 1;
    lineRenderer->SetPositionCount(count);
    lineRenderer->SetPosition(count - 1, pos);
}

void DrawLine::SetLineScale(engine::LineRenderer& renderer, float scale) {
    renderer.endWidth = scale;
    renderer.startWidth = scale;
}

void DrawLine::LineRendererBakeMesh() {
    if (!lineRenderer) return;  // a line without a renderer draws nothing
    // The points are the line object's own; its rotation and scale come along with the object.
    if (auto* collider = lineRenderer->gameObject().GetComponent<engine::MeshCollider>())
        collider->BakeFromPolyline(lineRenderer->positions(), lineRenderer->startWidth,
                                   lineRenderer->endWidth);
}

// A line is listed once, compared by address. ResetLineDraw does nothing while this list is empty.
void DrawLine::AddLineDraw(engine::GameObject* lineObject) {
    if (!lineObject) return;  // no line was made
    for (auto& line : completeLines)
        if (line.Get() == lineObject) return;
    completeLines.emplace_back(lineObject);
}

// A power drawing goes on to the capture; any other drawing hands the number of linked props to
// the player straight away.
void DrawLine::DrawEndCheck() {
    IDrawHost* gm = Manager();
    if (!INKDUEL_CHECK(gm, "DRAW", "a stroke ends only after it began with the hub")) return;
    if (gm->IsSketch()) {
        gm->DrawScreenShot();
    } else {
        gm->SetPlayer(GetlinkPropCount());
    }
}

void DrawLine::ResetLineDraw() {
    IDrawHost* gm = Manager();
    if (!gm || gm->GetGameState() != E_GAME_STATE::DRAW || completeLines.empty())
        return;  // outside the drawing state or with no finished line: nothing
    InitInk();
    RemoveCompleteLines();
    ColliderClear();
    TouchPositionClear();
    SummonWeaponCheckConditionReset();
    // SummonWeaponCheckConditionReset only zeroes the stored parts of the score, so the gauge has
    // to be sent its 0 separately.
    SetMainPopupFeverConditionValue(0);
    gm->SetPlayer(0);
    gm->ObjectDestroy(useCompleteGroup.Get());
    // Replaces the group destroyed above with a new copy of the weapon base, so the next call
    // strips the new copy and not the old one.
    CopyPreview();
    DestroyChildTransform(useCompleteGroup.Get());
}
