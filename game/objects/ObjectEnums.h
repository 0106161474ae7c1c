// Utility objects and effects the factories build.
// The numbers are part of the data: they are stored in the save file and the CSV tables, index template,
// sound and analytics arrays, and are compared across subsystems, so never renumber or reorder a member.
// Names (misspellings included) are kept as the tables and tools know them. A member called MAX counts the
// members before it; it is a bound, never a real state. Each list gives the members and their names at
// once (see game/core/EnumList.h).
#pragma once
#include <cstdint>

#include "game/core/EnumList.h"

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
