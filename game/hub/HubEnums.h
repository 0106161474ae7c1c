// The hub's scenes and cameras (the game's state is the fighters', in game/combat/CombatEnums.h).
// The numbers are part of the data: they are stored in the save file and the CSV tables, index template,
// sound and analytics arrays, and are compared across subsystems, so never renumber or reorder a member.
// Names (misspellings included) are kept as the tables and tools know them. A member called MAX counts the
// members before it; it is a bound, never a real state. Each list gives the members and their names at
// once (see game/core/EnumList.h).
#pragma once
#include <cstdint>

#include "game/combat/CombatEnums.h"  // the game's state, which the fighters read
#include "game/core/EnumList.h"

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
