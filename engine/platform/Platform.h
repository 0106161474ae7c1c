// Platform: what the game asks of the device. The data folder and its stores, content (text resources),
// configuration, screen size, application version, reachability, advertising id and vibration.
// Backends fill it in; tests build one over a temporary folder.
#pragma once
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/DiskSync.h"
#include "engine/platform/Files.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

struct PlatformDesc {
    std::filesystem::path dataDir;     // empty: memory only (tests)
    std::filesystem::path contentDir;  // shipped content (tables/, fonts/)
    std::filesystem::path tablesDir;   // overrides contentDir/tables when set
    std::string appVersion = "0.1.0";
    int screenWidth = 720;
    int screenHeight = 1280;
    // False where the folder is thrown away after the run (a simulated player's): the save still goes
    // through a temporary file and a rename, but is not forced to the disk, which costs a wait per save.
    bool flushSaves = true;
};

class Platform {
public:
    Platform();
    explicit Platform(PlatformDesc desc);
    ~Platform();  // after every pending disk sync
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    const std::filesystem::path& dataDir() const { return desc_.dataDir; }
    const std::filesystem::path& contentDir() const { return desc_.contentDir; }
    SettingsStore& settings() { return *settings_; }

    // Text resources by engine path: "Table/table_stageA" reads <tables>/table_stageA.csv. A table may be
    // edited by hand (--tables), so it is read as outside input: a regular file of at most 8 MB.
    std::optional<std::string> LoadTextResource(std::string_view path) const;
    Files::ReadResult ReadTextResource(std::string_view path) const;
    static constexpr size_t kMaxTextResourceBytes = size_t{8} << 20;
    std::filesystem::path ContentPath(std::string_view relative) const;

    // config.json of the data folder, with environment variables on top (see Config).
    const nlohmann::json& config() const { return config_; }
    // A configuration value: environment variable first, then config.json, then the fallback. A value of
    // the wrong type, or a number outside [min, max], is warned about once per key and the fallback holds.
    std::string ConfigString(std::string_view key, std::string_view envVar, std::string_view fallback) const;
    bool ConfigBool(std::string_view key, std::string_view envVar, bool fallback) const;
    double ConfigNumber(std::string_view key, std::string_view envVar, double fallback,
                        double min = -std::numeric_limits<double>::max(),
                        double max = std::numeric_limits<double>::max()) const;

    int screenWidth() const { return desc_.screenWidth; }
    int screenHeight() const { return desc_.screenHeight; }
    void SetScreenSize(int w, int h) {
        desc_.screenWidth = w;
        desc_.screenHeight = h;
    }
    const std::string& appVersion() const { return desc_.appVersion; }
    bool flushSaves() const { return desc_.flushSaves; }
    // Where flushed saves make their data durable off the frame: natively with flushSaves, else null
    // (the browser batches its storage syncs itself).
    DiskSync* diskSync();
    // Returns once every sync handed to diskSync() is done.
    void WaitForDiskSync();
    // A test's own disk sync in place of the platform's.
    void UseDiskSync(std::unique_ptr<DiskSync> sync) { diskSync_ = std::move(sync); }

    // Asked at each use, since the device may go on or off line at any time. Natively the routing table
    // answers; a backend (the browser's) or a test installs its own probe.
    bool NetworkReachable() const { return reachability_ ? reachability_() : false; }
    void SetReachabilityProbe(Reachability::Probe probe) { reachability_ = std::move(probe); }
    std::string advertisingId = "00000000-0000-0000-0000-000000000000";
    bool advertisingTrackingEnabled = false;  // desktop and headless have no advertising id
    // One short vibration; desktop and headless log it, tests count it.
    std::function<void()> vibrate;
    int vibrationCount = 0;
    void Vibrate();

private:
    std::unique_ptr<DiskSync> diskSync_;
    void WarnConfigOnce(std::string_view key, const std::string& message) const;
    mutable std::set<std::string, std::less<>> configWarned_;

    PlatformDesc desc_;
    std::unique_ptr<SettingsStore> settings_;
    nlohmann::json config_ = nlohmann::json::object();
    Reachability::Probe reachability_ = Reachability::NativeProbe;
};

// The current engine's settings store.
SettingsStore& Settings();

}  // namespace engine
