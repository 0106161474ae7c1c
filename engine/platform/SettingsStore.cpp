/*
 * Holds the settings as one JSON object in memory and mirrors it to disk. The constructor reads
 * the file once; after that the getters look only at values_, while each setter or delete changes
 * values_ and then calls Save, which writes the whole object again. A getter that finds no such
 * key, or a value of the wrong type, answers with the caller's fallback.
 */
#include "engine/platform/SettingsStore.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Files::ReadResult read = Files::Read(file_);
    // values_ stays an empty object, and no file appears until the first change.
    if (read.status == Files::ReadStatus::Missing) return;
    if (read.status == Files::ReadStatus::Unreadable) {
        // Writing defaults over it would lose the installation id, the volumes and the milestones.
        writeBlocked_ = true;
        Log::Error("SETTINGS", file_.string() + " exists but cannot be read (" + read.error +
                                   "); using defaults and leaving the file as it is");
        return;
    }
    // With exceptions off, broken text comes back as a discarded value, which is not an object.
    // Valid JSON of another shape, such as an array, takes the same path.
    auto parsed = nlohmann::json::parse(read.text, nullptr, false);
    if (parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    if (auto aside = Files::MoveAside(file_))
        Log::Warning("SETTINGS",
                     file_.string() + " does not parse; kept as " + aside->string() + ", using defaults");
    else
        Log::Error("SETTINGS",
                   file_.string() + " does not parse and could not be moved aside; using defaults");
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    // A stored 2.0 is not an integer and gives the fallback. Parsed non-negative numbers are held
    // unsigned and those from SetInt signed, hence the two range checks.
    if (it == values_.end() || !it->is_number_integer()) return fallback;
    // A number the type cannot hold is as good as none.
    if (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                 : it->get<int64_t>() < std::numeric_limits<int>::min() ||
                                       it->get<int64_t>() > std::numeric_limits<int>::max())
        return fallback;
    return it->get<int>();
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return fallback;
    double value = it->get<double>();
    // A negated comparison, so that NaN, which compares false, also gives the fallback.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return fallback;
    return static_cast<float>(value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    Save();
}
void SettingsStore::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    Save();
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
    Save();
}
void SettingsStore::DeleteKey(std::string_view key) {
    values_.erase(std::string(key));
    Save();
}
void SettingsStore::DeleteAll() {
    values_ = nlohmann::json::object();
    Save();
}

void SettingsStore::Save() {
    // In both cases the change still stands in values_, but only until the store is gone.
    if (file_.empty() || writeBlocked_) return;
    bool written = Files::WriteAtomic(file_, values_.dump(2));
    // Reported once until a write works, as every change writes the file again.
    if (!written && !failureLogged_) Log::Error("SETTINGS", "cannot write " + file_.string());
    // A success clears the flag, so a later failure is logged again.
    failureLogged_ = !written;
}

}  // namespace engine
