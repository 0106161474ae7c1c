#pragma once

// Game-wide enumerations. The numbers are part of the data: they are stored in the save file and the CSV
// tables, index template, sound and analytics arrays, and are compared across subsystems, so never
// renumber or reorder a member. Names (misspellings included) are kept as the tables and tools know them.
// A member called MAX counts the members before it; it is a bound, never a real state.
// Each list gives the members and their names at once (see EnumList.h).

#include <cstdint>

#include "game/core/EnumList.h"

// ---- Game flow, screens and scene layout ----

// State of the game manager.
#define E_GAME_STATE_MEMBERS(X)                                                  \
    X(PAUSE, 0) /* only until the main scene's start-up has finished */          \
    X(DRAW, 1)                                                                   \
    X(BATTLE, 2) /* damage, enemy behaviour and the bonus timer run only here */ \
    X(END, 3)
INKDUEL_ENUM(E_GAME_STATE, E_GAME_STATE_MEMBERS)

// Scenes are loaded by number.
#define E_SCENE_TYPE_MEMBERS(X) \
    X(INIT, 0)                  \
    X(MAIN, 1)
INKDUEL_ENUM(E_SCENE_TYPE, E_SCENE_TYPE_MEMBERS)

// Index into the game manager's cameras.
#define E_CAMERA_TYPE_MEMBERS(X)                                                        \
    X(GAME, 0) /* battle camera, also converts floating-text positions to the screen */ \
    X(DRAW, 1)
INKDUEL_ENUM(E_CAMERA_TYPE, E_CAMERA_TYPE_MEMBERS)

// Index into LayerManager::gameLayer, the parents of created objects.
#define E_GAME_LAYER_MEMBERS(X) \
    X(LINE, 0)                  \
    X(CHARACTER, 1)             \
    X(SKETCH, 2)                \
    X(BACKGROUND, 3)            \
    X(EFFECT, 4)
INKDUEL_ENUM(E_GAME_LAYER, E_GAME_LAYER_MEMBERS)

// Index into PopupManager::popups.
#define E_POPUP_TYPE_MEMBERS(X) \
    X(MAIN, 0)                  \
    X(INGAME, 1)                \
    X(SKIN_SHOP, 2)
INKDUEL_ENUM(E_POPUP_TYPE, E_POPUP_TYPE_MEMBERS)

// What the bottom of the main screen shows.
#define E_MAIN_LAYER_TYPE_MEMBERS(X) \
    X(UPGRADE, 0)                    \
    X(FIGHT, 1)
INKDUEL_ENUM(E_MAIN_LAYER_TYPE, E_MAIN_LAYER_TYPE_MEMBERS)

// Areas of the main screen that are shown or hidden one by one.
#define E_LAYER_TYPE_MEMBERS(X) \
    X(TOP, 0)                   \
    X(MIDDLE, 1)                \
    X(BOTTOM, 2)
INKDUEL_ENUM(E_LAYER_TYPE, E_LAYER_TYPE_MEMBERS)

// Kept for the main screen's sake; floating texts are picked with E_UTILITY_TYPE instead.
#define E_TEXT_EFFECT_MEMBERS(X) \
    X(POWER_UP, 0)               \
    X(ATTACHED, 1)
INKDUEL_ENUM(E_TEXT_EFFECT, E_TEXT_EFFECT_MEMBERS)

#define E_BGM_MEMBERS(X) X(BGM_ONE, 0)
INKDUEL_ENUM(E_BGM, E_BGM_MEMBERS)

// Index into the effect-sound list.
#define E_SFX_MEMBERS(X) \
    X(BATTLE_INTRO, 0)   \
    X(GAME_CLEAR, 1)
INKDUEL_ENUM(E_SFX, E_SFX_MEMBERS)

// ---- Stages, tables, upgrades and skins ----

// Which stage table is loaded: "table_stageA" (default) or "table_stageB".
#define E_TABLE_STAGE_TYPE_MEMBERS(X) \
    X(A, 0)                           \
    X(B, 1)
INKDUEL_ENUM(E_TABLE_STAGE_TYPE, E_TABLE_STAGE_TYPE_MEMBERS)

// Column "enemyCharType" of the stage table.
#define E_STAGE_TYPE_MEMBERS(X) \
    X(NORMAL, 0)                \
    X(BOSS, 1)                  \
    X(BOUNS, 2) /* timed bonus stage */
INKDUEL_ENUM(E_STAGE_TYPE, E_STAGE_TYPE_MEMBERS)

// Column "stageEnvironmentId": background template.
#define E_ENVIRONMENT_TYPE_MEMBERS(X) \
    X(BACKGROUND1, 0)                 \
    X(BACKGROUND2, 1)                 \
    X(BACKGROUND3, 2)                 \
    X(BACKGROUND4, 3)                 \
    X(BACKGROUND5, 4)                 \
    X(BACKGROUND6, 5)                 \
    X(BACKGROUND7, 6)                 \
    X(MAX, 7)
INKDUEL_ENUM(E_ENVIRONMENT_TYPE, E_ENVIRONMENT_TYPE_MEMBERS)

// Column "stageSkyId": sky colour set.
#define E_SKY_TYPE_MEMBERS(X) \
    X(PURPLE, 0)              \
    X(GREEN, 1)               \
    X(BLUESKY, 2)             \
    X(RED, 3)                 \
    X(YELLOW, 4)              \
    X(CRIMSON, 5)             \
    X(BLUE, 6)
INKDUEL_ENUM(E_SKY_TYPE, E_SKY_TYPE_MEMBERS)

// Ink comes before HP here, but not in E_EFFECT_TYPE or E_ASSET_ACTION_TYPE: map by name, not by position.
#define E_UPGRADE_TYPE_MEMBERS(X)                               \
    X(ATTACK, 0)                                                \
    X(INK, 1)                                                   \
    X(HP, 2)                                                    \
    X(OFF_COIN, 3) /* income earned while the game is closed */ \
    X(MAX, 4)
INKDUEL_ENUM(E_UPGRADE_TYPE, E_UPGRADE_TYPE_MEMBERS)

// Stat a skin slot changes; a stat no slot names keeps the factor 1.
#define E_SKIN_STAT_TYPE_MEMBERS(X) \
    X(BASIC, 0)                     \
    X(HP, 1)                        \
    X(SPEED, 2)
INKDUEL_ENUM(E_SKIN_STAT_TYPE, E_SKIN_STAT_TYPE_MEMBERS)

// ---- Characters and combat ----

#define E_CHARCTER_TYPE_MEMBERS(X) \
    X(PLAYER, 0)                   \
    X(ENEMY, 1)
INKDUEL_ENUM(E_CHARCTER_TYPE, E_CHARCTER_TYPE_MEMBERS)

// Player skins; index into the player templates and the skin shop. C0 is the starting skin.
#define E_PLAYER_TYPE_MEMBERS(X) \
    X(C0, 0)                     \
    X(C1, 1)                     \
    X(C2, 2)                     \
    X(C3, 3)                     \
    X(C4, 4)                     \
    X(C5, 5)                     \
    X(C6, 6)                     \
    X(C7, 7)                     \
    X(C8, 8)                     \
    X(MAX, 9)
INKDUEL_ENUM(E_PLAYER_TYPE, E_PLAYER_TYPE_MEMBERS)

// Column "enemyCharId"; index into enemy/boss templates and enemy hit effects.
#define E_ENEMY_TYPE_MEMBERS(X) \
    X(A01, 0)                   \
    X(A02, 1)                   \
    X(B01, 2)                   \
    X(B02, 3)                   \
    X(C01, 4)                   \
    X(C02, 5)                   \
    X(BONUS, 6)                 \
    X(MAX, 7)
INKDUEL_ENUM(E_ENEMY_TYPE, E_ENEMY_TYPE_MEMBERS)

// Bool parameters of a character's animator, by index into their names ("isIdle", "isMoveFoward", ...).
#define E_ANIMATION_TYPE_MEMBERS(X) \
    X(IDLE, 0)                      \
    X(ATTACK, 1)                    \
    X(MOVE_FOWARD, 2)               \
    X(MOVE_BACK, 3)                 \
    X(WIN, 4)                       \
    X(DEATH, 5)                     \
    X(MAX, 6)
INKDUEL_ENUM(E_ANIMATION_TYPE, E_ANIMATION_TYPE_MEMBERS)

#define E_MOVE_TYPE_MEMBERS(X)              \
    X(NONE, 0)                              \
    X(FOWARD, 1) /* towards the opponent */ \
    X(BACK, 2)
INKDUEL_ENUM(E_MOVE_TYPE, E_MOVE_TYPE_MEMBERS)

#define E_WEAPON_BASE_TYPE_MEMBERS(X) \
    X(HAMMER, 0)                      \
    X(SWORD, 1)                       \
    X(SPEAR, 2)                       \
    X(MAX, 3)
INKDUEL_ENUM(E_WEAPON_BASE_TYPE, E_WEAPON_BASE_TYPE_MEMBERS)

// Column "enemyAI"; each member creates the behaviour class of the same name.
#define E_ENEMY_ACTION_TYPE_MEMBERS(X) \
    X(MIRROR, 0)                       \
    X(HOLD1, 1)                        \
    X(HOLD2, 2)                        \
    X(FIGHTNFLIGHT, 3)                 \
    X(ONEBYONE, 4)                     \
    X(A, 5)                            \
    X(B, 6)                            \
    X(C, 7)                            \
    X(D, 8)                            \
    X(LIMIT_BACK, 9) /* never in the table; entered at the forward limit */
INKDUEL_ENUM(E_ENEMY_ACTION_TYPE, E_ENEMY_ACTION_TYPE_MEMBERS)

// Generic pattern a behaviour reports; C and D test range with twice the reach.
#define E_AI_TYPE_MEMBERS(X) \
    X(A, 0)                  \
    X(B, 1)                  \
    X(C, 2)                  \
    X(D, 3)
INKDUEL_ENUM(E_AI_TYPE, E_AI_TYPE_MEMBERS)

// Phase of a generic behaviour pattern.
#define E_ACTION_TYPE_MEMBERS(X) \
    X(UNATTACK, 0)               \
    X(DISTANCE_CHACK, 1)         \
    X(AI_ATTACK, 2)              \
    X(LIMIT_BACK, 3) /* reserved; the retreat is its own pattern */
INKDUEL_ENUM(E_ACTION_TYPE, E_ACTION_TYPE_MEMBERS)

// What the enemy does while not attacking; drawn at random below MAX.
#define E_UNATTACK_TYPE_MEMBERS(X) \
    X(ACTION_STOP, 0)              \
    X(ACTION_FORWARD, 1)           \
    X(ACTION_BACK, 2)              \
    X(MAX, 3)
INKDUEL_ENUM(E_UNATTACK_TYPE, E_UNATTACK_TYPE_MEMBERS)

// ---- Drawing, sketches, objects and effects ----

// Power-drawing shapes. NONE is 999, not MAX: the tables and analytics use 999 for "no sketch".
#define E_SKETCH_TYPE_MEMBERS(X) \
    X(CAR, 0)                    \
    X(CARROT, 1)                 \
    X(LEAF, 2)                   \
    X(HEART, 3)                  \
    X(FORK, 4)                   \
    X(KEY, 5)                    \
    X(GHOST, 6)                  \
    X(ROSE, 7)                   \
    X(BANANA, 8)                 \
    X(BUTTERFLY, 9)              \
    X(GUITAR, 10)                \
    X(MAGNET, 11)                \
    X(PIZZA, 12)                 \
    X(HAMBURGER, 13)             \
    X(POPSICLE, 14)              \
    X(SHOE, 15)                  \
    X(FROG, 16)                  \
    X(MAX, 17)                   \
    X(NONE, 999)
INKDUEL_ENUM(E_SKETCH_TYPE, E_SKETCH_TYPE_MEMBERS)

// Effect shown when a summoned weapon attaches. Sketches 12-16 borrow one of these through their record.
#define E_SKETCH_EFFECT_TYPE_MEMBERS(X) \
    X(CAR, 0)                           \
    X(CARROT, 1)                        \
    X(LEAF, 2)                          \
    X(HEART, 3)                         \
    X(FORK, 4)                          \
    X(KEY, 5)                           \
    X(GHOST, 6)                         \
    X(ROSE, 7)                          \
    X(BANANA, 8)                        \
    X(BUTTERFLY, 9)                     \
    X(GUITAR, 10)                       \
    X(MAGNET, 11)                       \
    X(MAX, 12)
INKDUEL_ENUM(E_SKETCH_EFFECT_TYPE, E_SKETCH_EFFECT_TYPE_MEMBERS)

// Small UI objects and the line collider made by the utility factory.
#define E_UTILITY_TYPE_MEMBERS(X) \
    X(POWER_UP, 0)                \
    X(ATTACHED, 1)                \
    X(COIN, 2)                    \
    X(DRAW_AFTER_COLLIDER, 3)     \
    X(FEVER_CONDITION, 4)         \
    X(UPGRADE_ATK, 5)             \
    X(UPGRADE_HP, 6)              \
    X(UPGRADE_INK, 7)             \
    X(UPGRADE_OFFCOIN, 8)         \
    X(COIN_PROP, 9) /* replaces POWER_UP in bonus stages */
INKDUEL_ENUM(E_UTILITY_TYPE, E_UTILITY_TYPE_MEMBERS)

// Effect templates of the effect factory.
#define E_EFFECT_TYPE_MEMBERS(X)              \
    X(DAMAGE, 0)                              \
    X(UPGRADE_ATK, 1)                         \
    X(UPGRADE_HP, 2)                          \
    X(UPGRADE_INK, 3)                         \
    X(UPGRADE_OFFCOIN, 4)                     \
    X(ENEMY_BOSS_AURA, 5)                     \
    X(DAMAGE_COUNTER, 6)                      \
    X(PINCH_STATE, 7)                         \
    X(COUNTER_STATE1, 8) /* unused variant */ \
    X(COUNTER_STATE2, 9)
INKDUEL_ENUM(E_EFFECT_TYPE, E_EFFECT_TYPE_MEMBERS)

// ---- Advertising and analytics ----

// Why a rewarded video is showing; remembered until the reward arrives.
#define E_ADS_REWARD_TYPE_MEMBERS(X) \
    X(SKIN_POPUP, 0)                 \
    X(STAGE_CLEAR, 1)                \
    X(STAGE_CLEAR_BONUS, 2)
INKDUEL_ENUM(E_ADS_REWARD_TYPE, E_ADS_REWARD_TYPE_MEMBERS)

#define E_INTERSTITIAL_TYPE_MEMBERS(X) \
    X(GAME_END, 0)                     \
    X(DEATH, 1)
INKDUEL_ENUM(E_INTERSTITIAL_TYPE, E_INTERSTITIAL_TYPE_MEMBERS)

// Ad format as analytics spells it.
#define E_ADS_GUBUN_MEMBERS(X) \
    X(IS, 0)                   \
    X(RV, 1)                   \
    X(BA, 2)
INKDUEL_ENUM(E_ADS_GUBUN, E_ADS_GUBUN_MEMBERS)

#define E_ADS_STATE_MEMBERS(X)                        \
    X(VIEW, 0) /* a rewarded-video offer was shown */ \
    X(IMPS, 1)                                        \
    X(IMPS_FAIL, 2) /* wanted, but nothing was loaded */
INKDUEL_ENUM(E_ADS_STATE, E_ADS_STATE_MEMBERS)

#define E_ADS_PLACEMENT_TYPE_MEMBERS(X) \
    X(IS_GAME_END, 0)                   \
    X(IS_DEATH, 1)                      \
    X(RV_COLLECTION_COIN, 2)            \
    X(RV_RESULT_COIN, 3)                \
    X(RV_RESULT_BONUS_COIN, 4)          \
    X(BA_INGAME, 5)                     \
    X(BA_HOME, 6)                       \
    X(BA_RESULT, 7)
INKDUEL_ENUM(E_ADS_PLACEMENT_TYPE, E_ADS_PLACEMENT_TYPE_MEMBERS)

#define E_DRAW_TYPE_MEMBERS(X) \
    X(NORMAL, 0)               \
    X(POWER, 1)
INKDUEL_ENUM(E_DRAW_TYPE, E_DRAW_TYPE_MEMBERS)

// How the drawing screen was left.
#define E_DRAW_END_TYPE_MEMBERS(X) \
    X(FIGHT, 0)                    \
    X(BACK, 1)
INKDUEL_ENUM(E_DRAW_END_TYPE, E_DRAW_END_TYPE_MEMBERS)

#define E_STAGE_END_TYPE_MEMBERS(X) \
    X(WIN, 0)                       \
    X(FAIL, 1)                      \
    X(BACK, 2) /* home button during the battle */
INKDUEL_ENUM(E_STAGE_END_TYPE, E_STAGE_END_TYPE_MEMBERS)

// Its value doubles as the "is bonus stage" flag, so BONUS must stay 1.
#define E_MODE_TYPE_MEMBERS(X) \
    X(MAIN, 0)                 \
    X(BONUS, 1)
INKDUEL_ENUM(E_MODE_TYPE, E_MODE_TYPE_MEMBERS)

// Milestones reported once per installation.
#define E_TUTORIAL_TYPE_MEMBERS(X) \
    X(DRAW_START, 0)               \
    X(DRAW_END, 1)                 \
    X(STAGE_START, 2)              \
    X(STAGE_END, 3)
INKDUEL_ENUM(E_TUTORIAL_TYPE, E_TUTORIAL_TYPE_MEMBERS)

#define E_ASSET_TYPE_MEMBERS(X) X(COIN, 0)
INKDUEL_ENUM(E_ASSET_TYPE, E_ASSET_TYPE_MEMBERS)

// Why the coin balance changed.
#define E_ASSET_ACTION_TYPE_MEMBERS(X) \
    X(PLAY, 0)                         \
    X(OFF_COIN, 1)                     \
    X(ATK_UP, 2)                       \
    X(HP_UP, 3)                        \
    X(INK_UP, 4)                       \
    X(COIN_UP, 5)                      \
    X(SKIN_BUY, 6)                     \
    X(RV_COLLECTION_COIN, 7)           \
    X(RV_RESULT_COIN, 8)               \
    X(RV_RESULT_BONUS_COIN, 9)
INKDUEL_ENUM(E_ASSET_ACTION_TYPE, E_ASSET_ACTION_TYPE_MEMBERS)

#define E_ITEM_TYPE_MEMBERS(X) \
    X(NONE, 0)                 \
    X(SKIN, 1)
INKDUEL_ENUM(E_ITEM_TYPE, E_ITEM_TYPE_MEMBERS)

// Only CONTENT_BUTTON is ever reported.
#define E_ACTIVITY_TYPE_MEMBERS(X) \
    X(RATING_POPUP, 0)             \
    X(IAP_CLICK, 1)                \
    X(CONTENT_BUTTON, 2)
INKDUEL_ENUM(E_ACTIVITY_TYPE, E_ACTIVITY_TYPE_MEMBERS)

// What was done with the skin collection.
#define E_CONTENT_BUTTON_ACTION_TYPE_MEMBERS(X) \
    X(OEPN, 0)                                  \
    X(CLOSE, 1)                                 \
    X(CLICK, 2)
INKDUEL_ENUM(E_CONTENT_BUTTON_ACTION_TYPE, E_CONTENT_BUTTON_ACTION_TYPE_MEMBERS)
