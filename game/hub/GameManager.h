// GameManager: the hub of the game scene. It owns the scene's profile object, the stage state and the
// drawing flags, runs the stage's start-up in a fixed order, starts drawing and battle, and forwards to
// the screens through the faces it declares (doing nothing while a screen is missing). Every way out of a
// stage reloads the scene. Statics survive the reload; everything else starts again from the profile.
// Each topic's state is a part of its own (DuelPart.h, SketchPart.h, ...), held privately.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec.h"
#include "engine/render/Camera.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/Singleton.h"
#include "game/data/AssetEnums.h"
#include "game/data/TableEnums.h"
#include "game/data/UserInfo.h"
#include "game/hub/AdsPart.h"
#include "game/hub/CameraPart.h"
#include "game/hub/DuelPart.h"
#include "game/hub/HubEnums.h"
#include "game/hub/MainScreenEnums.h"
#include "game/hub/ScreensPart.h"
#include "game/hub/SketchPart.h"
#include "game/hub/WeaponsPart.h"
#include "game/objects/ObjectEnums.h"
#include "game/objects/SoundEnums.h"
#include "game/services/AdsReports.h"
#include "game/services/ReportEnums.h"

class Player;
class Enemy;
class DrawLine;
class SketchScreenShot;
class CameraResolution;
namespace engine {
class Texture;
}
struct StageData;

// The flags isAdsInit and isMainScene come from GameManagerStatics; the ad reports are IAdsReports.
class GameManager : public Singleton<GameManager>, public GameManagerStatics, public IAdsReports {
public:
    INKDUEL_COMPONENT(GameManager)
    GameManager();

    // Creation handler: the stage's start-up (replaces the duplicate check). The manager is registered first:
    // events sent during start-up (offline coins) read the stage through it.
    void Awake() override {
        RegisterInstance();
        Init();
    }
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;

    // State.
    E_GAME_STATE GetGameState() const { return duel_.gameState; }
    // The stage being played is a bonus stage (no fever, paid per hit and linked prop).
    bool IsBonusStage() const;
    void SetGameState(E_GAME_STATE state) { duel_.gameState = state; }

    // Flow.
    void Init();
    void InitStageData();
    void InitPlayer();
    void InitPlayerSetting();
    void InitMainPopup();
    void InitBossBG();
    void ShowBossBG(bool show);
    void CreateBackground();
    void DrawStart();
    void DrawReset();
    void GameStart();
    void AddBattleCount();
    void HideDrawLine();
    void CharacterStart();
    void LoadHome();
    void SaveUserInfo();
    void SFXPlay(E_SFX type);
    void SetVibrate();

    // Drawing: the weapon base, links, outlines and floating texts, the player's weapon.
    void InitPlayerWeaponData();
    void RefreshPlayerSkin();
    void CreateWeapon(int index, E_WEAPON_BASE_TYPE weaponBaseType);
    void ObjectDestroy(engine::GameObject* destroyObject);
    void SetPlayer(int linkCount);
    void NotLinkLineDropCheck();
    void OutlinesSetting(engine::GameObject* target, float width);
    void OutlineSetting(engine::GameObject* target, float width);
    void SetWeaponBaseLink(engine::GameObject* target);
    void SetPropLink(engine::GameObject* target, bool on);
    void CreateEffectText(E_UTILITY_TYPE type, engine::Vec3 pos);
    // The duel: the enemy of the stage, its weapon and aura, the summoned weapon's arrival, and the
    // perfect test (GameManagerDuel.cpp).
    void InitEnemy();
    void EnemyBossEffect();
    void EnemyAddOnWeapon(E_WEAPON_BASE_TYPE baseType, int weaponType, float scale);
    void SetEnemy(int attack, int hp, float speed, float attackAfterDelay, float attackSpeed,
                  float decisitonDelay, float aggressiveness, E_ENEMY_ACTION_TYPE actionType);
    void PlayerAddOnSummonWeapon(E_SKETCH_TYPE type);
    // Camera.
    engine::Camera* GetCamera(E_CAMERA_TYPE type) const;
    void SetCameraMove();
    void CameraPosUpdate();
    void GameWinCameraMove();
    void StartCameraShake(float amount, float time);
    engine::Rect GetCameraRect() const;

    // Accessors.
    engine::GameObject* GetPlayerObject() const { return duel_.playerObject.Get(); }
    Player* GetPlayer();
    Enemy* GetEnemy();
    engine::Vec3 GetPlayerPos() const;
    engine::Vec3 GetEnemyPos() const;
    UserInfo& UserData() { return userInfo_; }

    // Reports: each gathers its values and sends one event through the analytics manager.
    void DrawStartEvent();
    void DrawEndEvent(E_DRAW_END_TYPE endType);
    void StageStartEvent();
    void StageEndEvent(E_STAGE_END_TYPE type);
    void PlayStartEvent(E_MODE_TYPE type);
    void PlayEndEvent(E_MODE_TYPE type, bool win);
    void AssetEvent(E_ASSET_TYPE assetType, bool add, int value, int preValue, E_ASSET_ACTION_TYPE actionType,
                    E_ITEM_TYPE itemType, int skinId = 0);
    void ItemEvent(int Id, E_ASSET_ACTION_TYPE actionType);
    void ActivityEvent(E_ACTIVITY_TYPE type, E_CONTENT_BUTTON_ACTION_TYPE buttonType, int skinId);
    void AdsEvent(E_ADS_GUBUN gununType, E_ADS_STATE stateType, E_ADS_PLACEMENT_TYPE placementType,
                  int intervalTime = 0);
    void TutorialEvent(E_TUTORIAL_TYPE type);
    bool IsPerfect();

    // Advertising.
    void InterstitialCheck(E_INTERSTITIAL_TYPE type);
    bool ShowInterstitial(E_INTERSTITIAL_TYPE type);
    void SandFailInterstitial(E_INTERSTITIAL_TYPE type);
    E_INTERSTITIAL_TYPE GetInterstitialType() const { return ads_.intersitialType; }
    void SetIntersitialType(E_INTERSTITIAL_TYPE type) { ads_.intersitialType = type; }
    void ShowBanner(bool show);
    void ShowReward(E_ADS_REWARD_TYPE type);
    void SandSuccInterstitialLog() override;
    void SandBannerLog() override;
    void SandSuccRewardLog(E_ADS_PLACEMENT_TYPE type) override;
    void SandFailRewardLog(E_ADS_PLACEMENT_TYPE type);
    void SandViewRewardLog(E_ADS_PLACEMENT_TYPE type);
    void ReceivedReward() override;

    // Screen forwarding.
    void MainPopupShowHome(bool show);
    void SetMainPopupLayer(E_MAIN_LAYER_TYPE type);
    void ShowMainPopupFeverCondition(bool show);
    void ShowFeverLayer(bool show);
    void ShowSkinButton(bool show);
    void TutorialHide();
    void FeverUseMainPopupSetting();
    void ShowMainPopupLayer(E_LAYER_TYPE type, bool show);
    void ShowMainPopupFeverComplete(bool show);
    void ShowMainPopupFightAni(bool show);
    void MainPopupRefreshCoin();
    void ShowSkinShopPopup();
    void SkinPopupRefreshUI();
    void SkinPopupGetCoinEffect(int coin);
    void InitInGamePopup();

    // Purchases, coins and rewards (GameManagerPurchases.cpp; ReceivedReward is declared with the ads).
    void BuyUpgrade(E_UPGRADE_TYPE type, int upgradePrice);
    void BuySkin(int skinId, int price);
    void AddCoin(int addCoin);
    void StatUpgrade(E_UPGRADE_TYPE type, int addLevel);
    void RewardReceivedSkinPopup();
    void RewardReceivedStageClear();
    // The power drawing: the sketch shown while fever is armed, the sketch traced, the capture and its
    // verdict, the summoned weapon (GameManagerSketch.cpp).
    void CreatePreviewSketch(E_SKETCH_TYPE type);
    void PreviewSketchDestroy();
    void CreateSketch(E_WEAPON_BASE_TYPE weaponType);
    void SetSketch(E_WEAPON_BASE_TYPE weaponType);
    void DrawScreenShot();
    void CompareSketchTex(const engine::Texture* drawTex);
    void SetWeaponSummonSucc() { sketch_.IsWeaponSummon = true; }
    // Tests stage a summoned weapon, or its absence, between cases without a reload.
    void SetWeaponSummon(bool summoned) { sketch_.IsWeaponSummon = summoned; }
    // The player arms or disarms the power drawing; the new state.
    bool ToggleFever() {
        sketch_.IsFeverUse = !sketch_.IsFeverUse;
        return sketch_.IsFeverUse;
    }
    void PlayerWeaponOutline(float width);

    // What others read of the hub, under the game's own names.
    const UserInfo& UserData() const { return userInfo_; }
    bool isCameraMoveUpdate() const { return camera_.isCameraMoveUpdate; }
    float playerEnemyStartDis() const { return camera_.playerEnemyStartDis; }
    const engine::Ref<engine::GameObject>& enemyObject() const { return duel_.enemyObject; }
    const engine::Ref<engine::GameObject>& previewSketch() const { return sketch_.previewSketch; }
    engine::Vec3 cameraStartPos() const { return camera_.cameraStartPos; }
    E_SKETCH_TYPE sketchType() const { return sketch_.sketchType; }
    int DrawResetCount() const { return weapons_.DrawResetCount; }
    bool IsDrawStart() const { return weapons_.IsDrawStart; }
    bool IsSketch() const { return sketch_.IsSketch; }
    bool IsWeaponSummon() const { return sketch_.IsWeaponSummon; }
    bool IsFeverUse() const { return sketch_.IsFeverUse; }
    bool IsHome() const { return screens_.IsHome; }
    bool IsApplicationPause() const { return IsApplicationPause_; }
    const engine::Ref<DrawLine>& drawLine() const { return weapons_.drawLine; }
    const StageData* stageData() const { return duel_.stageData; }
    const engine::Ref<SketchScreenShot>& sketchScreenShot() const { return sketch_.sketchScreenShot; }

    // What happens to the hub from outside.
    void SetStageData(const StageData* stage) { duel_.stageData = stage; }
    void SetEnemyObject(engine::GameObject* object);
    // The player asked to clear the drawing once more.
    void CountDrawReset() { weapons_.DrawResetCount += 1; }
    // A power drawing is on the board: fever input is closed until the scene reloads.
    void BeginSketch() { sketch_.IsSketch = true; }
    // The scene hands the hub the parts it builds around it.
    void AddCamera(engine::Camera* camera) { camera_.cameras.emplace_back(camera); }
    void AttachDrawLine(DrawLine* line);
    void AttachBossBG(engine::GameObject* background);
    void AttachDebugPopup(engine::GameObject* popup);
    void AttachSketchScreenShot(SketchScreenShot* capture);
    void AttachCameraResolution(CameraResolution* resolution);
    // How the manager finds the screens above it; the scene gives it before the manager wakes.
    void AttachScreens(std::shared_ptr<ScreenDirectory> screens);

private:
    // The manager's own state; each topic's state is its part (its header says what it holds). Purchases
    // keep nothing of their own: coins, levels and skins are the profile's.
    UserInfo userInfo_;  // a new, empty profile until Init loads the saved one
    bool IsApplicationPause_ = false;
    DuelPart duel_;
    WeaponsPart weapons_;
    SketchPart sketch_;
    CameraPart camera_;
    AdsPart ads_;
    ScreensPart screens_;

    engine::Coroutine CameraShake(float amount, float time);
    engine::Coroutine SummonEffect(E_SKETCH_EFFECT_TYPE effectType, engine::Vec3 pos);
    engine::Coroutine SummonSound(int soundId);
    engine::Coroutine DelayStageStartEvent();
    void StartDelayStageStartEvent();
    void SetMainPopupFever(int fever);
    engine::Coroutine InitDelayPlayerSetting();
};
