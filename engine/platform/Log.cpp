/*
 * Filters messages by level, joins prefix and text into one line, and passes it to the installed
 * sink or to stderr; the sink and the level are shared by the whole process.
 */
#include "engine/platform/Log.h"

#include <cstdio>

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
}  // namespace

void Write(Level level, std::string_view subsystem, std::string_view message) {
    if (level < MinimumLevel()) return;
    std::string line;
    line.reserve(subsystem.size() + message.size() + 2);
    line.append(subsystem).append(": ").append(message);
    // An empty function tests false, so SetSink(nullptr) brings stderr back.
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}
void SetMinimumLevel(Level level) {
    MinimumLevel() = level;
}

}  // namespace engine::Log
