#include "engine/platform/Log.h"

#include <algorithm>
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

void SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}
void SetMinimumLevel(Level level) {
    MinimumLevel() = level;
}

}  // namespace engine::Log
