// The key-value settings store: string, int and float values by key, kept as one JSON object in
// settings.json of the data folder and rewritten atomically after every change. A file that does not
// parse is moved aside and the store starts empty; one that exists but cannot be read is never written
// over. Without a file path it lives in memory only.
#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    SettingsStore() = default;
    explicit SettingsStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const nlohmann::json& values() const { return values_; }

private:
    void Save();
    std::filesystem::path file_;
    bool writeBlocked_ = false;
    bool failureLogged_ = false;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
