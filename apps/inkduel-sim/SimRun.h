// `run` plays the players of one shard, one child process a player and at most `jobs` at once, and writes
// DIR/run.json, DIR/attempts.csv (rows in player order, so any --jobs gives the same file) and each
// player's data folder DIR/players/pNNNNNNN. `merge` joins the outputs of the shards of one run into the
// output one run of all the players gives.
#pragma once
#include "apps/inkduel-sim/SimOptions.h"

int RunSimulation(const SimRunOptions& options);
int MergeShards(const SimMergeOptions& options);
// Players [first, last) of shard I of M over N players.
std::pair<int, int> ShardRange(int players, int shard, int shards);
