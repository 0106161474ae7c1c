// The main screen's areas as the hub names them when it steers that screen.
// The numbers are part of the data (see game/core/EnumList.h): never renumber or reorder a member.
#pragma once
#include <cstdint>

#include "game/core/EnumList.h"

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
