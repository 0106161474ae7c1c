// The simulator's command line: run, merge and report. Parsing never exits; it answers an error text.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SimRunOptions {
    int players = 0;
    int stages = 0;
    char table = 0;  // 'A' or 'B'; 0 leaves the choice to the game
    std::filesystem::path tables;
    std::string policy = "casual";
    uint64_t seed = 1;
    int jobs = 1;
    int shard = 1, shards = 1;  // --shard I/M
    std::filesystem::path out;
    bool progress = true;           // --no-progress for logs
    bool force = false;             // --force: replace the run the folder holds
    bool resume = false;            // --resume: go on with the run the folder holds (or start it there)
    std::vector<std::string> args;  // the command line after the program's name, for the resume hint
    int screenWidth = 720, screenHeight = 1280;
    // Where every player's calendar clock starts (--start-time); fixed, so shards run at any hour agree.
    std::string startTime = "2026-01-01T00:00:00Z";
};

struct SimReportOptions {
    std::vector<std::filesystem::path> inputs;   // the logs, or folders searched for *.jsonl
    std::vector<std::filesystem::path> compare;  // --compare A B: two runs side by side
    std::filesystem::path out = "report.html";
};

struct SimMergeOptions {
    std::vector<std::filesystem::path> shards;
    std::filesystem::path out;
    bool force = false;  // --force: replace the run the output folder holds
};

struct SimCommand {
    enum class Kind { Run, Report, Merge, Help } kind = Kind::Help;
    SimRunOptions run;
    SimReportOptions report;
    SimMergeOptions merge;
    std::string error;
};

SimCommand ParseSimCommand(const std::vector<std::string>& args);
std::string SimUsage();
