// Records of the game tables, one per row. Plain data filled once by DataManager's loaders and then only
// read; DataManager owns them and hands them out by const pointer.
#pragma once
#include <cstdint>
#include <string>

#include "game/data/TableEnums.h"

struct StageData {
    int no = 0;            // "stageNo", key
    int id = 0;            // "stageId", second key
    int areaMaxStage = 0;  // stage count of this stage's area
    E_SKY_TYPE skyType = E_SKY_TYPE::PURPLE;
    E_ENVIRONMENT_TYPE environment = E_ENVIRONMENT_TYPE::BACKGROUND1;
    int propFirstId = 0;                                                  // accessory set of the first try
    E_WEAPON_BASE_TYPE weaponBaseFirstType = E_WEAPON_BASE_TYPE::HAMMER;  // carried, not read
    E_WEAPON_BASE_TYPE enemyWeaponBaseType = E_WEAPON_BASE_TYPE::HAMMER;
    int enemyWeaponId = 0;
    E_ENEMY_TYPE enemyId = E_ENEMY_TYPE::A01;
    E_ENEMY_ACTION_TYPE enemyAIType = E_ENEMY_ACTION_TYPE::MIRROR;
    int enemyAttack = 0;
    int enemyHp = 0;
    float enemyMoveSpeed = 0;
    float enemyAttackSpeed = 0;
    float enemyAttackAfterDelay = 0;
    E_STAGE_TYPE stageType = E_STAGE_TYPE::NORMAL;
    int clearCoin = 0;
    int rewardSketchId = 0;     // sketch weapon id, 999 = none
    float addSketchReward = 0;  // reward bar after a win, 1 completes it
};

// One level of one upgrade kind: the value at this level and the price of the next one.
struct UpgradeData {
    int level = 0;
    int price = 0;  // 0: last level
    int value = 0;
    int limit = 0;  // offline coin only: cap on one payout
};

struct SkinData {
    int id = 0;            // "index", the E_PLAYER_TYPE value
    int itemId = 0;        // analytics id
    int tabId = 0;         // carried, not read
    int method = 0;        // carried, not read
    int relatedValue = 0;  // weight in the shop's random pick
    E_SKIN_STAT_TYPE statType1 = E_SKIN_STAT_TYPE::BASIC;
    float statValue1 = 0;
    E_SKIN_STAT_TYPE statType2 = E_SKIN_STAT_TYPE::BASIC;
    float statValue2 = 0;
    std::string dsc;
};

// Price of the next skin purchase after tryCount purchases.
struct SkinObtainData {
    int id = 0;
    int tabId = 0;  // carried, not read
    int tryCount = 0;
    int price = 0;
    int adsCoin = 0;  // coins of the shop's rewarded video
};

struct SummonWeaponData {
    int id = 0;          // second key; what rewardSketchId names
    int sketchType = 0;  // E_SKETCH_TYPE value, key
    E_WEAPON_BASE_TYPE baseType = E_WEAPON_BASE_TYPE::HAMMER;
    std::string name;
    E_SKETCH_EFFECT_TYPE effectType = E_SKETCH_EFFECT_TYPE::CAR;
    int soundId = 0;
};

struct AccessoryData {
    int propId = 0;  // "accSetPropId", key
    int index = 0;   // prop arrangement, second key
    E_WEAPON_BASE_TYPE baseWeaponType = E_WEAPON_BASE_TYPE::HAMMER;
    int minAppearingStage = 0;
};

struct EnemyWeaponData {
    int id = 0;
    std::string name;
};
