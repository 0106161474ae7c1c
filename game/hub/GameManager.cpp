/*
 * Brings up one stage of the game scene and takes it from drawing to battle. Init wires the
 * services, loads the profile, picks the stage record, builds the player, popup and background,
 * and leaves the state at DRAW. GameStart later clears the drawing area, brings in the enemy,
 * starts both fighters and sets the state to BATTLE. The scene hands in its objects through the
 * Attach methods, and much of the code here copes with one of them being absent.
 */
#include "game/hub/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/time/Coroutine.h"
#include "game/combat/CharacterGenerator.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/CameraResolution.h"
#include "game/core/Check.h"
#include "game/data/DataManager.h"
#include "game/data/Timer.h"
#include "game/data/VibrationSetting.h"
#include "game/drawing/DrawLine.h"
#include "game/drawing/SketchScreenShot.h"
#include "game/hub/DuelHostLink.h"
#include "game/objects/BackGroundGenerator.h"
#include "game/objects/SoundManager.h"
#include "game/services/EventManager.h"

GameManager::GameManager() {
    BindMethod("DelayStageStartEvent", &GameManager::StartDelayStageStartEvent);
    // The fighters and the drawing find the manager through this, without its header.
    duel_host_link::Install();
}

// The order matters: the callbacks are in place before InitUserInfo, since loading the profile can
// already report assets; the profile comes before InitStageData, which reads the current stage;
// and the stage record comes before the boss backdrop, the popup and the background, which read
// it.
void GameManager::Init() {
    isMainScene = true;
    // The services reach the manager through these, without its header; neither keeps it alive.
    IAdsReports::find = []() -> IAdsReports* { return Existing(); };
    EventManager::userLevel = [] {
        GameManager* gm = Existing();
        return gm ? gm->userInfo_.CurrentStage() : 0;
    };
    // The vibration service needs no set-up on the platforms we ship.
    DataManager::Instance()->Init();
    // These callbacks capture this; the profile that holds them is a member, so it does not
    // outlive the manager.
    userInfo_.isWeaponSummon = [this] { return sketch_.IsWeaponSummon; };
    userInfo_.reportAsset = [this](E_ASSET_TYPE assetType, bool add, int value, int preValue,
                                   E_ASSET_ACTION_TYPE actionType, E_ITEM_TYPE itemType, int skinId) {
        AssetEvent(assetType, add, value, preValue, actionType, itemType, skinId);
    };
    userInfo_.InitUserInfo();
    Timer::Create();
    Timer::Instance()->Bind(&userInfo_, [this] { return IsApplicationPause_; });
    InitStageData();
    InitPlayer();
    InitPlayerWeaponData();
    InitBossBG();
    InitMainPopup();
    MainPopupShowHome(false);
    CreateBackground();
    duel_.gameState = E_GAME_STATE::DRAW;
}

void GameManager::InitStageData() {
    DataManager* data = DataManager::Instance();
    int stage = userInfo_.CurrentStage();
    // The stage table ends at the maximum stage: with a maximum of 50, stage 50 comes from the
    // table and stage 51 from the infinite stages.
    duel_.stageData =
        stage > data->GetMaxStage() ? data->GetInfiniteStageData(stage) : data->GetStageData(stage);
}

void GameManager::InitPlayer() {
    duel_.playerObject = CharacterGenerator::Instance()->CreatePlayer(userInfo_.GetEquipSkin());
    if (!duel_.playerObject) return;  // no template for the equipped skin: no player
    auto& t = duel_.playerObject->transform();
    t.SetLocalScale({1, 1, 1});
    t.SetPosition({-0.7f, 1, 0});
    t.SetEulerAngles({0, -90, 0});
}

void GameManager::InitPlayerSetting() {
    InitPlayer();
    InitPlayerWeaponData();
}

void GameManager::InitBossBG() {
    ShowBossBG(duel_.stageData && duel_.stageData->stageType == E_STAGE_TYPE::BOSS);
}

void GameManager::ShowBossBG(bool show) {
    if (duel_.bossBG) duel_.bossBG->SetActive(show);
}

bool GameManager::IsBonusStage() const {
    return duel_.stageData && duel_.stageData->stageType == E_STAGE_TYPE::BOUNS;
}

void GameManager::InitMainPopup() {
    // The popup calls land with the main screen; the order of the decisions is kept here.
    SetMainPopupLayer(E_MAIN_LAYER_TYPE::UPGRADE);
    // A bonus stage returns before the fever value is set. Other stages set it, but stage 1 still
    // keeps the layer hidden; it shows from stage 2 on.
    if (IsBonusStage()) {
        ShowFeverLayer(false);
        return;
    }
    SetMainPopupFever(userInfo_.Fever());
    ShowFeverLayer(userInfo_.CurrentStage() > 1);
}

void GameManager::CreateBackground() {
    if (!INKDUEL_CHECK(duel_.stageData, "HUB", "every stage played has its record")) return;
    BackGroundGenerator::Instance()->CreateBackground(duel_.stageData->environment, duel_.stageData->skyType);
}

void GameManager::DrawStart() {
    // Later calls do nothing until a reload brings a new manager. DrawStartEvent runs before the
    // flag and the count change, so what it reads of them is from before this drawing.
    if (weapons_.IsDrawStart) return;
    DrawStartEvent();
    MainPopupShowHome(true);
    SetMainPopupLayer(E_MAIN_LAYER_TYPE::FIGHT);
    ShowMainPopupFeverCondition(true);
    ShowFeverLayer(false);
    ShowSkinButton(false);
    TutorialHide();
    weapons_.IsDrawStart = true;
    // Saturates: a counter at the top of the int range stays there.
    userInfo_.SetStackDrawCount(std::min(userInfo_.StackDrawCount(), std::numeric_limits<int>::max() - 1) +
                                1);
}

void GameManager::DrawReset() {
    if (weapons_.drawLine) weapons_.drawLine->ResetLineDraw();
}

// InitEnemy comes before CharacterStart, which skips a fighter it cannot find. The state turns to
// BATTLE only after the set-up, and TouchPad ignores a drag begun before then.
void GameManager::GameStart() {
    AddBattleCount();
    HideDrawLine();
    InitEnemy();
    CharacterStart();
    InitInGamePopup();
    ShowBossBG(false);
    SetCameraMove();
    NotLinkLineDropCheck();
    StartCoroutine(DelayStageStartEvent());
    duel_.gameState = E_GAME_STATE::BATTLE;
    SFXPlay(E_SFX::BATTLE_INTRO);
    Timer::Instance()->BattleStart();
}

// A plain void entry to the coroutine, bound by name in the constructor.
void GameManager::StartDelayStageStartEvent() {
    StartCoroutine(DelayStageStartEvent());
}

engine::Coroutine GameManager::DelayStageStartEvent() {
    // One frame later the fighters' stats are final.
    co_await engine::NextFrame();
    StageStartEvent();
}

void GameManager::AddBattleCount() {
    // Clamping before adding avoids overflow: 7 becomes 8, while 2147483647 is first cut to
    // 2147483646 and ends at 2147483647 again.
    userInfo_.SetStackBattleCount(
        std::min(userInfo_.StackBattleCount(), std::numeric_limits<int>::max() - 1) + 1);
}

void GameManager::HideDrawLine() {
    // Without a drawing area only this clean-up is skipped; GameStart carries on.
    if (!INKDUEL_CHECK(weapons_.drawLine, "HUB", "the scene wires its drawing area")) return;
    weapons_.drawLine->DestroyWeaponBase();
    weapons_.drawLine->DestroySketch();
    weapons_.drawLine->SetDrawBG(false);
}

void GameManager::CharacterStart() {
    if (Player* p = GetPlayer()) p->GameStart();
    if (Enemy* e = GetEnemy()) e->GameStart();
}

void GameManager::LoadHome() {
    engine::SceneManager::LoadScene(static_cast<int>(E_SCENE_TYPE::MAIN));
}

void GameManager::SaveUserInfo() {
    userInfo_.SaveData();
}

void GameManager::SFXPlay(E_SFX type) {
    SoundManager::Instance()->PlaySFX(type);
}

void GameManager::SetVibrate() {
    if (vibration_setting::IsOn()) engine::Engine::Current().platform().Vibrate();
}

void GameManager::Update() {
    CameraPosUpdate();
}

void GameManager::OnDestroy() {
    engine::Engine::Current().tweens().KillAll(false);
}

void GameManager::OnApplicationPause(bool pause) {
    // The timer reads this flag through the function given to Bind in Init.
    IsApplicationPause_ = pause;
}

// Looks the component up on first use and keeps it; while the reference is empty each call tries
// again, so asking before the player exists just gives null.
Player* GameManager::GetPlayer() {
    if (!duel_.player && duel_.playerObject) duel_.player = duel_.playerObject->GetComponent<Player>();
    return duel_.player.Get();
}

Enemy* GameManager::GetEnemy() {
    if (!duel_.enemy && duel_.enemyObject) duel_.enemy = duel_.enemyObject->GetComponent<Enemy>();
    return duel_.enemy.Get();
}

engine::Vec3 GameManager::GetPlayerPos() const {
    return duel_.playerObject ? duel_.playerObject->transform().position() : engine::Vec3{};
}

engine::Vec3 GameManager::GetEnemyPos() const {
    return duel_.enemyObject ? duel_.enemyObject->transform().position() : engine::Vec3{};
}

engine::Camera* GameManager::GetCamera(E_CAMERA_TYPE type) const {
    // A negative type would become a huge index here, so the single range check rejects both ends.
    // The position is the key, so cameras must be added in E_CAMERA_TYPE order.
    auto index = static_cast<size_t>(type);
    return index < camera_.cameras.size() ? camera_.cameras[index].Get() : nullptr;
}

void GameManager::SetEnemyObject(engine::GameObject* object) {
    duel_.enemyObject = object;
}

void GameManager::AttachDrawLine(DrawLine* line) {
    weapons_.drawLine = line;
}

void GameManager::AttachBossBG(engine::GameObject* background) {
    duel_.bossBG = background;
}

void GameManager::AttachDebugPopup(engine::GameObject* popup) {
    screens_.debugPopup = popup;
}

void GameManager::AttachSketchScreenShot(SketchScreenShot* capture) {
    sketch_.sketchScreenShot = capture;
}

void GameManager::AttachCameraResolution(CameraResolution* resolution) {
    camera_.cameraResolution = resolution;
}

void GameManager::AttachScreens(std::shared_ptr<ScreenDirectory> screens) {
    screens_.AttachDirectory(std::move(screens));
}
