#include "engine/platform/Platform.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/core/Compat.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

Platform::Platform() : Platform(PlatformDesc{}) {}

Platform::Platform(PlatformDesc desc) : desc_(std::move(desc)) {
    if (desc_.dataDir.empty()) {
        settings_ = std::make_unique<SettingsStore>();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(desc_.dataDir, ec);
    if (ec)
        Log::Error("PLATFORM", "cannot create data folder " + desc_.dataDir.string() + ": " + ec.message());
    settings_ = std::make_unique<SettingsStore>(desc_.dataDir / "settings.json");
    if (auto text = Files::ReadText(desc_.dataDir / "config.json")) {
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_object())
            config_ = std::move(parsed);
        else
            Log::Warning("CONFIG", (desc_.dataDir / "config.json").string() + " does not parse; ignored");
    }
}

std::filesystem::path Platform::ContentPath(std::string_view relative) const {
    return desc_.contentDir / std::filesystem::path(relative);
}

std::optional<std::string> Platform::LoadTextResource(std::string_view path) const {
    constexpr std::string_view tablePrefix = "Table/";
    if (path.substr(0, tablePrefix.size()) == tablePrefix) {
        auto dir = desc_.tablesDir.empty() ? desc_.contentDir / "tables" : desc_.tablesDir;
        return Files::ReadText(dir / (std::string(path.substr(tablePrefix.size())) + ".csv"));
    }
    return Files::ReadText(desc_.contentDir / std::filesystem::path(path));
}

std::string Platform::ConfigString(std::string_view key, std::string_view envVar,
                                   std::string_view fallback) const {
    if (!envVar.empty())
        if (const char* v = std::getenv(std::string(envVar).c_str())) return v;
    auto it = config_.find(key);
    if (it != config_.end() && it->is_string()) return it->get<std::string>();
    return std::string(fallback);
}

bool Platform::ConfigBool(std::string_view key, std::string_view envVar, bool fallback) const {
    if (!envVar.empty())
        if (const char* v = std::getenv(std::string(envVar).c_str())) {
            std::string s = v;
            return s == "1" || s == "true" || s == "yes";
        }
    auto it = config_.find(key);
    if (it != config_.end() && it->is_boolean()) return it->get<bool>();
    return fallback;
}

double Platform::ConfigNumber(std::string_view key, std::string_view envVar, double fallback) const {
    if (!envVar.empty())
        if (const char* v = std::getenv(std::string(envVar).c_str())) {
            double value = 0;
            auto [end, ec] = FromChars(v, v + std::strlen(v), value);
            if (ec == std::errc() && *end == 0) return value;
            Log::Warning("CONFIG", std::string(envVar) + ": '" + v + "' is not a number; using the default");
            return fallback;
        }
    auto it = config_.find(key);
    if (it == config_.end()) return fallback;
    if (it->is_number()) return it->get<double>();
    Log::Warning("CONFIG", "config.json " + std::string(key) + " is not a number; using the default");
    return fallback;
}

void Platform::Vibrate() {
    ++vibrationCount;
    if (vibrate)
        vibrate();
    else
        Log::Info("VIBRATE", "pop");
}

SettingsStore& Settings() {
    return Engine::Current().platform().settings();
}

}  // namespace engine
