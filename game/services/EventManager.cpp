/*
 * Turns the game's report calls into named events with a fixed list of parameters and sends them
 * to the installed analytics service. Each event method looks up ids and names in the header's
 * tables and hands the list to SandLog, which refreshes the user level, puts "ad_id" in front and
 * passes it on. Init has to run first for the advertising id, the user properties and the enabling
 * of collection to be in place. Without a service the lists are still built, but nothing is sent.
 */
#include "game/services/EventManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/core/GameUtility.h"
#include "game/services/RemoteConfigData.h"

namespace {
// The enum's numeric value is the index, with no range check. Enumerators and tables must
// therefore keep the same order, and a new enumerator needs an entry in each table it is used
// with. For example, value 1 gives 200 in modeId and "bonus" in modeName.
template <class Array, class E>
auto At(const Array& table, E e) {
    return table[static_cast<size_t>(e)];
}
}  // namespace

AnalyticsParameter Param(std::string name, int value) {
    // The variant has no int alternative, and an int could become either int64_t or double, so the
    // cast settles on the integer.
    return {std::move(name), static_cast<int64_t>(value)};
}
AnalyticsParameter Param(std::string name, double value) {
    return {std::move(name), value};
}
// Takes string literals, std::string and the table names alike, and copies the characters so the
// parameter owns its text.
AnalyticsParameter Param(std::string name, std::string_view value) {
    return {std::move(name), std::string(value)};
}

void EventManager::SetService(std::shared_ptr<IAnalyticsService> service) {
    service_ = std::move(service);
}
IAnalyticsService* EventManager::Service() {
    return service_.get();
}

void EventManager::Init() {
    // IsInit is static, so a second instance in the same process also returns here.
    if (IsInit) return;
    engine::DontDestroyOnLoad(&gameObject());
    InitAnalytics();
    IsInit = true;
}

void EventManager::InitAnalytics() {
    auto& platform = engine::Engine::Current().platform();
    // The platform already holds the answer, so the handler is called directly instead of waiting
    // for a callback.
    OnAdvertisingId(platform.advertisingId, platform.advertisingTrackingEnabled, "");
    // Must come before the first event: the file-writing service drops events until collection is
    // enabled, though it stores user properties at any time.
    if (service_) service_->SetAnalyticsCollectionEnabled(true);
    RemoteConfigData::Init();
    InitUserProPertie();
}

void EventManager::InitUserProPertie() {
    SandUserProperties(std::string(versionUserProperiteFirstVersion), GameUtility::FirstGameVerison());
    SandUserProperties(std::string(versionUserProperiteCuid), GameUtility::GetUniqueIdentifier());
}

void EventManager::OnAdvertisingId(const std::string& id, bool trackingEnabled, const std::string& error) {
    engine::Log::Info("ANALYTICS",
                      "advertisingId " + id + " " + (trackingEnabled ? "True" : "False") + " " + error);
    // Without permission to track, neither the user property nor adId is set, so the events carry
    // "ad_id" without a value.
    if (!trackingEnabled) return;
    SandUserProperties("ad_id", id);
    adId = id;
    engine::Log::Info("ANALYTICS", "advertising id set");
}

void EventManager::SandUserLevelProperties() {
    // With no function installed the level is 0. It is sent as text because user properties are
    // strings.
    int stage = userLevel ? userLevel() : 0;
    SandUserProperties("user_level", std::to_string(stage));
}

void EventManager::SandUserProperties(const std::string& name, const std::string& value) {
    if (service_) service_->SetUserProperty(name, value);
}

void EventManager::SandLog(const std::string& name, AnalyticsParameters parameters) {
    // Done before the event is logged, because both services in AnalyticsService.h attach the user
    // properties as they stand at that moment.
    SandUserLevelProperties();
    // Starts with no value, so an unknown id stays distinct from an empty text. "ad_id" is sent
    // either way and keeps first place: a tutorial event goes out as ad_id, tutorial_id,
    // tutorial_name.
    AnalyticsParameter id{"ad_id", {}};
    if (!adId.empty()) id.value = adId;
    parameters.insert(parameters.begin(), std::move(id));
    if (service_) service_->LogEvent(name, parameters);
}

void EventManager::PlayStart(E_MODE_TYPE type, int stage) {
    // The flag is true while a play is open. Further PlayStart calls are ignored until PlayEnd
    // clears it, so one play gives one "play_start" however often this is called.
    if (InitSandPlayEndEvent) return;
    InitSandPlayEndEvent = true;
    SandLog("play_start",
            {Param("mode_id", At(modeId, type)), Param("mode_name", At(modeName, type)),
             Param("submode_id", 0), Param("submode_name", "0"), Param("stage", stage), Param("level", 0)});
}

// Has no guard of its own: each call sends an event, even without a PlayStart before it. "clear"
// is 100 for a win and 0 otherwise.
void EventManager::PlayEnd(E_MODE_TYPE type, int stage, int score, double playTime, bool win) {
    InitSandPlayEndEvent = false;
    SandLog("play_end",
            {Param("mode_id", At(modeId, type)), Param("mode_name", At(modeName, type)),
             Param("submode_id", 0), Param("submode_name", "0"), Param("stage", stage), Param("score", score),
             Param("play_time", playTime), Param("clear", win ? 100 : 0), Param("level", 0)});
}

void EventManager::DrawStart(const std::string& startType, int powerId, int stage, int accSetId,
                             int drawCount) {
    SandLog("draw_start", {Param("start_type", startType), Param("power_id", powerId), Param("stage", stage),
                           Param("acc_set_id", accSetId), Param("draw_count", drawCount)});
}

// The caller supplies the whole list for this event and the two stage events; only "ad_id" is
// added, so the order is the caller's responsibility.
void EventManager::DrawEnd(AnalyticsParameters parameters) {
    SandLog("draw_end", std::move(parameters));
}
void EventManager::StageStart(AnalyticsParameters parameters) {
    SandLog("stage_start", std::move(parameters));
}
void EventManager::StageEnd(AnalyticsParameters parameters) {
    SandLog("stage_end", std::move(parameters));
}

// The add argument only picks the label "in" or "out"; curr_var is a plain sum, so the sign must
// already be in value. With preValue 500 and value -120 it reports 380, while a value of 120 gives
// 620 even when add is false.
void EventManager::Asset(E_ASSET_TYPE assetType, bool add, int value, int preValue,
                         E_ASSET_ACTION_TYPE actionType, int itemIdValue, const std::string& itemNameValue,
                         int stage) {
    SandLog("asset",
            {Param("asset_id", At(AssetId, assetType)), Param("asset_name", At(AssetName, assetType)),
             Param("gubun", add ? "in" : "out"), Param("var", value), Param("pre_var", preValue),
             Param("curr_var", preValue + value), Param("action_id", At(actionID, actionType)),
             Param("action_name", At(actionName, actionType)), Param("item_id", itemIdValue),
             Param("item_name", itemNameValue), Param("stage", stage)});
}

void EventManager::Item(int skinItemId, int skin, E_ASSET_ACTION_TYPE actionType, int stage) {
    // The skin is an index into nine names: 2 gives "boy", while -1 or 9 gives an empty name
    // instead of reading outside the table. The id is sent as received and is not checked against
    // the name.
    std::string_view name =
        skin >= 0 && skin < static_cast<int>(skinItemName.size()) ? skinItemName[skin] : "";
    // The counts are fixed at 0 before and 1 after, so each call reports one newly gained item.
    SandLog("item",
            {Param("item_id", skinItemId), Param("item_name", name), Param("gubun", "in"), Param("var", 1),
             Param("pre_var", 0), Param("curr_var", 1), Param("action_id", At(actionID, actionType)),
             Param("action_name", At(actionName, actionType)), Param("stage", stage)});
}

// Both enums are always looked up, so a caller must pass a valid button type even for an activity
// that has no button.
void EventManager::Activity(E_ACTIVITY_TYPE type, E_CONTENT_BUTTON_ACTION_TYPE buttonType, int subId,
                            const std::string& subName) {
    SandLog("activity",
            {Param("activity_id", At(activityID, type)), Param("activity_name", At(activityName, type)),
             Param("action_id", At(activeActionId, buttonType)),
             Param("action_name", At(activeActionName, buttonType)), Param("sub_id", subId),
             Param("sub_name", subName)});
}

// The placement's id and name come from two tables at the same position: index 2 gives 2001 and
// "rv_collection_coin".
void EventManager::Ads(E_ADS_GUBUN gubun, E_ADS_STATE state, bool networkOn, E_ADS_PLACEMENT_TYPE placement,
                       int stage, int intervalTime) {
    SandLog("ads",
            {Param("gubun", At(adsGubun, gubun)), Param("state", At(adsState, state)),
             Param("network", networkOn ? "on" : "off"), Param("placement_id", At(adsPlacementId, placement)),
             Param("placement_name", At(adsPlacementName, placement)), Param("stage", stage),
             Param("Interval_time", intervalTime)});
}

// The ids start at 1 while the index starts at 0, so the first enum value gives id 1 and
// "draw_start".
void EventManager::Tutorial(E_TUTORIAL_TYPE type) {
    SandLog("tutorial",
            {Param("tutorial_id", At(tutorialId, type)), Param("tutorial_name", At(tutorialName, type))});
}
