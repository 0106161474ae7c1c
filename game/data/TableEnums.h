// What the tables are typed by: stages, places, upgrades, skins, characters, weapons, sketches.
// The numbers are part of the data: they are stored in the save file and the CSV tables, index template,
// sound and analytics arrays, and are compared across subsystems, so never renumber or reorder a member.
// Names (misspellings included) are kept as the tables and tools know them. A member called MAX counts the
// members before it; it is a bound, never a real state. Each list gives the members and their names at
// once (see game/core/EnumList.h).
#pragma once
#include <cstdint>

#include "game/core/EnumList.h"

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

#define E_ITEM_TYPE_MEMBERS(X) \
    X(NONE, 0)                 \
    X(SKIN, 1)
INKDUEL_ENUM(E_ITEM_TYPE, E_ITEM_TYPE_MEMBERS)
