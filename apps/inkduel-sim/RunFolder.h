// A run folder holds one run: what a run writes there (run.json, attempts.csv, players/pNNNNNNN, the
// lock and the files being moved in), how a run claims a folder (fresh, --force, --resume) and run.json's
// states: "running" (with the owner's process id and host), "interrupted" and "complete".
#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

std::string PlayerFolder(int player);
// The player's number of a folder named pNNNNNNN; none for any other name.
std::optional<int> PlayerOfFolder(const std::string& name);

// A file or folder below a run folder that a run does not write, or "" when there is none.
std::string ForeignEntry(const std::filesystem::path& out);
// Whether the folder holds anything a run writes.
bool HoldsRun(const std::filesystem::path& out);
// Removes what a run writes in `out` and nothing else; false with `error` on a failure.
bool RemoveRunFiles(const std::filesystem::path& out, std::string& error);

// The run.json of `out`; a discarded value when there is none or it is not JSON.
nlohmann::ordered_json ReadRunRecord(const std::filesystem::path& out);
// Written to a new file renamed over the old, so a killed run never leaves half a record.
bool WriteRunRecord(const std::filesystem::path& out, const nlohmann::ordered_json& record);
// Whether a "running" record's owner is alive: same host and its process still there.
bool OwnerAlive(const nlohmann::ordered_json& record);
std::string HostName();

// The first key of `want` whose value differs from `have`'s, or "" when they agree on all of them.
std::string DifferingKey(const nlohmann::ordered_json& want, const nlohmann::ordered_json& have);

// The folder's lock, held by the run and every player it forked (they inherit it), so it is free only
// when none of them is alive. -1 when it cannot be taken (without waiting) or opened.
int LockRunFolder(const std::filesystem::path& out, bool wait);
