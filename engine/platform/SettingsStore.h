// The key-value settings store: string, int and float values by key, kept as one JSON object in
// settings.json of the data folder and rewritten atomically after every change. A file that does not
// parse (or is too large or too deeply nested) is moved aside and the store starts empty; one that exists
// but cannot be read is never written over. Only flat values of bounded size are kept from the file, so a
// rewrite never grows it. Without a file path it lives in memory only.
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
    struct Dropped {
        int count = 0;
        std::string first;  // the first key dropped, cut short for the log
        void Note(const std::string& key) {
            if (count++ == 0) first = key.substr(0, 80);
        }
    };
    void KeepFlatValues(nlohmann::json parsed, Dropped dropped);
    std::filesystem::path file_;
    bool writeBlocked_ = false;
    bool failureLogged_ = false;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
