// DrawLine: links to the weapon base and props, the weapon base in the drawing area and the player's copy.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Player.h"
#include "game/core/Check.h"
#include "game/core/Const.h"
#include "game/core/LayerManager.h"
#include "game/data/DataManager.h"
#include "game/drawing/DrawAfterCollider.h"
#include "game/drawing/DrawHost.h"
#include "game/drawing/DrawLine.h"
#include "game/objects/Generators.h"
#include "game/objects/Sketch.h"
#include "game/objects/WeaponParts.h"

namespace {

IDrawHost* Manager() {
    return IDrawHost::Current();
}

bool Contains(const DrawLine::ColliderList& list, const engine::Collider& c) {
    return std::any_of(list.begin(), list.end(), [&](auto& r) { return r.Get() == &c; });
}

}  // namespace

// Casting stops once the sketch's required number is reached, which keeps this path from adding
// more colliders than the score divides by.
void DrawLine::SketchColliderCheckUpdate() {
    IDrawHost* gm = Manager();
    if (isTouch && gm && gm->IsSketch() && !IsSketchColliderCheck())
        RayCheck(SketchColliders, sketchColliderMask);
}

// One link to the weapon base is enough, so casting stops after the first hit and starts again
// once ColliderClear has emptied the list.
void DrawLine::WeaponColliderCheckUpdate() {
    if (isTouch && !IsWeaponColliderCheck()) RayCheck(weaponColliders, weaponMask);
}

// Props have no such limit: casting goes on through the whole stroke, since each further prop
// raises the count given to the player.
void DrawLine::WeaponPropColliderCheckUpdate() {
    if (isTouch) RayCheck(weaponPropColliders, weaponPropMask);
}

// Turns the pointer position into a ray from the game camera and passes on at most one hit per
// call. The mask decides which kind of part can be hit, and the list decides where it is recorded.
void DrawLine::RayCheck(ColliderList& list, int layerMask) {
    if (!gameCamera) return;  // no battle camera: nothing to hit
    engine::Vec2 screen = PointerScreen();
    engine::Ray ray = gameCamera->ScreenPointToRay({screen.x, screen.y, 0});
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, engine::Physics::kInfinity, layerMask, &hit) && hit.collider)
        CheckCollider(list, *hit.collider);
}

// The common path for sketch, weapon and prop hits, from rays as well as from the two
// DrawAfterCollider methods. The duplicate test comes first because a pointer resting on a part
// hits it again every frame; the part is outlined, linked and counted once.
void DrawLine::CheckCollider(ColliderList& list, engine::Collider& collider) {
    if (Contains(list, collider)) return;
    IDrawHost* gm = Manager();
    if (!INKDUEL_CHECK(gm, "DRAW", "parts are touched only during a stroke, which needs the hub")) return;
    engine::GameObject* object = &collider.gameObject();
    gm->OutlineSetting(object, Const::OUTLINE_WITDH);
    gm->SetWeaponBaseLink(object);
    gm->SetPropLink(object, true);
    // Added before the count is read: the third prop then reports 3, whereas the reverse order
    // would report 2.
    list.emplace_back(collider);
    gm->SetPlayer(GetlinkPropCount());
}

void DrawLine::DrawAfterColliderWeapon(engine::Collider& collider) {
    CheckCollider(weaponColliders, collider);
}

void DrawLine::DrawAfterColliderWeaponProp(engine::Collider& collider) {
    CheckCollider(weaponPropColliders, collider);
}

// A required count of 0 is met at once, so no sketch rays are cast and the links cannot fail the
// comparison.
bool DrawLine::IsSketchColliderCheck() const {
    return static_cast<int>(SketchColliders.size()) >= sketchColliderCount;
}

bool DrawLine::IsWeaponColliderCheck() const {
    return !weaponColliders.empty();
}

int DrawLine::GetlinkPropCount() const {
    return static_cast<int>(weaponPropColliders.size());
}

// Can return fewer entries than GetlinkPropCount, which also counts destroyed colliders and those
// without a WeaponProp.
std::vector<WeaponProp*> DrawLine::GetPropIndex() const {
    std::vector<WeaponProp*> out;
    for (auto& c : weaponPropColliders) {
        if (!c) continue;  // a destroyed collider is skipped
        if (auto* prop = c->gameObject().GetComponentInChildren<WeaponProp>(true)) out.push_back(prop);
    }
    return out;
}

int DrawLine::GetAccID() const {
    DataManager* tables = DataManager::Existing();
    if (!tables) return 0;  // no tables: no set (0)
    const AccessoryData* data = tables->GetAccessoryDataByIndex(propIndex);
    return data ? data->propId : 0;
}

void DrawLine::SetDrawBG(bool on) {
    if (drawBG) drawBG->gameObject().SetActive(on);
}

// Replaces the weapon base but not the player's copy, so callers that want the player to hold the
// new weapon follow it with CopyPreview. A type beyond the end of weaponBaseOffset gets the
// default placement: no offset, no rotation, scale 1.
void DrawLine::SetWeaponBase(E_WEAPON_BASE_TYPE type) {
    weaponType = type;
    DestroyWeaponBase();
    auto index = static_cast<size_t>(type);
    WeaponBase offset = index < weaponBaseOffset.size() ? weaponBaseOffset[index] : WeaponBase{};
    weaponBase = WeaponBaseGenerator::Instance()->CreateDrawWeaponBase(type, lineCompleteGroup.Get(),
                                                                       offset.pos, offset.rot, offset.scale);
}

void DrawLine::CreateWeaponBase(E_WEAPON_BASE_TYPE type) {
    SetWeaponBase(type);
    CopyPreview();
}

// The prop is attached and propIndex stored before CopyPreview, because the copy is made from the
// base as it stands and the player is given propIndex along with it.
void DrawLine::CreateWeaponBase(int prop, E_WEAPON_BASE_TYPE type) {
    propIndex = prop;
    SetWeaponBase(type);
    CreateWeaponProp(propIndex, weaponBase.Get());
    CopyPreview();
}

// Leaves the player and the existing copy untouched.
void DrawLine::CreateWeaponBasePreview(E_WEAPON_BASE_TYPE type) {
    SetWeaponBase(type);
}

// No prop is added while a sketch is set.
void DrawLine::CreateWeaponProp(int type, engine::GameObject* parent) {
    if (sketch) return;
    WeaponPropGenerator::Instance()->CreateWeaponProp(type, parent);
}

// Stores what CompareSketchTex needs later: the number of colliders to link and the picture to
// compare with. Both are read only when the object carries a Sketch.
void DrawLine::SetSketch(E_WEAPON_BASE_TYPE type, engine::GameObject* sketchObject) {
    sketch = sketchObject ? sketchObject->GetComponent<Sketch>() : nullptr;
    if (sketch) {
        sketchColliderCount = sketch->GetColliderCount();
        sketchTex = sketch->GetTex();
    }
    SetWeaponBase(type);
    CopyPreview();
}

// Sets only the reference, which is enough to stop CreateWeaponProp; the collider count and
// picture used for scoring stay as they were.
void DrawLine::SetPreviewSketch(engine::GameObject* sketchObject) {
    sketch = sketchObject ? sketchObject->GetComponent<Sketch>() : nullptr;
}

void DrawLine::DestroyWeaponBase() {
    if (weaponBase) engine::Destroy(weaponBase.Get());
}

void DrawLine::DestroySketch() {
    IDrawHost* gm = Manager();
    if (gm && gm->IsSketch() && sketch) engine::Destroy(&sketch->gameObject());
}

// Rebuilds the player's weapon from scratch: the old copy goes, the weapon base is cloned with
// what hangs under it, and the clone is handed to the player. It runs after each stroke and after
// a change of base, so changes made directly to the copy last only until the next call.
void DrawLine::CopyPreview() {
    if (useCompleteGroup) engine::Destroy(useCompleteGroup.Get());
    // Cleared before the early return, so that without a weapon base no reference to the destroyed
    // copy remains.
    useCompleteGroup = nullptr;
    if (!weaponBase) return;  // no weapon base yet: nothing to copy
    useCompleteGroup = engine::Instantiate(*weaponBase);
    // Done before the player receives the copy, so that the physics body taken over from the base
    // does not move the weapon on its own.
    CopyLineWeaponRigidbodyRemove(*useCompleteGroup);
    useCompleteGroup->name = "UseCompleteGroup";
    IDrawHost* gm = Manager();
    Player* player = gm ? gm->GetPlayer() : nullptr;
    if (player) {
        // Both flags are cleared before the weapon is swapped and idle is set afterwards. During a
        // weapon summon both steps are skipped, leaving the running animation alone.
        if (!gm->IsWeaponSummon()) {
            player->SetBool(E_ANIMATION_TYPE::ATTACK, false);
            player->SetBool(E_ANIMATION_TYPE::IDLE, false);
        }
        player->propIndex = propIndex;
        player->SetWeaponData(useCompleteGroup.Get(), weaponType, Const::DRAW_WEAPON_SCALE);
        if (!gm->IsWeaponSummon()) player->SetBool(E_ANIMATION_TYPE::IDLE, true);
    }
    ShowWeaponPropEffect(*useCompleteGroup);
}

// Removes just the component and keeps its object. Only the first body found is removed.
void DrawLine::CopyLineWeaponRigidbodyRemove(engine::GameObject& weapon) {
    auto* body = weapon.GetComponentInChildren<engine::RigidBody>();
    if (body) body->gameObject().RemoveComponent(body);
}

void DrawLine::ShowWeaponPropEffect(engine::GameObject& weapon) {
    for (WeaponProp* prop : weapon.GetComponentsInChildren<WeaponProp>(true)) prop->ShowEffect(prop->IsLink);
}

// Works on the weapon base in the drawing area; the player's copy is not changed here.
void DrawLine::ShowWeaponProp(bool show) {
    if (!weaponBase) return;  // no weapon base yet: no props
    for (WeaponProp* prop : weaponBase->GetComponentsInChildren<WeaponProp>(true))
        prop->gameObject().SetActive(show);
}

void DrawLine::PlayerWeaponAni() {
    IDrawHost* gm = Manager();
    Player* player = gm ? gm->GetPlayer() : nullptr;
    if (!player) return;  // a missing player skips the player's steps
    player->IsAttackAni = true;
    player->SetBool(E_ANIMATION_TYPE::IDLE, false);
    player->SetBool(E_ANIMATION_TYPE::ATTACK, true);
}

void DrawLine::CreateDrawAfterCheck() {
    IDrawHost* gm = Manager();
    if (!gm || gm->IsSketch()) return;  // a power drawing leaves no follow-up collider
    LayerManager* layers = LayerManager::Existing();
    if (!layers) return;  // no layer roots: no follow-up collider
    engine::GameObject* layer = layers->GetGameLayer(E_GAME_LAYER::LINE);
    if (!layer) return;  // no line layer root: no follow-up collider
    engine::GameObject* follower =
        UtilityGenerator::Instance()->CreateUtility(E_UTILITY_TYPE::DRAW_AFTER_COLLIDER, layer);
    if (!follower) return;  // no utility template: no follow-up collider
    // Recorded before the search starts, so DrawAfterColliderClear can destroy the object even if
    // it has no DrawAfterCollider component.
    drawAfterColliders.emplace_back(follower);
    if (auto* after = follower->GetComponent<DrawAfterCollider>()) after->SearchPosition(touchPositions);
}

// The list is emptied along with the objects, so ResetLineDraw does nothing more until another
// stroke is finished.
void DrawLine::RemoveCompleteLines() {
    for (auto it = completeLines.rbegin(); it != completeLines.rend(); ++it)
        if (*it) engine::Destroy(it->Get());
    completeLines.clear();
}

// Outlines and prop links are undone by walking the lists, so the lists must be emptied last;
// cleared first, they would leave parts outlined with nothing pointing to them. Empty lists also
// let the next stroke link the same parts again.
void DrawLine::ColliderClear() {
    IDrawHost* gm = Manager();
    if (gm && gm->IsSketch()) {
        OutLineReset(weaponColliders);
        ColliderListReset(SketchColliders);
        ColliderListReset(weaponColliders);
        return;
    }
    DrawAfterColliderClear();
    OutLineReset(weaponColliders);
    OutLineReset(weaponPropColliders);
    PropReset(weaponPropColliders);
    ColliderListReset(weaponColliders);
    ColliderListReset(weaponPropColliders);
}

void DrawLine::DrawAfterColliderClear() {
    for (auto& o : drawAfterColliders)
        if (o) engine::Destroy(o.Get());
    drawAfterColliders.clear();
}

void DrawLine::OutLineReset(const ColliderList& list) {
    IDrawHost* gm = Manager();
    if (!gm) return;  // without the hub no links were made
    for (auto& c : list)
        if (c) gm->OutlineSetting(&c->gameObject(), 0);
}

// Takes back the link that CheckCollider set, skipping colliders destroyed since then.
void DrawLine::PropReset(const ColliderList& list) {
    IDrawHost* gm = Manager();
    if (!gm) return;  // without the hub no links were made
    for (auto& c : list)
        if (c) gm->SetPropLink(&c->gameObject(), false);
}

void DrawLine::DestroyChildTransform(engine::GameObject* target) {
    if (!target) return;  // nothing to clear
    const int propLayer = engine::LayerMask::NameToLayer("WeaponProp");
    // A lambda cannot call itself by name, so it receives itself as its first argument.
    auto visit = [&](auto& self, engine::GameObject& node) -> void {
        for (engine::GameObject* child : node.transform().children()) {
            // An inactive child is skipped together with everything below it. A child on the prop
            // layer is kept, but its own children are still visited.
            if (!child->activeSelf()) continue;
            if (child->layer() != propLayer) engine::Destroy(child);
            self(self, *child);
        }
    };
    visit(visit, *target);
}

// Narrower than ResetLineDraw: ink, finished lines and links stay as they are. It only sets the
// player's count to 0 and strips the copy down, and it needs at least one finished stroke.
void DrawLine::ResetSummonCompleteLineDraw() {
    IDrawHost* gm = Manager();
    if (!INKDUEL_CHECK(gm, "DRAW", "the hub hands over a matched sketch") ||
        gm->GetGameState() != E_GAME_STATE::DRAW || completeLines.empty())
        return;
    gm->SetPlayer(0);
    DestroyChildTransform(useCompleteGroup.Get());
}

// Acts only while the game is paused and builds no replacement; the next CopyPreview does that.
void DrawLine::RefreshWeapon() {
    IDrawHost* gm = Manager();
    if (gm && gm->GetGameState() == E_GAME_STATE::PAUSE && useCompleteGroup)
        engine::Destroy(useCompleteGroup.Get());
}
