#include "engine/platform/SettingsStore.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// settings.json holds a few short values; anything near these bounds is not ours.
constexpr size_t kMaxFileBytes = size_t{256} << 10;
constexpr size_t kMaxKeyBytes = 256;
constexpr size_t kMaxTextBytes = 4096;

bool IsFlat(const std::string& key, const nlohmann::json& value) {
    if (key.size() > kMaxKeyBytes) return false;
    if (value.is_string()) return value.get_ref<const std::string&>().size() <= kMaxTextBytes;
    return value.is_primitive();
}
}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Files::ReadResult read = Files::Read(file_, kMaxFileBytes);
    if (read.status == Files::ReadStatus::Missing) return;
    if (read.status == Files::ReadStatus::Unreadable) {
        // Writing defaults over it would lose the installation id, the volumes and the milestones.
        writeBlocked_ = true;
        Log::Error("SETTINGS", file_.string() + " exists but cannot be read (" + read.error +
                                   "); using defaults and leaving the file as it is");
        return;
    }
    nlohmann::json parsed;
    std::string why = "does not parse";
    Dropped dropped;
    if (read.status == Files::ReadStatus::TooLarge) {
        why = "is " + read.error;
    } else {
        // A nested value under a top-level key is skipped as it is read (the parser does not recurse), so
        // no depth of nesting reaches the writer.
        std::string key;
        using Event = nlohmann::json::parse_event_t;
        parsed = nlohmann::json::parse(
            read.text,
            [&](int depth, Event event, nlohmann::json& value) {
                if (depth == 1 && event == Event::key && value.is_string()) key = value.get<std::string>();
                if (depth != 1 || (event != Event::object_start && event != Event::array_start)) return true;
                dropped.Note(key);
                return false;
            },
            false);
    }
    if (parsed.is_object()) {
        KeepFlatValues(std::move(parsed), dropped);
        return;
    }
    if (auto aside = Files::MoveAside(file_))
        Log::Warning("SETTINGS",
                     file_.string() + " " + why + "; kept as " + aside->string() + ", using defaults");
    else
        Log::Error("SETTINGS", file_.string() + " " + why + " and could not be moved aside; using defaults");
}

void SettingsStore::KeepFlatValues(nlohmann::json parsed, Dropped dropped) {
    // Keys other builds wrote are kept as long as they are flat and short, so rewriting the file never
    // makes it grow beyond what it held.
    for (auto& item : parsed.items()) {
        if (IsFlat(item.key(), item.value()))
            values_[item.key()] = std::move(item.value());
        else if (!item.value().is_discarded())  // skipped while parsing, already counted
            dropped.Note(item.key());
    }
    if (dropped.count > 0)
        Log::Warning("SETTINGS", file_.string() + ": dropped " + std::to_string(dropped.count) +
                                     " nested or oversized value(s), the first under \"" + dropped.first +
                                     "\"");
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
