// The screens and what they show.
// The numbers are part of the data: they are stored in the save file and the CSV tables, index template,
// sound and analytics arrays, and are compared across subsystems, so never renumber or reorder a member.
// Names (misspellings included) are kept as the tables and tools know them. A member called MAX counts the
// members before it; it is a bound, never a real state. Each list gives the members and their names at
// once (see game/core/EnumList.h).
#pragma once
#include <cstdint>

#include "game/core/EnumList.h"
#include "game/hub/MainScreenEnums.h"  // the main screen's areas, which the hub steers

// Index into PopupManager::popups.
#define E_POPUP_TYPE_MEMBERS(X) \
    X(MAIN, 0)                  \
    X(INGAME, 1)                \
    X(SKIN_SHOP, 2)
INKDUEL_ENUM(E_POPUP_TYPE, E_POPUP_TYPE_MEMBERS)

// Kept for the main screen's sake; floating texts are picked with E_UTILITY_TYPE instead.
#define E_TEXT_EFFECT_MEMBERS(X) \
    X(POWER_UP, 0)               \
    X(ATTACHED, 1)
INKDUEL_ENUM(E_TEXT_EFFECT, E_TEXT_EFFECT_MEMBERS)
