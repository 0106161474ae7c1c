// Automation scripts: JSON Lines, one action a line, applied at the start of its frame. Loading checks
// every line; a bad one is reported with its line number and the run exits with status 2.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec.h"

// The longest run a script or --frames may ask for (about 46 hours at 60 frames a second).
inline constexpr int kMaxScriptFrame = 10'000'000;
// A script file is read whole; one larger than this is refused before it is read.
inline constexpr size_t kMaxScriptBytes = size_t{64} << 20;

struct ScriptAction {
    enum class Kind { Down, Move, Up, Key, Tap, Text, Screenshot, Dump, Ads, Close };
    int frame = 0;
    Kind kind = Kind::Dump;
    engine::Vec2 point{};  // reference pixels, origin lower left
    std::string value;     // key name, handler, file, ads mode, what to close, input field name
    std::string text;      // typed text
    int line = 0;          // line of the script, for messages
};

struct Script {
    std::vector<ScriptAction> actions;  // in frame order, file order within a frame
    int LastFrame() const { return actions.empty() ? 0 : actions.back().frame; }
};

struct ScriptLoadResult {
    Script script;
    std::string error;  // "script a.jsonl line 3: ..." when a line is bad
};

ScriptLoadResult LoadScript(const std::filesystem::path& file);
ScriptLoadResult ParseScript(const std::string& text, const std::string& name);
