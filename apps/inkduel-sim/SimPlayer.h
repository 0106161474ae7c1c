// One simulated player: a fresh installation (its own data folder, so its own cuid, save and analytics
// log) that plays from stage 1 through the real scenes on the headless backend with pointer input and
// taps, by its policy, until it has played the last stage asked for or gives up.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/inkduel-sim/Attempt.h"
#include "apps/inkduel-sim/Policy.h"

namespace engine {
class Engine;
}

struct PlayerRun {
    int player = 0;  // the player's number in the whole run
    uint64_t runSeed = 0;
    int stages = 1;  // plays stages 1 … stages
    std::filesystem::path dataDir;
    std::filesystem::path tables;  // empty: the shipped tables
    char table = 0;                // 'A' or 'B' through remote configuration; 0: the game's own choice
    SimPolicy policy;
    int screenWidth = 720, screenHeight = 1280;
    std::chrono::system_clock::time_point clockStart;  // where the game's calendar clock starts
};

// The game's and the player's own randomness, from the run's seed and the player's number only.
uint64_t PlayerSeed(uint64_t runSeed, int player, uint64_t stream);

// An engine with the game's immutable content built (templates with their sketches, sounds, the font)
// for players of `run`'s screen and tables, on which no player has played yet. A run makes it once
// before forking its players, so each starts from it copy-on-write instead of building its own.
std::unique_ptr<engine::Engine> PrepareSimEngine(const PlayerRun& run);

// Plays the player in this process; `onAttempt` hears every attempt as it ends. Answers 0, or 3 for a
// content error (reported on stderr), or 1 when the game could not be started.
// `frames`, when given, receives the number of frames the player played. `prepared` is an engine from
// PrepareSimEngine (in a forked player, its copy), used up by this player; without one the player
// builds its own content. Either way the player plays the same.
int PlaySimPlayer(const PlayerRun& run, const std::function<void(const AttemptRow&)>& onAttempt,
                  int* frames = nullptr, std::unique_ptr<engine::Engine> prepared = nullptr);
