/*
 * Turns the live state of the current engine into one JSON object. BuildStateDump looks up the
 * GameManager and passes it, or the objects it hands out, to one small builder per section. The
 * builders that take a pointer answer a null one with JSON null, so the top-level keys are the
 * same whether or not a battle exists. Keys come out in the order they are assigned, so moving an
 * assignment changes the output.
 */
#include "apps/inkduel/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/EnumNames.h"
#include "game/data/TableData.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/objects/Sketch.h"
#include "game/objects/WeaponParts.h"
#include "game/services/RemoteConfigData.h"

namespace {

using Json = nlohmann::ordered_json;

Json StageJson(const StageData* stage) {
    if (!stage) return nullptr;
    Json s;
    s["no"] = stage->no;
    s["id"] = stage->id;
    s["stageType"] = ToString(stage->stageType);
    s["areaMaxStage"] = stage->areaMaxStage;
    s["enemyId"] = ToString(stage->enemyId);
    s["enemyAIType"] = ToString(stage->enemyAIType);
    s["enemyWeaponBaseType"] = ToString(stage->enemyWeaponBaseType);
    s["clearCoin"] = stage->clearCoin;
    return s;
}

Json FlagsJson(const GameManager& gm) {
    Json f;
    f["IsDrawStart"] = gm.IsDrawStart();
    f["IsSketch"] = gm.IsSketch();
    f["IsWeaponSummon"] = gm.IsWeaponSummon();
    f["IsFeverUse"] = gm.IsFeverUse();
    f["DrawResetCount"] = gm.DrawResetCount();
    return f;
}

// Gives an object with x, y and z rather than an array, because FighterJson goes on to add its own
// keys to the result.
Json Position(const engine::GameObject* o) {
    if (!o) return nullptr;
    engine::Vec3 p = o->transform().position();
    Json j;
    j["x"] = p.x;
    j["y"] = p.y;
    j["z"] = p.z;
    return j;
}

// Reference pixels (720 x 1280, lower left origin) of a world point seen by the game camera.
Json RefPoint(const engine::Camera* camera, engine::Vec3 world) {
    if (!camera) return nullptr;
    engine::Vec3 s = camera->WorldToScreenPoint(world);
    engine::Rect r = camera->pixelRect();
    // Taking off the viewport's origin first keeps the result right when the camera covers only
    // part of the screen. With a viewport at x 100 and 360 wide, screen x 280 becomes (280 - 100)
    // * 720 / 360 = 360, the middle. An empty viewport gives 0 instead of a division by zero,
    // whose result JSON could not hold as a number.
    float x = r.width > 0 ? (s.x - r.x) * 720.f / r.width : 0.f;
    float y = r.height > 0 ? (s.y - r.y) * 1280.f / r.height : 0.f;
    return Json::array({x, y});
}

Json InkJson(const DrawLine* d) {
    if (!d) return nullptr;
    Json j;
    j["remain"] = d->GetRemainInk();
    j["max"] = d->GetMaxInk();
    return j;
}

Json DrawingJson(GameManager& gm) {
    const DrawLine* d = gm.drawLine().Get();
    if (!d) return nullptr;
    const engine::Camera* camera = gm.GetCamera(E_CAMERA_TYPE::GAME);
    Json j;
    j["weaponType"] = ToString(d->GetWeaponType());
    j["propIndex"] = d->GetPropIndexValue();
    j["baseLinked"] = d->IsWeaponBaseLink();
    j["linkedPropCount"] = d->GetlinkPropCount();
    j["sketchPartsReached"] = static_cast<int>(d->SketchColliders.size());
    j["sketchPartsTotal"] = d->sketchColliderCount;
    engine::Rect a = d->GetDrawArea();
    Json area;
    // The area is in world units, so its corners are projected from the z = 0 plane. Without a
    // camera the two screen corners are null while the world corners below are still filled in.
    area["screenMin"] = RefPoint(camera, {a.x, a.y, 0});
    area["screenMax"] = RefPoint(camera, {a.xMax(), a.yMax(), 0});
    area["worldMin"] = Json::array({a.x, a.y});
    area["worldMax"] = Json::array({a.xMax(), a.yMax()});
    j["area"] = area;
    engine::GameObject* base = d->GetWeaponBase();
    if (base) {
        Json b;
        b["screen"] = RefPoint(camera, base->transform().position());
        j["weaponBase"] = b;
    } else {
        j["weaponBase"] = nullptr;
    }
    // Starts as an array so that a missing base, or one without props, gives [] and not null.
    Json props = Json::array();
    if (base) {
        for (WeaponProp* p : base->GetComponentsInChildren<WeaponProp>(true)) {
            Json o;
            o["number"] = p->number;
            o["propIndex"] = p->GetPropIndex();
            o["linked"] = p->IsLink;
            o["screen"] = RefPoint(camera, p->transform().position());
            props.push_back(o);
        }
    }
    j["props"] = props;
    // The sketch being traced, or the one shown while fever is armed.
    engine::GameObject* sketch = d->sketch ? &d->sketch->gameObject() : gm.previewSketch().Get();
    // An object without a Sketch component is reported as null, the same as no sketch at all.
    const Sketch* info = sketch ? sketch->GetComponent<Sketch>() : nullptr;
    if (info) {
        Json k;
        k["type"] = ToString(info->SketchType);
        Json parts = Json::array();
        // One point per collider under the sketch; with no camera each entry is null, but the
        // array's length still tells how many there are.
        for (engine::Collider* c : sketch->GetComponentsInChildren<engine::Collider>(true))
            parts.push_back(RefPoint(camera, c->transform().position()));
        k["parts"] = parts;
        j["sketch"] = k;
    } else {
        j["sketch"] = nullptr;
    }
    return j;
}

// A fighter's position and numbers, as the duel keeps them.
Json FighterJson(const CharacterBase* c) {
    if (!c) return nullptr;
    // The fighter's fields join x, y and z at the same level, with no nested position object.
    Json j = Position(&c->gameObject());
    j["hp"] = c->data.hp;
    j["maxHp"] = c->data.maxHp;
    j["attack"] = c->data.attack;
    j["attackSpeed"] = c->data.attackSpeed;
    j["moveSpeed"] = c->data.moveSpeed;
    j["attackAfterDelay"] = c->data.attackAfterDelay;
    j["isLive"] = c->IsLive;
    j["isPinch"] = c->IsPinch;
    j["isKnockBack"] = c->IsKnockBack();
    j["isCanDamage"] = c->IsCanDamage;
    j["isCounter"] = c->IsCounter;
    j["isAttackAni"] = c->IsAttackAni;
    j["moveType"] = ToString(c->moveType);
    j["weaponType"] = ToString(c->weaponType);
    j["attackCount"] = c->attackCount;
    j["counterAttackCount"] = c->counterAttackCount;
    // The cast gives null for the other kind of fighter, so these two keys appear for a Player
    // only, and the two after them for an Enemy only.
    if (auto* p = c->As<Player>()) {
        j["summon"] = p->isSummonWeapon;
        j["sketchType"] = ToString(p->sketchType);
    }
    if (auto* e = c->As<Enemy>()) {
        j["enemyType"] = ToString(e->enemyType);
        j["actionType"] = ToString(e->actionType);
    }
    return j;
}

}  // namespace

Json BuildStateDump() {
    engine::Engine& engine = engine::Engine::Current();
    Json j;
    j["frame"] = engine.time().frameCount;
    j["time"] = engine.time().time;
    GameManager* gm = engine.FindObjectOfType<GameManager>();
    // Both branches are wrapped in Json because the conditional operator needs a common type for a
    // string and a null.
    j["gameState"] = gm ? Json(ToString(gm->GetGameState())) : Json(nullptr);
    // Read from a static, so it is present even without a GameManager; every value other than B is
    // reported as "A".
    j["stageTable"] = RemoteConfigData::stageTableType == E_TABLE_STAGE_TYPE::B ? "B" : "A";
    j["stage"] = gm ? StageJson(gm->stageData()) : Json(nullptr);
    // ToJson returns text, which is parsed so that the profile nests as an object and not as one
    // escaped string. Malformed text would make parse throw and end the whole dump.
    j["profile"] = gm ? Json::parse(gm->UserData().userData().ToJson()) : Json(nullptr);
    j["flags"] = gm ? FlagsJson(*gm) : Json(nullptr);
    j["ink"] = gm ? InkJson(gm->drawLine().Get()) : Json(nullptr);
    j["drawing"] = gm ? DrawingJson(*gm) : Json(nullptr);
    j["player"] = gm ? FighterJson(gm->GetPlayer()) : Json(nullptr);
    j["enemy"] = gm ? FighterJson(gm->GetEnemy()) : Json(nullptr);
    engine::Camera* camera = gm ? gm->GetCamera(E_CAMERA_TYPE::GAME) : nullptr;
    j["camera"] = camera ? Position(&camera->gameObject()) : Json(nullptr);
    engine::UiSystem* ui = engine::UiSystem::Of(engine);
    // Without a UI system this is an empty array, not null, so a reader can loop over it
    // unchecked.
    j["widgets"] = ui ? Json(engine::ToJson(ui->ListWidgets())) : Json::array();
    return j;
}
