#pragma once

// Tuning constants. They are compiled into their users, so changing one changes only those users.
// Floats are written as the value the 32-bit float holds.

#include <cstdint>
#include <string_view>

struct Const {
    // Reference screen in pixels; the UI canvas and pixel conversions are built on it.
    static constexpr float SCREEN_WIDTH = 720.0f;
    static constexpr float SCREEN_HEIGHT = 1280.0f;

    // Default save-file cipher key. The running key comes from configuration (INKDUEL_SAVE_KEY env var or
    // save_key in config.json); this default keeps existing save files readable.
    static constexpr std::string_view privateKey = "q7w3e9r2t8y4u6i0o5p1a7s3d9f2g8h4j6k0l5z";

    static constexpr float POWER_DRAW_HP_SCALE = 1.2f;  // player HP while a summoned weapon is held
    static constexpr int32_t INK_ATTACK_SCALE = 2;      // attack per ink-upgrade level
    static constexpr int32_t MAX_FEVER = 3;             // fever count that unlocks the power drawing

    // Sketch comparison thresholds for a power drawing.
    static constexpr float WEAPON_SUMMON_MATCHING_PERCENT = 40.0f;
    static constexpr float WEAPON_SUMMON_WHOLE_PERCENT = 5.0f;

    // Fall speed (world units/s) of drawn parts not attached to the base when the battle starts.
    static constexpr float DROP_SPEED = 7.0f;

    // Per-weapon factors. The DEFULT/DEFAULT ones cover a weapon kind outside the three bases.
    static constexpr float HAMMER_WEAPON_FACTOR = 1.0f;
    static constexpr float SWORD_WEAPON_FACTOR = 0.85f;
    static constexpr float SPEAR_WEAPON_FACTOR = 1.1f;

    static constexpr float PLAYER_DEFULT_WEAPON_SPEED = 1.0f;
    static constexpr float HAMMER_WEAPON_SPEED = 1.0f;
    static constexpr float SWORD_WEAPON_SPEED = 1.0f;
    static constexpr float SPEAR_WEAPON_SPEED = 1.0f;

    static constexpr float PLAYER_DEFULT_MOVE_SPEED = 0.1f;
    static constexpr float HAMMER_MOVE_SPEED = 1.0f;
    static constexpr float SWORD_MOVE_SPEED = 1.1f;
    static constexpr float SPEAR_MOVE_SPEED = 1.0f;

    static constexpr float PLAYER_DEFAULT_AFTER_DELAY = 0.4f;
    static constexpr float HAMMER_AFTER_DELAY = 1.0f;
    static constexpr float SWORD_AFTER_DELAY = 0.8f;
    static constexpr float SPEAR_AFTER_DELAY = 1.25f;

    // Weapon reach in world units, used by the enemy's range test.
    static constexpr float HAMMER_DISTANCE = 3.0f;
    static constexpr float SWORD_DISTANCE = 3.0f;
    static constexpr float SPEAR_DISTANCE = 4.0f;

    // Pinch: faster attacks, two thirds of the delay after them.
    static constexpr float PINCH_ATTACK_SPEED_FACTOR = 1.5f;
    static constexpr float PINCH_ATTACK_AFTER_DELAY_FACTOR = 0.6666667f;

    static constexpr float SUMMON_WEAPON_ATTACK_FACTOR = 1.5f;  // replaces the prop factor
    static constexpr float SUMMON_WEAPON_WHOLE_SCALE = 1.5f;    // on the attach point's scale

    // Attack factor by linked-prop count; any other count is 1.
    static constexpr float ONE_PROP_FACTOR = 1.1f;
    static constexpr float TWO_PROP_FACTOR = 1.15f;
    static constexpr float THREE_PROP_FACTOR = 1.2f;

    static constexpr float COUNT_DAMAGE_FACTOR = 1.2f;   // counter hit
    static constexpr int32_t DEFUALT_ATTACK_DAMAGE = 1;  // unused

    static constexpr float MIN_CAMERA_DIS = 9.5f;  // cap on how far the battle camera moves in

    // Battle field along x.
    static constexpr float CHARACTER_LIMIT_DIS = 1.5f;  // closest the two characters may come
    static constexpr float MIN_CHARACTER_POS_X = -17.0f;
    static constexpr float MAX_CHARACTER_POS_X = 19.0f;
    static constexpr float ENEMY_MOVE_FORWARD_LIMIT = -14.0f;  // at or left of it the enemy backs off

    static constexpr float SUMMON_WEAPON_SCALE = 6.0f;
    static constexpr float ENEMY_WEAPON_SCALE = 6.0f;  // divided by the enemy's own scale
    static constexpr float DRAW_WEAPON_SCALE = 6.0f;

    static constexpr int32_t CLEAR_ADD_FEVER = 1;
    static constexpr float OUTLINE_WITDH = 6.0f;      // outline of a linked weapon part
    static constexpr float WEAPON_PROP_SCALE = 4.0f;  // unused

    // Tutorial and early-fever stage thresholds.
    static constexpr int32_t TUTORIAL_INGAME_LIMIT_STAGE = 4;    // last stage with the battle tutorial
    static constexpr int32_t TUTORIAL_WIN_ADD_FEVER_STAGE = 2;   // first stage where a win adds fever
    static constexpr int32_t TUTORIAL_FAIL_ADD_FEVER_STAGE = 5;  // first stage where a fail adds fever

    static constexpr int32_t STAGE_LOOP = 11;             // difficulty rows reused past the last table stage
    static constexpr float BONUS_TIME = 30.0f;            // seconds
    static constexpr int32_t MAX_EFFECT_COIN_COUNT = 15;  // flying coin icons per payout
    static constexpr float ENEMY_BOSS_SCALE = 1.4f;
    // "No sketch" in the reward column; the same number as E_SKETCH_TYPE::NONE.
    static constexpr int32_t MAX_REWARD_INDEX = 999;

    // Ad pacing in seconds.
    static constexpr float START_AD_TIME = 45.0f;
    static constexpr int32_t ADS_REWARD_COIN = 100;  // unused
    static constexpr float DEFAULT_INTERSTITIAL_DELAY = 15.0f;

    static constexpr int32_t BONUS_COIN_LINK_VALUE = 10;  // coins per linked prop in a bonus stage

    // Stages whose win announces a new weapon base or accessory: 1 = table A, 2 = table B.
    static constexpr int32_t BASE_SWORD_STAGE1 = 3;
    static constexpr int32_t BASE_SPEAR_STAGE1 = 6;
    static constexpr int32_t PROP_FIRE_STAGE1 = 9;
    static constexpr int32_t PROP_LIGHTING_STAGE1 = 15;
    static constexpr int32_t BASE_SWORD_STAGE2 = 3;
    static constexpr int32_t BASE_SPEAR_STAGE2 = 6;
    static constexpr int32_t PROP_FIRE_STAGE2 = 2;
    static constexpr int32_t PROP_LIGHTING_STAGE2 = 11;
};

static_assert(Const::privateKey.size() == 39, "the save cipher key text is 39 characters");
