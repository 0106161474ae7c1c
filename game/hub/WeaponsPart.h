// WeaponsPart: the game manager's state of the weapon drawing — the drawing area it steers, whether the
// first stroke has started, and how often the player cleared the drawing (GameManagerWeapons.cpp).
#pragma once
#include "engine/core/Ref.h"

class DrawLine;

struct WeaponsPart {
    engine::Ref<DrawLine> drawLine;
    bool IsDrawStart = false;
    int DrawResetCount = 0;
};
