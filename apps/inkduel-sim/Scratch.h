// Where players play before their folders go into the output: a memory file system when there is one,
// since the game saves every second of play (a new file renamed over the old), which costs a disk file
// system dearly. Each run's scratch folder (<root>/inkduel-sim-PID) holds a lock its run and players keep
// while they live, so a folder left by a killed run is known to be stale.
#pragma once
#include <filesystem>

class ScratchFolder {
public:
    // INKDUEL_SIM_SCRATCH names the root; set empty, or without a writable /dev/shm, there is none and
    // players play inside the output.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    void Remove();

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

// Removes the scratch folders below `root` whose owner is provably gone: no process has its id and
// nothing holds its lock.
void RemoveStaleScratch(const std::filesystem::path& root);
