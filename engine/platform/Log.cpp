/*
 * Joins subsystem and message into one line for the sink or stderr, unless the calling thread has
 * a hold, which then keeps the message instead. Holds nest per thread, and the innermost one
 * receives. The sink and minimum level are shared by all threads and have no lock here.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/platform/LogHold.h"

namespace engine::Log {
namespace {
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
Level& MinimumLevel() {
    static Level level = Level::Info;
    return level;
}
// Each thread's own, so work held on one thread never keeps another's lines.
Hold*& InnermostHold() {
    thread_local Hold* hold = nullptr;
    return hold;
}
}  // namespace

// Holds form a stack through outer_, so they must end in the reverse order of their creation.
Hold::Hold() : outer_(InnermostHold()) {
    InnermostHold() = this;
}
Hold::~Hold() {
    InnermostHold() = outer_;
}
std::vector<HeldLine> Hold::Take() {
    return std::exchange(lines_, {});
}

void Write(Level level, std::string_view subsystem, std::string_view message) {
    // Comes before the level check, so the minimum level in force at replay decides what is
    // dropped.
    if (Hold* hold = InnermostHold()) {
        hold->Keep({level, std::string(subsystem), std::string(message)});
        return;
    }
    if (level < MinimumLevel()) return;
    std::string line;
    line.reserve(subsystem.size() + message.size() + 2);
    line.append(subsystem).append(": ").append(message);
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string Quote(std::string_view text, size_t max) {
    std::string out;
    out.reserve(std::min(text.size(), max) + 32);
    out.push_back('"');
    out.append(text.substr(0, max));
    if (text.size() <= max) {
        out.push_back('"');
        return out;
    }
    out.append("...\" (").append(std::to_string(text.size())).append(" bytes)");
    return out;
}

// Goes through Write again, so a hold still active on this thread takes the lines in turn.
void Replay(const std::vector<HeldLine>& lines) {
    for (const HeldLine& line : lines) Write(line.level, line.subsystem, line.message);
}

void SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}
void SetMinimumLevel(Level level) {
    MinimumLevel() = level;
}

}  // namespace engine::Log
