// Command-line options of the game program. Parsing never exits: it answers an error text naming the
// offending argument, and the caller exits with status 2.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    std::filesystem::path dataDir;  // empty: the platform default
    bool headless = false;
    std::filesystem::path script;
    std::optional<int> frames;
    uint64_t seed = 0;
    bool seedGiven = false;
    bool fixedDt = false;
    // Where the stepped wall clock starts (--start-time); unset: the wall time read at start-up.
    std::optional<std::chrono::system_clock::time_point> startTime;
    std::filesystem::path tables;
    std::filesystem::path remoteConfig;
    std::filesystem::path screenshot;
    std::filesystem::path dumpState;
    std::filesystem::path analytics;
    bool debugPanel = false;
    // --lang CODE: the language of the texts for this run, over the saved choice and the system's.
    std::string lang;
    // --no-render-effects: the drawn-only effects are left out (the run plays the same without them).
    bool renderOnlyEffects = true;
    // --larger-text, --calmer-motion: the system asks for them (the page does, from the browser's
    // settings); the player's own choice in the options, once made, wins.
    bool largerText = false;
    bool calmerMotion = false;
    int windowWidth = 0;  // 0: the backend's default
    int windowHeight = 0;
    bool hasWindowQuery = false;  // --has-window: answer 0 when a desktop window can be opened
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the arguments were good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
// $XDG_DATA_HOME/inkduel, else ~/.local/share/inkduel, else ./inkduel-data.
std::filesystem::path DefaultDataDir();
