/*
 * Joins a data folder, a content folder and environment variables into one object that answers for
 * settings, text resources and configuration values. Construction does the data folder's work up
 * front: it creates the folder, opens the settings store in it and loads config.json into memory,
 * logging trouble and carrying on with defaults. Configuration lookups then use that loaded copy,
 * while the environment is asked again at each call. They share one record of the keys already
 * warned about. The disk sync is made only when first asked for.
 */
#include "engine/platform/Platform.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/core/Compat.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonBounds.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr size_t kMaxConfigBytes = size_t{256} << 10;
}  // namespace

// The default description has no data folder, so this platform keeps its settings in memory and
// has an empty configuration.
Platform::Platform() : Platform(PlatformDesc{}) {}

Platform::~Platform() = default;

// A sync already present, made here or installed by UseDiskSync, is returned before flushSaves or
// the build is considered, so a test's own works in both cases.
DiskSync* Platform::diskSync() {
    if (diskSync_) return diskSync_.get();
#ifdef __EMSCRIPTEN__
    return nullptr;
#else
    if (!desc_.flushSaves) return nullptr;
    diskSync_ = std::make_unique<DiskSync>();
    return diskSync_.get();
#endif
}

// Looks at the member instead of calling diskSync(), so waiting never creates a sync just to find
// it idle.
void Platform::WaitForDiskSync() {
    if (diskSync_) diskSync_->Wait();
}

Platform::Platform(PlatformDesc desc) : desc_(std::move(desc)) {
    if (desc_.dataDir.empty()) {
        // settings_ is set on this path too, because settings() dereferences it unchecked. config_
        // stays an empty object, so lookups give the environment's value or the fallback.
        settings_ = std::make_unique<SettingsStore>();
        return;
    }
    std::error_code ec;
    // Must come before the store and config.json are opened inside the folder. The error_code
    // overload reports failure without throwing, and construction goes on.
    std::filesystem::create_directories(desc_.dataDir, ec);
    if (ec)
        Log::Error("PLATFORM", "cannot create data folder " + desc_.dataDir.string() + ": " + ec.message());
    settings_ = std::make_unique<SettingsStore>(desc_.dataDir / "settings.json");
    const std::filesystem::path configFile = desc_.dataDir / "config.json";
    Files::ReadResult config = Files::Read(configFile, kMaxConfigBytes);
    if (config.status == Files::ReadStatus::Ok) {
        auto parsed = ParseBoundedJson<nlohmann::json>(config.text);
        // config_ is replaced only by an object, so a top-level array or bare value is ignored
        // like a parse failure.
        if (parsed.is_object())
            config_ = std::move(parsed);
        else
            Log::Warning("CONFIG", configFile.string() + " does not parse (or nests too deep); ignored");
    } else if (config.status != Files::ReadStatus::Missing) {
        // A missing config.json is normal and passes silently; other read failures, such as a file
        // over the size limit, are logged.
        Log::Warning("CONFIG", configFile.string() + " cannot be read (" + config.error + "); ignored");
    }
}

std::filesystem::path Platform::ContentPath(std::string_view relative) const {
    return desc_.contentDir / std::filesystem::path(relative);
}

// Folds each kind of read failure into nullopt; a caller that needs the reason uses
// ReadTextResource.
std::optional<std::string> Platform::LoadTextResource(std::string_view path) const {
    Files::ReadResult r = ReadTextResource(path);
    if (r.status != Files::ReadStatus::Ok) return std::nullopt;
    return std::move(r.text);
}

Files::ReadResult Platform::ReadTextResource(std::string_view path) const {
    constexpr std::string_view tablePrefix = "Table/";
    // substr clamps to the path's length, so a path shorter than the prefix simply compares
    // unequal. Only table paths get ".csv" appended; others must carry their own extension.
    if (path.substr(0, tablePrefix.size()) == tablePrefix) {
        auto dir = desc_.tablesDir.empty() ? desc_.contentDir / "tables" : desc_.tablesDir;
        return Files::Read(dir / (std::string(path.substr(tablePrefix.size())) + ".csv"),
                           kMaxTextResourceBytes);
    }
    return Files::Read(desc_.contentDir / std::filesystem::path(path), kMaxTextResourceBytes);
}

void Platform::WarnConfigOnce(std::string_view key, const std::string& message) const {
    // insert reports true only for a new key. Environment and config.json problems share the key,
    // so whichever is met first is the one logged.
    if (configWarned_.insert(std::string(key)).second) Log::Warning("CONFIG", message);
}

namespace {
std::string NumberText(double v) {
    std::string s = std::to_string(v);
    // to_string writes six decimals: 0.25 becomes "0.250000", then "0.25"; 720 becomes
    // "720.000000", then "720." and, with the point dropped below, "720".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

std::string Platform::ConfigString(std::string_view key, std::string_view envVar,
                                   std::string_view fallback) const {
    // getenv needs a terminated string, hence the copy of the view. A variable that is set but
    // empty still counts and returns "".
    if (!envVar.empty())
        if (const char* v = std::getenv(std::string(envVar).c_str())) return v;
    auto it = config_.find(key);
    if (it == config_.end()) return std::string(fallback);
    if (it->is_string()) return it->get<std::string>();
    // The default itself may be a key; it is not written to the log.
    WarnConfigOnce(key, "config.json " + std::string(key) + " is not text; using the default");
    return std::string(fallback);
}

bool Platform::ConfigBool(std::string_view key, std::string_view envVar, bool fallback) const {
    const std::string byDefault = std::string("; using the default ") + (fallback ? "true" : "false");
    if (!envVar.empty())
        if (const char* v = std::getenv(std::string(envVar).c_str())) {
            std::string s = v;
            if (s == "1" || s == "true" || s == "yes") return true;
            // A variable set to nothing means false, not the fallback. Matching is case-sensitive,
            // so "TRUE" is warned about, and config.json is not consulted after a bad variable.
            if (s == "0" || s == "false" || s == "no" || s.empty()) return false;
            WarnConfigOnce(key, std::string(envVar) + ": '" + s +
                                    "' is not a switch (1/0, true/false, yes/no)" + byDefault);
            return fallback;
        }
    auto it = config_.find(key);
    if (it == config_.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    WarnConfigOnce(key, "config.json " + std::string(key) + " is not true or false" + byDefault);
    return fallback;
}

// Bounds are inclusive and apply to the variable and to config.json, but the fallback is returned
// unchecked.
double Platform::ConfigNumber(std::string_view key, std::string_view envVar, double fallback, double min,
                              double max) const {
    const std::string byDefault = "; using the default " + NumberText(fallback);
    // Out-of-range values include infinity (1e300 stored in a float) and NaN.
    auto inRange = [&](double v) { return v >= min && v <= max; };
    auto range = [&] { return " is outside " + NumberText(min) + ".." + NumberText(max); };
    if (!envVar.empty())
        if (const char* v = std::getenv(std::string(envVar).c_str())) {
            double value = 0;
            auto [end, ec] = FromChars(v, v + std::strlen(v), value);
            // Parsing must reach the terminator: "12px" stops at the 'p' and is refused instead of
            // being read as 12.
            if (ec != std::errc() || *end != 0) {
                WarnConfigOnce(key, std::string(envVar) + ": '" + v + "' is not a number" + byDefault);
                return fallback;
            }
            if (inRange(value)) return value;
            WarnConfigOnce(key, std::string(envVar) + ": " + v + range() + byDefault);
            return fallback;
        }
    auto it = config_.find(key);
    if (it == config_.end()) return fallback;
    if (!it->is_number()) {
        WarnConfigOnce(key, "config.json " + std::string(key) + " is not a number" + byDefault);
        return fallback;
    }
    double value = it->get<double>();
    if (inRange(value)) return value;
    WarnConfigOnce(key, "config.json " + std::string(key) + " " + it->dump() + range() + byDefault);
    return fallback;
}

void Platform::Vibrate() {
    // Counted before the hook is looked at, so the count rises with or without one.
    ++vibrationCount;
    if (vibrate)
        vibrate();
    else
        Log::Info("VIBRATE", "pop");
}

// Needs a current engine; the reference lasts as long as that engine's platform.
SettingsStore& Settings() {
    return Engine::Current().platform().settings();
}

}  // namespace engine
