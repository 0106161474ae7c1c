// The profile's assets and what changed them, as its reports name them.
// The numbers are part of the data: they are stored in the save file and the CSV tables, index template,
// sound and analytics arrays, and are compared across subsystems, so never renumber or reorder a member.
// Names (misspellings included) are kept as the tables and tools know them. A member called MAX counts the
// members before it; it is a bound, never a real state. Each list gives the members and their names at
// once (see game/core/EnumList.h).
#pragma once
#include <cstdint>

#include "game/core/EnumList.h"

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
