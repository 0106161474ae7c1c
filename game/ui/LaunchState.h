// LaunchState: the game's process-wide state (the statics that outlive a scene load) as a new launch finds
// it. Whoever plays more than one launch in one process (the tests, the balance simulator) calls Reset
// first, so no launch inherits another's start-up, ads, timers, profile or testers' panel. A new static of
// the game is reset here, in the one list. It sits with the screens, at the top of the game, since it
// names the statics of every layer.
#pragma once

struct LaunchState {
    LaunchState() = delete;
    static void Reset();
};
