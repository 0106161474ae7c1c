/*
 * Answers number lookups from a local JSON file that plays the part of a fetched configuration. A
 * fetch reads and parses the file without holding the mutex, then stores the values and the fetch
 * record together under it. Fetched values stay invisible to GetDouble until ActivateFetched
 * copies them, so the order is fetch, check Info, activate, read.
 */
#include "game/services/LocalRemoteConfigService.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonBounds.h"
#include "engine/platform/Log.h"

std::string ToString(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

std::string FormatFetchTime(std::chrono::system_clock::time_point t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    // gmtime_r fills the local struct, so calls on different threads share no buffer; the text is
    // in UTC.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

LocalRemoteConfigService::LocalRemoteConfigService(std::filesystem::path file, bool synchronous)
    : file_(std::move(file)), synchronous_(synchronous) {}

LocalRemoteConfigService::~LocalRemoteConfigService() {
    // The worker uses this object's members, so it must end before they go; destroying a joinable
    // std::thread would also end the program.
    if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    done(DependencyStatus::Available);  // nothing to install for a local file
}

void LocalRemoteConfigService::SetDefaults(const std::map<std::string, double>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

void LocalRemoteConfigService::FetchAsync(double, std::function<void()> done) {
    if (synchronous_) {
        Fetch();
        done();
        return;
    }
    // Assigning to a std::thread that is still joinable terminates the program, so a second fetch
    // waits here for the first. The callback must not start a fetch from the worker, as the thread
    // would then join itself.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this, done = std::move(done)] {
        Fetch();
        done();
    });
}

std::optional<std::map<std::string, double>> LocalRemoteConfigService::ParseAnswer(const std::string& text,
                                                                                   std::string& badKey) {
    auto json = engine::ParseBoundedJson<nlohmann::json>(text);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::map<std::string, double> values;
    for (const auto& item : json.items()) {
        // Remote values are numbers; a garbled answer is a failed fetch, not a zero.
        if (!item.value().is_number()) {
            // One bad value rejects the whole answer: {"a": 1, "b": "x"} sets badKey to b and the
            // value of a is dropped.
            badKey = item.key();
            return std::nullopt;
        }
        values[item.key()] = item.value().get<double>();
    }
    return values;
}

void LocalRemoteConfigService::Fetch() {
    ConfigInfo info;
    std::map<std::string, double> values;
    // A small answer: anything larger, or not a regular file, is a failed fetch.
    constexpr size_t kMaxAnswerBytes = size_t{256} << 10;
    engine::Files::ReadResult read = engine::Files::Read(file_, kMaxAnswerBytes);
    std::optional<std::string> text;
    if (read.status == engine::Files::ReadStatus::Ok) text = std::move(read.text);
    std::string bad;
    auto parsed = text ? ParseAnswer(*text, bad) : std::nullopt;
    if (!parsed) {
        // A missing file fails without a warning, while other read errors are logged.
        if (read.status != engine::Files::ReadStatus::Ok && read.status != engine::Files::ReadStatus::Missing)
            engine::Log::Warning(
                "REMOTE", "remote configuration " + file_.string() + " cannot be read (" + read.error + ")");
        else if (!bad.empty())
            engine::Log::Warning(
                "REMOTE", "remote configuration value " + engine::Log::Quote(bad) + " is not a number");
        else if (text)
            engine::Log::Warning("REMOTE",
                                 "remote configuration " + file_.string() + " is not a JSON object");
        info.lastFetchStatus = LastFetchStatus::Failure;
        info.lastFetchFailureReason = FetchFailureReason::Error;
    } else {
        values = std::move(*parsed);
        info.lastFetchStatus = LastFetchStatus::Success;
        info.fetchTime = std::chrono::system_clock::now();
    }
    std::lock_guard lock(mutex_);
    // After a failure the map is empty and replaces the earlier fetched values; active_ keeps what
    // was activated before.
    fetched_ = std::move(values);
    info_ = info;
}

ConfigInfo LocalRemoteConfigService::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void LocalRemoteConfigService::ActivateFetched() {
    std::lock_guard lock(mutex_);
    // The whole map is replaced, so a key the new answer leaves out falls back to its default.
    active_ = fetched_;
}

double LocalRemoteConfigService::GetDouble(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return 0;
}
