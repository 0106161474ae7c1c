// The game manager's reports: each gathers the values of one analytics event from the profile, the stage,
// the drawing and the fighters, and hands them to the analytics manager.
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/EnumNames.h"
#include "game/data/DataManager.h"
#include "game/data/Timer.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/objects/WeaponParts.h"
#include "game/services/EventManager.h"

namespace {

// Turns the game's current state into analytics events. The small helpers supply values that
// several reports share; PowerId and AccSetId complement each other, so a power drawing fills the
// first and an ordinary one the second. The order of the reports matters because they also run the
// clocks: DrawStartEvent starts the draw clock and, through PlayStartEvent, the stage clock, which
// DrawEndEvent and PlayEndEvent later read. The draw and stage reports also pass their tutorial
// milestone to TutorialEvent, which lets it through once.
constexpr int kNotApplicable = static_cast<int>(E_SKETCH_TYPE::NONE);  // 999

EventManager* Events() {
    return EventManager::Instance();
}

// A skin without a record is reported as item 0.
int SkinItemId(int skin) {
    const SkinData* data = DataManager::Instance()->GetSkinData(skin);
    return data ? data->itemId : 0;
}

std::string SkinItemName(int skin) {
    // Both ends are tested before the table is read, so -1 or an index past the end gives an empty
    // name.
    return skin >= 0 && skin < static_cast<int>(EventManager::skinItemName.size())
               ? std::string(EventManager::skinItemName[static_cast<size_t>(skin)])
               : std::string();
}

// "power_id": the sketch's weapon id for a power drawing, 999 for an ordinary one.
int PowerId(const GameManager& gm) {
    return gm.IsSketch() ? DataManager::Instance()->GetSummonWeaponId(gm.sketchType()) : kNotApplicable;
}

// "acc_set_id": the accessory set drawn on, 999 for a power drawing.
int AccSetId(const GameManager& gm) {
    // An ordinary drawing without a drawLine gives 0, which stays distinct from the 999 of a power
    // drawing.
    return gm.IsSketch() ? kNotApplicable : (gm.drawLine() ? gm.drawLine()->GetAccID() : 0);
}

E_MODE_TYPE PlayMode(const GameManager& gm) {
    return gm.IsBonusStage() ? E_MODE_TYPE::BONUS : E_MODE_TYPE::MAIN;
}

}  // namespace

void GameManager::TutorialEvent(E_TUTORIAL_TYPE type) {
    // The milestone's key in the settings store is its member name; a value with no member has none.
    const char* key = ToString(type);
    if (!*key) return;
    auto& settings = engine::Settings();
    // The stored key is the memory of what was sent. Callers can therefore report a milestone at
    // every draw or stage, and repeats stop here for as long as the settings keep the key.
    if (settings.HasKey(key)) return;
    // Marked before sending, so a second call for the same milestone finds the key already there.
    settings.SetInt(key, 1);
    Events()->Tutorial(type);
}

void GameManager::DrawStartEvent() {
    TutorialEvent(E_TUTORIAL_TYPE::DRAW_START);
    Timer::Instance()->DrawStart();
    int powerId = PowerId(*this);
    int accSetId = AccSetId(*this);
    Events()->DrawStart(sketch_.IsSketch ? "power" : "normal", powerId, userInfo_.CurrentStage(), accSetId,
                        userInfo_.StackDrawCount());
    // The play starts with the drawing and not with the battle, so the stage time that
    // PlayEndEvent reports includes the time spent drawing.
    PlayStartEvent(PlayMode(*this));
}

void GameManager::PlayStartEvent(E_MODE_TYPE type) {
    // The stage clock starts whether or not the event is sent.
    Timer::Instance()->StageStart();
    Events()->PlayStart(type, userInfo_.CurrentStage());
}

void GameManager::DrawEndEvent(E_DRAW_END_TYPE endType) {
    TutorialEvent(E_TUTORIAL_TYPE::DRAW_END);
    int powerId = PowerId(*this);
    int accSetId = AccSetId(*this);
    // Stays empty without a drawLine, which makes the four acc values below 0.
    std::vector<int> props;
    if (weapons_.drawLine)
        for (WeaponProp* prop : weapons_.drawLine->GetPropIndex()) props.push_back(prop->GetPropIndex());
    // Slots without a prop report 0: props 5 and 8 give 5, 8, 0, 0. With more than four props all
    // four slots are 0, because the list no longer fits and is not cut short.
    auto acc = [&](size_t i) { return props.size() <= 4 && i < props.size() ? props[i] : 0; };
    // An end type other than FIGHT or BACK is sent with an empty name.
    const char* endName = endType == E_DRAW_END_TYPE::FIGHT  ? "fight"
                          : endType == E_DRAW_END_TYPE::BACK ? "back"
                                                             : "";
    // Yes-or-no values are sent as 1 or 0, and the link values fall back to 0 when there is no
    // drawLine.
    Events()->DrawEnd(
        {Param("end_type", endName), Param("power_id", powerId), Param("reset", weapons_.DrawResetCount),
         Param("acc_1", acc(0)), Param("acc_2", acc(1)), Param("acc_3", acc(2)), Param("acc_4", acc(3)),
         Param("draw_time", Timer::Instance()->GetDrawTime()), Param("stage", userInfo_.CurrentStage()),
         Param("acc_set_id", accSetId),
         Param("acc_link_no", weapons_.drawLine ? weapons_.drawLine->GetlinkPropCount() : 0),
         Param("is_base_linked", weapons_.drawLine && weapons_.drawLine->IsWeaponBaseLink() ? 1 : 0),
         Param("is_power_success", sketch_.IsWeaponSummon ? 1 : 0),
         Param("draw_count", userInfo_.StackDrawCount())});
}

void GameManager::StageStartEvent() {
    TutorialEvent(E_TUTORIAL_TYPE::STAGE_START);
    // The fighters' numbers are read at the moment of the report, so both should be set up before
    // this call; a missing fighter is reported with zeros.
    Player* p = GetPlayer();
    Enemy* e = GetEnemy();
    int powerId = PowerId(*this);
    int accSetId = AccSetId(*this);
    // The count of linked props feeds GetPropFactor below, so player_acc_coeff comes from the
    // drawing and not from the player.
    int linked = weapons_.drawLine ? weapons_.drawLine->GetlinkPropCount() : 0;
    Events()->StageStart(
        {Param("power_id", powerId), Param("up_atk", userInfo_.GetUpgradeLevel(E_UPGRADE_TYPE::ATTACK)),
         Param("up_hp", userInfo_.GetUpgradeLevel(E_UPGRADE_TYPE::HP)),
         Param("up_ink", userInfo_.GetUpgradeLevel(E_UPGRADE_TYPE::INK)),
         Param("up_coin", userInfo_.GetUpgradeLevel(E_UPGRADE_TYPE::OFF_COIN)),
         Param("stage", userInfo_.CurrentStage()),
         Param("enemy_weapon_type", duel_.stageData ? duel_.stageData->enemyWeaponId : 0),
         Param("enemy_real_attack_value", e ? e->data.attack : 0), Param("acc_set_id", accSetId),
         Param("player_weapon_type", p ? static_cast<int>(p->weaponType) : 0),
         Param("player_acc_coeff", static_cast<double>(UserInfo::GetPropFactor(linked))),
         Param("player_real_attack_value", p ? p->data.attack : 0),
         Param("player_real_hp_value", p ? p->data.maxHp : 0),
         Param("stage_count", userInfo_.StackBattleCount()),
         Param("skin_id", SkinItemId(static_cast<int>(userInfo_.GetEquipSkin())))});
}

// Reports the end of the battle and then, through PlayEndEvent, the end of the play. The attack,
// counter and pinch values come from the live fighters, so the call belongs before they are
// destroyed or replaced; without them the event still goes out, with zeros.
void GameManager::StageEndEvent(E_STAGE_END_TYPE type) {
    TutorialEvent(E_TUTORIAL_TYPE::STAGE_END);
    Player* p = GetPlayer();
    Enemy* e = GetEnemy();
    int powerId = PowerId(*this);
    int accSetId = AccSetId(*this);
    int linked = weapons_.drawLine ? weapons_.drawLine->GetlinkPropCount() : 0;
    const char* endName = type == E_STAGE_END_TYPE::WIN    ? "clear"
                          : type == E_STAGE_END_TYPE::FAIL ? "fail"
                          : type == E_STAGE_END_TYPE::BACK ? "back"
                                                           : "";
    // Leaving the stage is not perfect even at full health, so BACK is ruled out before IsPerfect
    // is asked.
    bool perfect = type != E_STAGE_END_TYPE::BACK && IsPerfect();
    Events()->StageEnd({Param("end_type", endName),
                        Param("power_id", powerId),
                        Param("up_atk", userInfo_.GetUpgradeLevel(E_UPGRADE_TYPE::ATTACK)),
                        Param("up_hp", userInfo_.GetUpgradeLevel(E_UPGRADE_TYPE::HP)),
                        Param("up_ink", userInfo_.GetUpgradeLevel(E_UPGRADE_TYPE::INK)),
                        Param("up_coin", userInfo_.GetUpgradeLevel(E_UPGRADE_TYPE::OFF_COIN)),
                        Param("stage_time", Timer::Instance()->GetBattleTime()),
                        Param("stage", userInfo_.CurrentStage()),
                        Param("enemy_weapon_type", duel_.stageData ? duel_.stageData->enemyWeaponId : 0),
                        Param("enemy_real_attack_value", e ? e->data.attack : 0),
                        Param("acc_set_id", accSetId),
                        Param("player_weapon_type", p ? static_cast<int>(p->weaponType) : 0),
                        Param("player_acc_coeff", static_cast<double>(UserInfo::GetPropFactor(linked))),
                        Param("player_real_attack_value", p ? p->data.attack : 0),
                        Param("player_real_hp_value", p ? p->data.maxHp : 0),
                        Param("player_attack_count", p ? p->attackCount : 0),
                        Param("enemy_attack_count", e ? e->attackCount : 0),
                        Param("is_power_success", sketch_.IsWeaponSummon ? 1 : 0),
                        Param("stage_count", userInfo_.StackBattleCount()),
                        Param("is_perfect", perfect ? 1 : 0),
                        Param("counter_hit_count", p ? p->counterAttackCount : 0),
                        Param("is_pinch_state", p && p->IsPinch ? 1 : 0),
                        Param("skin_id", SkinItemId(static_cast<int>(userInfo_.GetEquipSkin())))});
    // Only WIN counts as won; FAIL and BACK both end the play as not won.
    PlayEndEvent(PlayMode(*this), type == E_STAGE_END_TYPE::WIN);
}

void GameManager::PlayEndEvent(E_MODE_TYPE type, bool win) {
    Player* p = GetPlayer();
    // This time runs on the stage clock started by PlayStartEvent, while stage_time in
    // StageEndEvent comes from GetBattleTime.
    Events()->PlayEnd(type, userInfo_.CurrentStage(), p ? p->attackCount : 0,
                      static_cast<double>(Timer::Instance()->GetStageTime()), win);
}

// The purchases call this before they change the balance, so that preValue is the amount held
// before. A price of 300 paid from 1000 coins arrives with add false, value -300 and preValue
// 1000.
void GameManager::AssetEvent(E_ASSET_TYPE assetType, bool add, int value, int preValue,
                             E_ASSET_ACTION_TYPE actionType, E_ITEM_TYPE itemType, int skinId) {
    bool skin = itemType == E_ITEM_TYPE::SKIN;
    // skinId counts for a SKIN item alone. Any other item type takes the first entry of the id and
    // name tables, so those callers can pass 0.
    int id = skin ? SkinItemId(skinId) : EventManager::itemId[0];
    std::string name = skin ? SkinItemName(skinId) : std::string(EventManager::itemName[0]);
    Events()->Asset(assetType, add, value, preValue, actionType, id, name, userInfo_.CurrentStage());
}

void GameManager::ItemEvent(int Id, E_ASSET_ACTION_TYPE actionType) {
    // Sends both the item id from the skin's record and the skin index itself; without a record
    // the first is 0 and the index still tells which skin was meant.
    Events()->Item(SkinItemId(Id), Id, actionType, userInfo_.CurrentStage());
}

void GameManager::ActivityEvent(E_ACTIVITY_TYPE type, E_CONTENT_BUTTON_ACTION_TYPE buttonType, int skinId) {
    bool click = buttonType == E_CONTENT_BUTTON_ACTION_TYPE::CLICK;
    // Only a click names a skin. Other button actions send id 0 and the text "0", whatever skinId
    // holds.
    Events()->Activity(type, buttonType, click ? SkinItemId(skinId) : 0, click ? SkinItemName(skinId) : "0");
}

void GameManager::AdsEvent(E_ADS_GUBUN gununType, E_ADS_STATE stateType, E_ADS_PLACEMENT_TYPE placementType,
                           int intervalTime) {
    // The network is tested at the time of the report, and the stage is added here too, so the ad
    // methods pass neither.
    bool online = engine::Engine::Current().platform().NetworkReachable();
    Events()->Ads(gununType, stateType, online, placementType, userInfo_.CurrentStage(), intervalTime);
}
