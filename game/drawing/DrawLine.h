// DrawLine: the drawing area. It turns the primary pointer into ink strokes (one line object a stroke,
// parented to the weapon base), spends the ink, and links the weapon base and props a stroke reaches
// (rays from the game camera every frame while drawing, and a follow-up collider after each stroke).
// After each stroke it rebuilds the player's copy of the drawn weapon ("UseCompleteGroup").
// For a power drawing it scores each capture against the sketch's picture and fills the fever gauge.
// The scene owns every object it creates; DrawLine only keeps references. It does not capture the
// screen (SketchScreenShot does) and does not compute the player's stats (the player does).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec.h"
#include "game/data/TableEnums.h"
#include "game/drawing/DrawScreens.h"

namespace engine {
class Camera;
class Collider;
class LineRenderer;
class SpriteRenderer;
class Texture;
}  // namespace engine
class Sketch;
class WeaponProp;

class DrawLine : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(DrawLine)

    // Placement of the weapon base in the drawing area, per weapon kind.
    struct WeaponBase {
        engine::Vec3 pos{};  // local position under lineCompleteGroup
        engine::Vec3 rot{};  // world rotation, Euler degrees
        engine::Vec3 scale{1, 1, 1};
    };
    using ColliderList = std::vector<engine::Ref<engine::Collider>>;

    static constexpr float LINE_SCALE = 0.15f;

    void Awake() override { Init(); }
    void Update() override;

    // Input and ink.
    bool IsTouch() const { return isTouch; }
    void SetTouch(bool on) { isTouch = on; }
    void DrawTouchUpdate();
    void ResetLineDraw();
    const std::vector<engine::Ref<engine::GameObject>>& CompleteLines() const { return completeLines; }
    const std::vector<engine::Vec2>& TouchPositions() const { return touchPositions; }
    float GetRemainInk() const { return remainInk; }
    float GetMaxInk() const { return maxInk; }

    // Links and the weapon.
    void DrawAfterColliderWeapon(engine::Collider& collider);
    void DrawAfterColliderWeaponProp(engine::Collider& collider);
    bool IsWeaponColliderCheck() const;
    bool IsWeaponBaseLink() const { return IsWeaponColliderCheck(); }
    int GetlinkPropCount() const;
    std::vector<WeaponProp*> GetPropIndex() const;
    int GetAccID() const;
    engine::GameObject* GetWeaponBase() const { return weaponBase.Get(); }
    engine::GameObject* GetUseCompleteGroup() const { return useCompleteGroup.Get(); }
    E_WEAPON_BASE_TYPE GetWeaponType() const { return weaponType; }
    int GetPropIndexValue() const { return propIndex; }
    void SetDrawBG(bool on);
    void CreateWeaponBase(E_WEAPON_BASE_TYPE type);
    void CreateWeaponBase(int prop, E_WEAPON_BASE_TYPE type);
    void CreateWeaponBasePreview(E_WEAPON_BASE_TYPE type);
    void SetSketch(E_WEAPON_BASE_TYPE type, engine::GameObject* sketchObject);
    void SetPreviewSketch(engine::GameObject* sketchObject);
    void DestroyWeaponBase();
    void DestroySketch();
    void ShowWeaponProp(bool show);
    void ColliderClear();
    void ResetSummonCompleteLineDraw();
    bool IsSketchColliderCheck() const;
    void RefreshWeapon();
    // The drawing area's box in world space (the drawing background's bounds).
    engine::Rect GetDrawArea() const;

    // Set in the scene.
    engine::Ref<engine::SpriteRenderer> drawBG;
    std::vector<WeaponBase> weaponBaseOffset;  // by E_WEAPON_BASE_TYPE
    engine::Ref<engine::GameObject> lineCompleteGroup;

    // Power-drawing state the capture reads and resets.
    ColliderList SketchColliders;
    int sketchColliderCount = 0;
    engine::Ref<Sketch> sketch;
    std::shared_ptr<engine::Texture> sketchTex;
    float checkColliderValue = 0;
    float checkOutsideValue = 0;
    float checkLimitValue = 0;

    // Matching a power drawing (DrawLineSketch.cpp).
    const float feverColliderCondition = 0.66f;
    const float feverOutsideCondition = 0.34f;
    const float feverLimitCondition = 0.34f;
    engine::Color checkDrawColor{0, 0, 0, 1};
    engine::Color checkSketchColor{0, 0, 0, 1};
    // Scores the capture against the sketch's picture (resampled to the capture's size when they
    // differ), fills the gauge and answers whether the drawing matches.
    bool CompareSketchTex(const engine::Texture* drawTex);
    // The pixel comparison; sets checkOutsideValue and checkLimitValue.
    bool CompareTex(const engine::Texture& drawTex, const engine::Texture& templateTex);
    void SetMainPopupFeverConditionValue(float value);
    float GetSummonWeaponConditionValue() const;
    void SummonWeaponCheckConditionReset();
    static bool IsConditionPixelCheck(float conditionPixel, float drawPixel) {
        return conditionPixel <= drawPixel;
    }

    ColliderList weaponColliders;
    ColliderList weaponPropColliders;
    std::vector<engine::Ref<engine::GameObject>> drawAfterColliders;

private:
    void Init();
    void LoadDrawCamera();
    void LayerMaskInit();
    void GetPopupMain();
    void InitInk();
    void SetInkGage(float minInk, float maxInkValue);
    bool IsRemainInk() const { return remainInk > 0; }
    void UpdateInkValue(float useInk);
    bool SkinPopupActiveCheck() const;
    void CheckCreateLine();
    void UpdateLineDraw();
    void EndLineDraw();
    bool CheckLineArea(engine::Vec3 pos) const;
    void CreateLineDraw();
    void SetLineRenderer(engine::GameObject* lineObject, engine::Vec3 pos);
    void TouchPositionClear() { touchPositions.clear(); }
    void TouchPositionAddPos(engine::Vec3 pos) { touchPositions.push_back({pos.x, pos.y}); }
    void DrawLineClearPosClear();
    void DrawLineAddPos(engine::Vec3 pos);
    static void SetLineScale(engine::LineRenderer& renderer, float scale);
    void LineRendererBakeMesh();
    void AddLineDraw(engine::GameObject* lineObject);
    void DrawEndCheck();

    void SketchColliderCheckUpdate();
    void WeaponColliderCheckUpdate();
    void WeaponPropColliderCheckUpdate();
    void RayCheck(ColliderList& list, int layerMask);
    void CheckCollider(ColliderList& list, engine::Collider& collider);
    void SetWeaponBase(E_WEAPON_BASE_TYPE type);
    void CreateWeaponProp(int type, engine::GameObject* parent);
    void CopyPreview();
    static void CopyLineWeaponRigidbodyRemove(engine::GameObject& weapon);
    static void ShowWeaponPropEffect(engine::GameObject& weapon);
    void PlayerWeaponAni();
    void CreateDrawAfterCheck();
    void RemoveCompleteLines();
    void DrawAfterColliderClear();
    static void OutLineReset(const ColliderList& list);
    static void PropReset(const ColliderList& list);
    static void ColliderListReset(ColliderList& list) { list.clear(); }
    static void DestroyChildTransform(engine::GameObject* target);
    engine::Vec2 PointerScreen() const;

    std::vector<engine::Ref<engine::GameObject>> completeLines;
    std::vector<engine::Vec2> touchPositions;
    float maxInk = 0;
    float remainInk = 0;
    bool isTouch = false;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::GameObject> cloneLineObject;
    engine::Ref<engine::Camera> drawCamera;
    engine::Ref<engine::Camera> gameCamera;
    InkGauge popupMain;  // the main screen's gauges, taken at start-up
    int sketchColliderMask = 0;
    int weaponMask = 0;
    int weaponPropMask = 0;

    int propIndex = 0;
    engine::Ref<engine::GameObject> weaponBase;
    E_WEAPON_BASE_TYPE weaponType = E_WEAPON_BASE_TYPE::HAMMER;
    engine::Ref<engine::GameObject> useCompleteGroup;
};
