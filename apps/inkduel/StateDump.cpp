#include "apps/inkduel/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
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
    j["player"] = gm ? Position(gm->GetPlayerObject()) : Json(nullptr);
    j["enemy"] = gm ? Position(gm->enemyObject.Get()) : Json(nullptr);
    engine::Camera* camera = gm ? gm->GetCamera(E_CAMERA_TYPE::GAME) : nullptr;
    j["camera"] = camera ? Position(&camera->gameObject()) : Json(nullptr);
    engine::UiSystem* ui = engine::UiSystem::Of(engine);
    j["widgets"] = ui ? Json(engine::ToJson(ui->ListWidgets())) : Json::array();
    return j;
}
