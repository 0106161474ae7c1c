// GameManager: the hub of the game scene. It owns the scene's profile object, the stage state and the
// drawing flags, runs the stage's start-up in a fixed order, starts drawing and battle, and forwards to
// the screens (doing nothing while a screen is missing). Every way out of a stage reloads the scene.
// Statics survive the reload; everything else starts again from the profile.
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
#include "game/hub/HubEnums.h"
#include "game/objects/ObjectEnums.h"
#include "game/objects/SoundEnums.h"
#include "game/services/AdsReports.h"
#include "game/services/ReportEnums.h"
#include "game/ui/ScreenEnums.h"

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
    E_GAME_STATE GetGameState() const { return gameState; }
    // The stage being played is a bonus stage (no fever, paid per hit and linked prop).
    bool IsBonusStage() const;
    void SetGameState(E_GAME_STATE state) { gameState = state; }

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
    engine::GameObject* GetPlayerObject() const { return playerObject.Get(); }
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
    E_INTERSTITIAL_TYPE GetInterstitialType() const { return intersitialType; }
    void SetIntersitialType(E_INTERSTITIAL_TYPE type) { intersitialType = type; }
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
    void SetWeaponSummonSucc() { IsWeaponSummon_ = true; }
    // Tests stage a summoned weapon, or its absence, between cases without a reload.
    void SetWeaponSummon(bool summoned) { IsWeaponSummon_ = summoned; }
    // The player arms or disarms the power drawing; the new state.
    bool ToggleFever() {
        IsFeverUse_ = !IsFeverUse_;
        return IsFeverUse_;
    }
    void PlayerWeaponOutline(float width);

    // What others read of the hub, under the game's own names.
    const UserInfo& UserData() const { return userInfo_; }
    bool isCameraMoveUpdate() const { return isCameraMoveUpdate_; }
    float playerEnemyStartDis() const { return playerEnemyStartDis_; }
    const engine::Ref<engine::GameObject>& enemyObject() const { return enemyObject_; }
    const engine::Ref<engine::GameObject>& previewSketch() const { return previewSketch_; }
    engine::Vec3 cameraStartPos() const { return cameraStartPos_; }
    E_SKETCH_TYPE sketchType() const { return sketchType_; }
    int DrawResetCount() const { return DrawResetCount_; }
    bool IsDrawStart() const { return IsDrawStart_; }
    bool IsSketch() const { return IsSketch_; }
    bool IsWeaponSummon() const { return IsWeaponSummon_; }
    bool IsFeverUse() const { return IsFeverUse_; }
    bool IsHome() const { return IsHome_; }
    bool IsApplicationPause() const { return IsApplicationPause_; }
    const engine::Ref<DrawLine>& drawLine() const { return drawLine_; }
    const StageData* stageData() const { return stageData_; }
    const engine::Ref<SketchScreenShot>& sketchScreenShot() const { return sketchScreenShot_; }

    // What happens to the hub from outside.
    void SetStageData(const StageData* stage) { stageData_ = stage; }
    void SetEnemyObject(engine::GameObject* object);
    // The player asked to clear the drawing once more.
    void CountDrawReset() { DrawResetCount_ += 1; }
    // A power drawing is on the board: fever input is closed until the scene reloads.
    void BeginSketch() { IsSketch_ = true; }
    // The scene hands the hub the parts it builds around it.
    void AddCamera(engine::Camera* camera) { cameras.emplace_back(camera); }
    void AttachDrawLine(DrawLine* line);
    void AttachBossBG(engine::GameObject* background);
    void AttachDebugPopup(engine::GameObject* popup);
    void AttachSketchScreenShot(SketchScreenShot* capture);
    void AttachCameraResolution(CameraResolution* resolution);

private:
    // Members, in the order the game declares them.
    UserInfo userInfo_;  // a new, empty profile until Init loads the saved one
    bool isCameraMoveUpdate_ = false;
    float playerEnemyStartDis_ = 0;
    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<engine::GameObject> enemyObject_;
    engine::Ref<engine::GameObject> previewSketch_;
    engine::Ref<Player> player;
    engine::Ref<Enemy> enemy;
    engine::Vec3 cameraStartPos_{};
    engine::Vec3 cameraShakeStartPos{};
    E_GAME_STATE gameState = E_GAME_STATE::PAUSE;
    E_SKETCH_TYPE sketchType_ = static_cast<E_SKETCH_TYPE>(0);
    E_INTERSTITIAL_TYPE intersitialType = static_cast<E_INTERSTITIAL_TYPE>(0);
    int DrawResetCount_ = 0;
    bool IsDrawStart_ = false;
    bool IsSketch_ = false;
    bool IsWeaponSummon_ = false;
    bool IsFeverUse_ = false;
    bool IsHome_ = false;
    bool IsApplicationPause_ = false;
    engine::Ref<engine::GameObject> debugPopup_;
    engine::Ref<engine::GameObject> bossBG_;
    std::vector<engine::Ref<engine::Camera>> cameras;
    engine::Ref<DrawLine> drawLine_;
    const StageData* stageData_ = nullptr;
    engine::Ref<SketchScreenShot> sketchScreenShot_;
    engine::Ref<CameraResolution> cameraResolution_;

    engine::Coroutine CameraShake(float amount, float time);
    engine::Coroutine SummonEffect(E_SKETCH_EFFECT_TYPE effectType, engine::Vec3 pos);
    engine::Coroutine SummonSound(int soundId);
    engine::Coroutine DelayStageStartEvent();
    void StartDelayStageStartEvent();
    void SetMainPopupFever(int fever);
    engine::Coroutine InitDelayPlayerSetting();
};
