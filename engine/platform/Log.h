// Log: one line per message with a subsystem prefix ("TABLE: ..."). Tests can capture the lines.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view subsystem, std::string_view message);
inline void Info(std::string_view subsystem, std::string_view message) {
    Write(Level::Info, subsystem, message);
}
inline void Warning(std::string_view subsystem, std::string_view message) {
    Write(Level::Warning, subsystem, message);
}
inline void Error(std::string_view subsystem, std::string_view message) {
    Write(Level::Error, subsystem, message);
}

// Outside text quoted in a message: `text` in double quotes, cut after `max` bytes with its length said,
// so a huge value never becomes a huge line.
std::string Quote(std::string_view text, size_t max = 80);

// Replaces the output (stderr by default); pass nullptr to restore it.
using Sink = std::function<void(Level, const std::string& line)>;
void SetSink(Sink sink);
// Messages below this level are dropped (Info by default).
void SetMinimumLevel(Level level);

}  // namespace engine::Log
