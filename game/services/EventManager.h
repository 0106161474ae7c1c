// EventManager: the analytics manager. Created in the start-up scene, it survives every scene load;
// Init runs once per process and starts the analytics service and remote configuration. It holds the
// id and name tables and builds and sends each of the game's events. The values come from the game
// manager's report operations.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/data/AssetEnums.h"
#include "game/services/AnalyticsService.h"
#include "game/services/ReportEnums.h"

class EventManager : public Singleton<EventManager> {
public:
    INKDUEL_COMPONENT(EventManager)

    static inline bool IsInit = false;
    static inline bool InitSandPlayEndEvent = false;
    // The profile's current stage for "user_level"; set by the game manager, 0 without one.
    static inline int (*userLevel)() = nullptr;
    std::string adId;  // empty until the platform delivers it with tracking allowed

    static constexpr std::string_view versionUserProperiteFirstVersion = "frist_version";
    static constexpr std::string_view versionUserProperiteCuid = "cuid";

    static constexpr std::array<int, 1> AssetId{1};
    static constexpr std::array<std::string_view, 1> AssetName{"coin"};
    static constexpr std::array<int, 10> actionID{10001, 10002, 20001, 20002, 20003,
                                                  20004, 20005, 30001, 30002, 30003};
    static constexpr std::array<std::string_view, 10> actionName{
        "play",         "offline_coin", "upgrade_atk",        "upgrade_hp",     "upgrade_atk",
        "upgrade_coin", "buy_skin",     "rv_collection_coin", "rv_result_coin", "rv_result_bonus_coin"};
    static constexpr std::array<int, 1> itemId{0};
    static constexpr std::array<std::string_view, 1> itemName{"0"};
    static constexpr std::array<std::string_view, 3> adsGubun{"is", "rv", "ba"};
    static constexpr std::array<std::string_view, 3> adsState{"view", "imps", "imps_fail"};
    static constexpr std::array<int, 8> adsPlacementId{1001, 1002, 2001, 2002, 2003, 3001, 3002, 3003};
    static constexpr std::array<std::string_view, 8> adsPlacementName{
        "is_game_end", "is_death", "rv_collection_coin", "rv_result_coin", "rv_result_bonus_coin",
        "ba_ingame",   "ba_home",  "ba_result"};
    static constexpr std::array<std::string_view, 9> skinItemName{
        "basic", "pringles", "boy", "starbucks", "worker", "doctor", "suit", "police", "firefighter"};
    static constexpr std::array<int, 4> tutorialId{1, 2, 3, 4};
    static constexpr std::array<std::string_view, 4> tutorialName{"draw_start", "draw_end", "stage_start",
                                                                  "stage_end"};
    static constexpr std::array<int, 2> modeId{100, 200};
    static constexpr std::array<std::string_view, 2> modeName{"main", "bonus"};
    static constexpr std::array<int, 3> activityID{1, 2, 3};
    static constexpr std::array<std::string_view, 3> activityName{"rating_popup", "iap_click",
                                                                  "content_button"};
    static constexpr std::array<int, 3> activeActionId{3001, 3002, 3003};
    static constexpr std::array<std::string_view, 3> activeActionName{"open_collection", "close_collection",
                                                                      "click_skin"};

    // The service the app installs; without one the events go nowhere.
    static void SetService(std::shared_ptr<IAnalyticsService> service);
    static IAnalyticsService* Service();

    void Init();
    void InitAnalytics();
    void InitUserProPertie();
    // The platform's answer to the advertising-identifier request.
    void OnAdvertisingId(const std::string& id, bool trackingEnabled, const std::string& error);
    void SandUserLevelProperties();
    void SandUserProperties(const std::string& name, const std::string& value);
    void SandLog(const std::string& name, AnalyticsParameters parameters);

    // One event each; the parameters after "ad_id", in order.
    void PlayStart(E_MODE_TYPE type, int stage);
    void PlayEnd(E_MODE_TYPE type, int stage, int score, double playTime, bool win);
    void DrawStart(const std::string& startType, int powerId, int stage, int accSetId, int drawCount);
    void DrawEnd(AnalyticsParameters parameters);
    void StageStart(AnalyticsParameters parameters);
    void StageEnd(AnalyticsParameters parameters);
    void Asset(E_ASSET_TYPE assetType, bool add, int value, int preValue, E_ASSET_ACTION_TYPE actionType,
               int itemIdValue, const std::string& itemNameValue, int stage);
    void Item(int skinItemId, int skin, E_ASSET_ACTION_TYPE actionType, int stage);
    void Activity(E_ACTIVITY_TYPE type, E_CONTENT_BUTTON_ACTION_TYPE buttonType, int subId,
                  const std::string& subName);
    void Ads(E_ADS_GUBUN gubun, E_ADS_STATE state, bool networkOn, E_ADS_PLACEMENT_TYPE placement, int stage,
             int intervalTime);
    void Tutorial(E_TUTORIAL_TYPE type);

private:
    static inline std::shared_ptr<IAnalyticsService> service_;
};

// Builds parameter lists tersely: Param("stage", 3), Param("mode_name", "main"), Param("play_time", 2.0).
AnalyticsParameter Param(std::string name, int value);
AnalyticsParameter Param(std::string name, double value);
AnalyticsParameter Param(std::string name, std::string_view value);
