// The software GL driver and every library it brings in (its shader compiler among them), loaded and
// relocated once by the run before it forks its players: each player then finds them loaded and shares
// their pages instead of loading them again, which was a large part of a player's system time. Only
// code is shared: the display is closed again, so each player still opens a driver state of its own.
#pragma once
#include <vector>

class LoadedGlDriver {
public:
    // Opens and closes a GL context, keeping what that loaded; without GL it keeps nothing.
    LoadedGlDriver();
    ~LoadedGlDriver();
    LoadedGlDriver(const LoadedGlDriver&) = delete;
    LoadedGlDriver& operator=(const LoadedGlDriver&) = delete;

private:
    std::vector<void*> libraries_;  // dlopen handles, one reference each
};
