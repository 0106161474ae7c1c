// The parents of created objects (LayerManager).
// The numbers are part of the data: they are stored in the save file and the CSV tables, index template,
// sound and analytics arrays, and are compared across subsystems, so never renumber or reorder a member.
// Names (misspellings included) are kept as the tables and tools know them. A member called MAX counts the
// members before it; it is a bound, never a real state. Each list gives the members and their names at
// once (see game/core/EnumList.h).
#pragma once
#include <cstdint>

#include "game/core/EnumList.h"

// Index into LayerManager::gameLayer, the parents of created objects.
#define E_GAME_LAYER_MEMBERS(X) \
    X(LINE, 0)                  \
    X(CHARACTER, 1)             \
    X(SKETCH, 2)                \
    X(BACKGROUND, 3)            \
    X(EFFECT, 4)
INKDUEL_ENUM(E_GAME_LAYER, E_GAME_LAYER_MEMBERS)
