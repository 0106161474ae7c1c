// The duel as a player fights it: while far from the enemy the finger stays down and walks; close by it
// taps forward for a moment and lets go for a while to swing, and steps in again. A slower player sees
// the gap some frames late.
#pragma once
#include "apps/autoplay/Finger.h"

namespace autoplay {

struct BattleStyle {
    float closeGap = 3.5f;   // units between the fighters below which the player stands to swing
    int period = 120;        // frames of one step-in-and-swing cycle close by
    int pressFrames = 20;    // frames of that cycle the finger is down
    int reactionFrames = 0;  // how late the player sees the gap
    // Turns without a hit on either side after which the player stands one unit closer (0: never), as a
    // player does whose swings stopped landing; quiet that long at the nearest, the fight is given up
    // with the battle still running.
    int stallTurns = 0;
};

// Fights until the battle state ends, for at most `limit` turns of the finger.
void FightBattle(Finger& finger, const BattleStyle& style, int limit = 60 * 90);

}  // namespace autoplay
