// Music and sound effects (SoundManager).
// The numbers are part of the data: they are stored in the save file and the CSV tables, index template,
// sound and analytics arrays, and are compared across subsystems, so never renumber or reorder a member.
// Names (misspellings included) are kept as the tables and tools know them. A member called MAX counts the
// members before it; it is a bound, never a real state. Each list gives the members and their names at
// once (see game/core/EnumList.h).
#pragma once
#include <cstdint>

#include "game/core/EnumList.h"

#define E_BGM_MEMBERS(X) X(BGM_ONE, 0)
INKDUEL_ENUM(E_BGM, E_BGM_MEMBERS)

// Index into the effect-sound list.
#define E_SFX_MEMBERS(X) \
    X(BATTLE_INTRO, 0)   \
    X(GAME_CLEAR, 1)
INKDUEL_ENUM(E_SFX, E_SFX_MEMBERS)
