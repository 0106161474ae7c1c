#pragma once

// Game-wide enumerations. The numbers are part of the data: they are stored in the save file and the CSV
// tables, index template, sound and analytics arrays, and are compared across subsystems, so never
// renumber or reorder a member. Names (misspellings included) are kept as the tables and tools know them.
// A member called MAX counts the members before it; it is a bound, never a real state.

#include <cstdint>

// ---- Game flow, screens and scene layout ----

// State of the game manager.
enum class E_GAME_STATE : int32_t {
    PAUSE = 0,  // only until the main scene's start-up has finished
    DRAW = 1,
    BATTLE = 2,  // damage, enemy behaviour and the bonus timer run only here
    END = 3,
};

// Scenes are loaded by number.
enum class E_SCENE_TYPE : int32_t {
    INIT = 0,
    MAIN = 1,
};

// Index into the game manager's cameras.
enum class E_CAMERA_TYPE : int32_t {
    GAME = 0,  // battle camera, also converts floating-text positions to the screen
    DRAW = 1,
};

// Index into LayerManager::gameLayer, the parents of created objects.
enum class E_GAME_LAYER : int32_t {
    LINE = 0,
    CHARACTER = 1,
    SKETCH = 2,
    BACKGROUND = 3,
    EFFECT = 4,
};

// Index into PopupManager::popups.
enum class E_POPUP_TYPE : int32_t {
    MAIN = 0,
    INGAME = 1,
    SKIN_SHOP = 2,
};

// What the bottom of the main screen shows.
enum class E_MAIN_LAYER_TYPE : int32_t {
    UPGRADE = 0,
    FIGHT = 1,
};

// Areas of the main screen that are shown or hidden one by one.
enum class E_LAYER_TYPE : int32_t {
    TOP = 0,
    MIDDLE = 1,
    BOTTOM = 2,
};

// Kept for the main screen's sake; floating texts are picked with E_UTILITY_TYPE instead.
enum class E_TEXT_EFFECT : int32_t {
    POWER_UP = 0,
    ATTACHED = 1,
};

enum class E_BGM : int32_t {
    BGM_ONE = 0,
};

// Index into the effect-sound list.
enum class E_SFX : int32_t {
    BATTLE_INTRO = 0,
    GAME_CLEAR = 1,
};

// ---- Stages, tables, upgrades and skins ----

// Which stage table is loaded: "table_stageA" (default) or "table_stageB".
enum class E_TABLE_STAGE_TYPE : int32_t {
    A = 0,
    B = 1,
};

// Column "enemyCharType" of the stage table.
enum class E_STAGE_TYPE : int32_t {
    NORMAL = 0,
    BOSS = 1,
    BOUNS = 2,  // timed bonus stage
};

// Column "stageEnvironmentId": background template.
enum class E_ENVIRONMENT_TYPE : int32_t {
    BACKGROUND1 = 0,
    BACKGROUND2 = 1,
    BACKGROUND3 = 2,
    BACKGROUND4 = 3,
    BACKGROUND5 = 4,
    BACKGROUND6 = 5,
    BACKGROUND7 = 6,
    MAX = 7,
};

// Column "stageSkyId": sky colour set.
enum class E_SKY_TYPE : int32_t {
    PURPLE = 0,
    GREEN = 1,
    BLUESKY = 2,
    RED = 3,
    YELLOW = 4,
    CRIMSON = 5,
    BLUE = 6,
};

// Ink comes before HP here, but not in E_EFFECT_TYPE or E_ASSET_ACTION_TYPE: map by name, not by position.
enum class E_UPGRADE_TYPE : int32_t {
    ATTACK = 0,
    INK = 1,
    HP = 2,
    OFF_COIN = 3,  // income earned while the game is closed
    MAX = 4,
};

// Stat a skin slot changes; a stat no slot names keeps the factor 1.
enum class E_SKIN_STAT_TYPE : int32_t {
    BASIC = 0,
    HP = 1,
    SPEED = 2,
};

// ---- Characters and combat ----

enum class E_CHARCTER_TYPE : int32_t {
    PLAYER = 0,
    ENEMY = 1,
};

// Player skins; index into the player templates and the skin shop. C0 is the starting skin.
enum class E_PLAYER_TYPE : int32_t {
    C0 = 0,
    C1 = 1,
    C2 = 2,
    C3 = 3,
    C4 = 4,
    C5 = 5,
    C6 = 6,
    C7 = 7,
    C8 = 8,
    MAX = 9,
};

// Column "enemyCharId"; index into enemy/boss templates and enemy hit effects.
enum class E_ENEMY_TYPE : int32_t {
    A01 = 0,
    A02 = 1,
    B01 = 2,
    B02 = 3,
    C01 = 4,
    C02 = 5,
    BONUS = 6,
    MAX = 7,
};

// Bool parameters of a character's animator, by index into their names ("isIdle", "isMoveFoward", ...).
enum class E_ANIMATION_TYPE : int32_t {
    IDLE = 0,
    ATTACK = 1,
    MOVE_FOWARD = 2,
    MOVE_BACK = 3,
    WIN = 4,
    DEATH = 5,
    MAX = 6,
};

enum class E_MOVE_TYPE : int32_t {
    NONE = 0,
    FOWARD = 1,  // towards the opponent
    BACK = 2,
};

enum class E_WEAPON_BASE_TYPE : int32_t {
    HAMMER = 0,
    SWORD = 1,
    SPEAR = 2,
    MAX = 3,
};

// Column "enemyAI"; each member creates the behaviour class of the same name.
enum class E_ENEMY_ACTION_TYPE : int32_t {
    MIRROR = 0,
    HOLD1 = 1,
    HOLD2 = 2,
    FIGHTNFLIGHT = 3,
    ONEBYONE = 4,
    A = 5,
    B = 6,
    C = 7,
    D = 8,
    LIMIT_BACK = 9,  // never in the table; entered at the forward limit
};

// Generic pattern a behaviour reports; C and D test range with twice the reach.
enum class E_AI_TYPE : int32_t {
    A = 0,
    B = 1,
    C = 2,
    D = 3,
};

// Phase of a generic behaviour pattern.
enum class E_ACTION_TYPE : int32_t {
    UNATTACK = 0,
    DISTANCE_CHACK = 1,
    AI_ATTACK = 2,
    LIMIT_BACK = 3,  // reserved; the retreat is its own pattern
};

// What the enemy does while not attacking; drawn at random below MAX.
enum class E_UNATTACK_TYPE : int32_t {
    ACTION_STOP = 0,
    ACTION_FORWARD = 1,
    ACTION_BACK = 2,
    MAX = 3,
};

// ---- Drawing, sketches, objects and effects ----

// Power-drawing shapes. NONE is 999, not MAX: the tables and analytics use 999 for "no sketch".
enum class E_SKETCH_TYPE : int32_t {
    CAR = 0,
    CARROT = 1,
    LEAF = 2,
    HEART = 3,
    FORK = 4,
    KEY = 5,
    GHOST = 6,
    ROSE = 7,
    BANANA = 8,
    BUTTERFLY = 9,
    GUITAR = 10,
    MAGNET = 11,
    PIZZA = 12,
    HAMBURGER = 13,
    POPSICLE = 14,
    SHOE = 15,
    FROG = 16,
    MAX = 17,
    NONE = 999,
};

// Effect shown when a summoned weapon attaches. Sketches 12-16 borrow one of these through their record.
enum class E_SKETCH_EFFECT_TYPE : int32_t {
    CAR = 0,
    CARROT = 1,
    LEAF = 2,
    HEART = 3,
    FORK = 4,
    KEY = 5,
    GHOST = 6,
    ROSE = 7,
    BANANA = 8,
    BUTTERFLY = 9,
    GUITAR = 10,
    MAGNET = 11,
    MAX = 12,
};

// Small UI objects and the line collider made by the utility factory.
enum class E_UTILITY_TYPE : int32_t {
    POWER_UP = 0,
    ATTACHED = 1,
    COIN = 2,
    DRAW_AFTER_COLLIDER = 3,
    FEVER_CONDITION = 4,
    UPGRADE_ATK = 5,
    UPGRADE_HP = 6,
    UPGRADE_INK = 7,
    UPGRADE_OFFCOIN = 8,
    COIN_PROP = 9,  // replaces POWER_UP in bonus stages
};

// Effect templates of the effect factory.
enum class E_EFFECT_TYPE : int32_t {
    DAMAGE = 0,
    UPGRADE_ATK = 1,
    UPGRADE_HP = 2,
    UPGRADE_INK = 3,
    UPGRADE_OFFCOIN = 4,
    ENEMY_BOSS_AURA = 5,
    DAMAGE_COUNTER = 6,
    PINCH_STATE = 7,
    COUNTER_STATE1 = 8,  // unused variant
    COUNTER_STATE2 = 9,
};

// ---- Advertising and analytics ----

// Why a rewarded video is showing; remembered until the reward arrives.
enum class E_ADS_REWARD_TYPE : int32_t {
    SKIN_POPUP = 0,
    STAGE_CLEAR = 1,
    STAGE_CLEAR_BONUS = 2,
};

enum class E_INTERSTITIAL_TYPE : int32_t {
    GAME_END = 0,
    DEATH = 1,
};

// Ad format as analytics spells it.
enum class E_ADS_GUBUN : int32_t {
    IS = 0,
    RV = 1,
    BA = 2,
};

enum class E_ADS_STATE : int32_t {
    VIEW = 0,  // a rewarded-video offer was shown
    IMPS = 1,
    IMPS_FAIL = 2,  // wanted, but nothing was loaded
};

enum class E_ADS_PLACEMENT_TYPE : int32_t {
    IS_GAME_END = 0,
    IS_DEATH = 1,
    RV_COLLECTION_COIN = 2,
    RV_RESULT_COIN = 3,
    RV_RESULT_BONUS_COIN = 4,
    BA_INGAME = 5,
    BA_HOME = 6,
    BA_RESULT = 7,
};

enum class E_DRAW_TYPE : int32_t {
    NORMAL = 0,
    POWER = 1,
};

// How the drawing screen was left.
enum class E_DRAW_END_TYPE : int32_t {
    FIGHT = 0,
    BACK = 1,
};

enum class E_STAGE_END_TYPE : int32_t {
    WIN = 0,
    FAIL = 1,
    BACK = 2,  // home button during the battle
};

// Its value doubles as the "is bonus stage" flag, so BONUS must stay 1.
enum class E_MODE_TYPE : int32_t {
    MAIN = 0,
    BONUS = 1,
};

// Milestones reported once per installation.
enum class E_TUTORIAL_TYPE : int32_t {
    DRAW_START = 0,
    DRAW_END = 1,
    STAGE_START = 2,
    STAGE_END = 3,
};

enum class E_ASSET_TYPE : int32_t {
    COIN = 0,
};

// Why the coin balance changed.
enum class E_ASSET_ACTION_TYPE : int32_t {
    PLAY = 0,
    OFF_COIN = 1,
    ATK_UP = 2,
    HP_UP = 3,
    INK_UP = 4,
    COIN_UP = 5,
    SKIN_BUY = 6,
    RV_COLLECTION_COIN = 7,
    RV_RESULT_COIN = 8,
    RV_RESULT_BONUS_COIN = 9,
};

enum class E_ITEM_TYPE : int32_t {
    NONE = 0,
    SKIN = 1,
};

// Only CONTENT_BUTTON is ever reported.
enum class E_ACTIVITY_TYPE : int32_t {
    RATING_POPUP = 0,
    IAP_CLICK = 1,
    CONTENT_BUTTON = 2,
};

// What was done with the skin collection.
enum class E_CONTENT_BUTTON_ACTION_TYPE : int32_t {
    OEPN = 0,
    CLOSE = 1,
    CLICK = 2,
};
