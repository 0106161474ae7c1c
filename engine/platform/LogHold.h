// Log::Hold: while a hold lives, the lines written on its thread are kept in it instead of written.
// Work on a thread of its own keeps its lines from racing the main thread's, which writes them once it
// takes the work's result. Holds on one thread nest; the innermost keeps the lines.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace engine::Log {

struct HeldLine {
    Level level;
    std::string subsystem, message;
};

class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    // The lines kept so far; the hold keeps holding.
    std::vector<HeldLine> Take();
    void Keep(HeldLine line) { lines_.push_back(std::move(line)); }

private:
    std::vector<HeldLine> lines_;
    Hold* outer_;
};

// Writes held lines, in their order, as if written now.
void Replay(const std::vector<HeldLine>& lines);

}  // namespace engine::Log
