#include "apps/inkduel/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/EnumNames.h"
#include "game/core/GameManager.h"
#include "game/data/TableData.h"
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
    f["IsDrawStart"] = gm.IsDrawStart;
    f["IsSketch"] = gm.IsSketch;
    f["IsWeaponSummon"] = gm.IsWeaponSummon;
    f["IsFeverUse"] = gm.IsFeverUse;
    f["DrawResetCount"] = gm.DrawResetCount;
    return f;
}

Json Position(const engine::GameObject* o) {
    if (!o) return nullptr;
    engine::Vec3 p = o->transform().position();
    Json j;
    j["x"] = p.x;
    j["y"] = p.y;
    j["z"] = p.z;
    return j;
}

// A fighter's position and numbers, as the duel keeps them.
Json FighterJson(const CharacterBase* c) {
    if (!c) return nullptr;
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
    if (auto* p = dynamic_cast<const Player*>(c)) {
        j["summon"] = p->isSummonWeapon;
        j["sketchType"] = ToString(p->sketchType);
    }
    if (auto* e = dynamic_cast<const Enemy*>(c)) {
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
    j["gameState"] = gm ? Json(ToString(gm->GetGameState())) : Json(nullptr);
    j["stageTable"] = RemoteConfigData::stageTableType == E_TABLE_STAGE_TYPE::B ? "B" : "A";
    j["stage"] = gm ? StageJson(gm->stageData) : Json(nullptr);
    j["profile"] = gm ? Json::parse(gm->userInfo.userData().ToJson()) : Json(nullptr);
    j["flags"] = gm ? FlagsJson(*gm) : Json(nullptr);
    j["player"] = gm ? FighterJson(gm->GetPlayer()) : Json(nullptr);
    j["enemy"] = gm ? FighterJson(gm->GetEnemy()) : Json(nullptr);
    engine::Camera* camera = gm ? gm->GetCamera(E_CAMERA_TYPE::GAME) : nullptr;
    j["camera"] = camera ? Position(&camera->gameObject()) : Json(nullptr);
    engine::UiSystem* ui = engine::UiSystem::Of(engine);
    j["widgets"] = ui ? Json(engine::ToJson(ui->ListWidgets())) : Json::array();
    return j;
}
