// The stat formulas of UserInfo: float arithmetic as the game balances it, truncated toward zero.
#include "game/core/Const.h"
#include "game/data/DataManager.h"
#include "game/data/UserInfo.h"

// Turns a weapon type, a link count and the profile's levels and equipped skin into attack, HP,
// ink and speed numbers. The static lookups pick a constant by case and fall back to a default for
// other values, so a link count of 0 or 4 gives 1. Attack and HP start from the table value for a
// level, multiply it by their factors and cut to int last. Nothing here writes the profile, so a
// changed level or skin shows at the next call.
float UserInfo::GetPropFactor(int linkCount) {
    switch (linkCount) {
        case 1:
            return Const::ONE_PROP_FACTOR;
        case 2:
            return Const::TWO_PROP_FACTOR;
        case 3:
            return Const::THREE_PROP_FACTOR;
        default:
            return 1.0f;
    }
}

float UserInfo::GetWeaponFector(E_WEAPON_BASE_TYPE type) {
    switch (type) {
        case E_WEAPON_BASE_TYPE::HAMMER:
            return Const::HAMMER_WEAPON_FACTOR;
        case E_WEAPON_BASE_TYPE::SWORD:
            return Const::SWORD_WEAPON_FACTOR;
        case E_WEAPON_BASE_TYPE::SPEAR:
            return Const::SPEAR_WEAPON_FACTOR;
        default:
            return 1.0f;
    }
}

float UserInfo::GetPlayerAttackSpeed(E_WEAPON_BASE_TYPE) {
    return 1.0f;
}

float UserInfo::GetAttackSpeed(E_WEAPON_BASE_TYPE type) {
    switch (type) {
        case E_WEAPON_BASE_TYPE::HAMMER:
            return Const::HAMMER_WEAPON_SPEED;
        case E_WEAPON_BASE_TYPE::SWORD:
            return Const::SWORD_WEAPON_SPEED;
        case E_WEAPON_BASE_TYPE::SPEAR:
            return Const::SPEAR_WEAPON_SPEED;
        default:
            return Const::PLAYER_DEFULT_WEAPON_SPEED;
    }
}

float UserInfo::GetMoveSpeed(E_WEAPON_BASE_TYPE type) {
    switch (type) {
        case E_WEAPON_BASE_TYPE::HAMMER:
            return Const::HAMMER_MOVE_SPEED;
        case E_WEAPON_BASE_TYPE::SWORD:
            return Const::SWORD_MOVE_SPEED;
        case E_WEAPON_BASE_TYPE::SPEAR:
            return Const::SPEAR_MOVE_SPEED;
        default:
            return Const::PLAYER_DEFULT_MOVE_SPEED;
    }
}

float UserInfo::GetAttackDelaySpeed(E_WEAPON_BASE_TYPE type) {
    switch (type) {
        case E_WEAPON_BASE_TYPE::HAMMER:
            return Const::HAMMER_AFTER_DELAY;
        case E_WEAPON_BASE_TYPE::SWORD:
            return Const::SWORD_AFTER_DELAY;
        case E_WEAPON_BASE_TYPE::SPEAR:
            return Const::SPEAR_AFTER_DELAY;
        default:
            return Const::PLAYER_DEFAULT_AFTER_DELAY;
    }
}

float UserInfo::GetSkinValue(E_SKIN_STAT_TYPE statType) const {
    const SkinData* skin = DataManager::Instance()->GetSkinData(userData_.equipSkin);
    if (!skin) return 1.0f;  // a skin missing from the table changes no stat
    // The first slot wins: when both slots carry the same stat, the second value is neither added
    // nor multiplied in.
    if (skin->statType1 == statType) return skin->statValue1;
    if (skin->statType2 == statType) return skin->statValue2;
    return 1.0f;
}

int UserInfo::Attack(int linkCount, E_WEAPON_BASE_TYPE type) const {
    int value = DataManager::Instance()->GetAttackValue(userData_.attackLevel);
    // The ink level adds to the base before any factor, so raising it strengthens attack as well
    // as ink.
    float base = static_cast<float>(value + userData_.inkLevel * Const::INK_ATTACK_SCALE);
    // The callback is tested first because calling an empty std::function throws.
    bool summoned = isWeaponSummon && isWeaponSummon();
    // A summoned weapon's factor replaces the link factor, so linkCount has no effect then.
    float multiplier = summoned ? Const::SUMMON_WEAPON_ATTACK_FACTOR : GetPropFactor(linkCount);
    float scaled = multiplier * base;
    // Truncation comes after all factors: a product of 10.9 gives 10, and cutting earlier would
    // lose more.
    return static_cast<int>(GetWeaponFector(type) * scaled);
}

int UserInfo::HP() const {
    float hp = static_cast<float>(DataManager::Instance()->GetHP(userData_.hpLevel));
    // The summon scale and the skin factor multiply together, unlike in Attack, which applies no
    // skin value.
    if (isWeaponSummon && isWeaponSummon()) hp = hp * Const::POWER_DRAW_HP_SCALE;
    return static_cast<int>(GetSkinValue(E_SKIN_STAT_TYPE::HP) * hp);
}

// No skin or summon factor applies here.
float UserInfo::Ink() const {
    return static_cast<float>(DataManager::Instance()->GetInkAmount(userData_.inkLevel));
}
