// Guards the numbers that save files, CSV tables and template arrays depend on, and the names the state
// dump writes. A failure here means old data would be read wrongly: fix the code, not the expectation.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/combat/CombatEnums.h"
#include "game/core/Const.h"
#include "game/core/EnumNames.h"
#include "game/core/NestedEnums.h"
#include "game/data/AssetEnums.h"
#include "game/data/TableEnums.h"
#include "game/hub/HubEnums.h"
#include "game/objects/ObjectEnums.h"
#include "game/services/ReportEnums.h"

namespace {

struct ValueCase {
    const char* what;
    int32_t actual;
    int32_t expected;
};

TEST(EnumsTest, StoredValues) {
    const ValueCase cases[] = {
        // Array lengths of templates and shops.
        {"E_PLAYER_TYPE::MAX", ToInt(E_PLAYER_TYPE::MAX), 9},
        {"E_ENEMY_TYPE::MAX", ToInt(E_ENEMY_TYPE::MAX), 7},
        {"E_UPGRADE_TYPE::MAX", ToInt(E_UPGRADE_TYPE::MAX), 4},
        {"E_WEAPON_BASE_TYPE::MAX", ToInt(E_WEAPON_BASE_TYPE::MAX), 3},
        {"E_ENVIRONMENT_TYPE::MAX", ToInt(E_ENVIRONMENT_TYPE::MAX), 7},
        {"E_SKETCH_TYPE::MAX", ToInt(E_SKETCH_TYPE::MAX), 17},
        {"E_SKETCH_EFFECT_TYPE::MAX", ToInt(E_SKETCH_EFFECT_TYPE::MAX), 12},
        {"E_ANIMATION_TYPE::MAX", ToInt(E_ANIMATION_TYPE::MAX), 6},
        // "No sketch" is 999 in tables and analytics, not MAX.
        {"E_SKETCH_TYPE::NONE", ToInt(E_SKETCH_TYPE::NONE), 999},
        {"Const::MAX_REWARD_INDEX", Const::MAX_REWARD_INDEX, ToInt(E_SKETCH_TYPE::NONE)},
        // Ink sits before HP among upgrades, after it among effects and asset actions.
        {"E_UPGRADE_TYPE::INK", ToInt(E_UPGRADE_TYPE::INK), 1},
        {"E_UPGRADE_TYPE::HP", ToInt(E_UPGRADE_TYPE::HP), 2},
        {"E_EFFECT_TYPE::UPGRADE_HP", ToInt(E_EFFECT_TYPE::UPGRADE_HP), 2},
        {"E_ASSET_ACTION_TYPE::INK_UP", ToInt(E_ASSET_ACTION_TYPE::INK_UP), 4},
        // Table columns.
        {"E_STAGE_TYPE::BOUNS", ToInt(E_STAGE_TYPE::BOUNS), 2},
        {"E_ENEMY_ACTION_TYPE::LIMIT_BACK", ToInt(E_ENEMY_ACTION_TYPE::LIMIT_BACK), 9},
        {"E_MODE_TYPE::BONUS", ToInt(E_MODE_TYPE::BONUS), 1},
        {"E_STAGE_PROGRESS_TYPE::MAX", ToInt(PopupInGame_Enums::E_STAGE_PROGRESS_TYPE::MAX), 4},
        // Integer tuning constants.
        {"Const::MAX_FEVER", Const::MAX_FEVER, 3},
        {"Const::STAGE_LOOP", Const::STAGE_LOOP, 11},
        {"Const::PROP_LIGHTING_STAGE1", Const::PROP_LIGHTING_STAGE1, 15},
        {"Const::PROP_FIRE_STAGE2", Const::PROP_FIRE_STAGE2, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(EnumsTest, FloatConstants) {
    struct FloatCase {
        const char* what;
        float actual;
        float expected;
    };
    const FloatCase cases[] = {
        {"SCREEN_WIDTH", Const::SCREEN_WIDTH, 720.0f},
        {"SCREEN_HEIGHT", Const::SCREEN_HEIGHT, 1280.0f},
        {"BONUS_TIME", Const::BONUS_TIME, 30.0f},
        {"SWORD_WEAPON_FACTOR", Const::SWORD_WEAPON_FACTOR, 0.85f},
        {"PINCH_ATTACK_AFTER_DELAY_FACTOR", Const::PINCH_ATTACK_AFTER_DELAY_FACTOR, 2.0f / 3.0f},
        {"ENEMY_MOVE_FORWARD_LIMIT", Const::ENEMY_MOVE_FORWARD_LIMIT, -14.0f},
        {"PLAYER_DEFULT_MOVE_SPEED", Const::PLAYER_DEFULT_MOVE_SPEED, 0.1f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
}

TEST(EnumsTest, DefaultSaveKey) {
    // Existing save files were written with this key; only configuration may replace it.
    EXPECT_EQ(Const::privateKey, "q7w3e9r2t8y4u6i0o5p1a7s3d9f2g8h4j6k0l5z");
}

TEST(EnumsTest, NamesMatchDeclarations) {
    struct NameCase {
        const char* actual;
        const char* expected;
    };
    const NameCase cases[] = {
        {ToString(E_GAME_STATE::DRAW), "DRAW"},
        {ToString(E_GAME_STATE::BATTLE), "BATTLE"},
        {ToString(E_STAGE_TYPE::BOUNS), "BOUNS"},
        {ToString(E_ANIMATION_TYPE::MOVE_FOWARD), "MOVE_FOWARD"},
        {ToString(E_MOVE_TYPE::FOWARD), "FOWARD"},
        {ToString(E_ACTION_TYPE::DISTANCE_CHACK), "DISTANCE_CHACK"},
        {ToString(E_ENEMY_ACTION_TYPE::FIGHTNFLIGHT), "FIGHTNFLIGHT"},
        {ToString(E_CONTENT_BUTTON_ACTION_TYPE::OEPN), "OEPN"},
        {ToString(E_CHARCTER_TYPE::ENEMY), "ENEMY"},
        {ToString(E_SKETCH_TYPE::FROG), "FROG"},
        {ToString(E_SKETCH_TYPE::NONE), "NONE"},
        {ToString(E_TABLE_STAGE_TYPE::B), "B"},
        {ToString(EnemyActionB_Enums::E_B_ACTION_TYPE::BACK2), "BACK2"},
        {ToString(EnemyActionHold2_Enums::E_MOVE_DIR_TYPE::FOWARD), "FOWARD"},
        // A number with no member has no name.
        {ToString(static_cast<E_SKETCH_TYPE>(500)), ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.actual, c.expected);
}

}  // namespace
