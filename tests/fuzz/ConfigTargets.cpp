// Remote configuration answers, config.json and settings.json, as the game reads them.
#include <cmath>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "game/services/LocalAdService.h"
#include "game/services/LocalRemoteConfigService.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

void RemoteConfig(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string badKey;
    auto values = LocalRemoteConfigService::ParseAnswer(text, badKey);
    if (!values) return;
    FUZZ_CHECK(badKey.empty());
    // The table choice truncates toward zero; any number, even one parsed as infinity, picks a table.
    for (const auto& entry : *values) (void)std::trunc(entry.second);
}

void ConfigFile(const uint8_t* data, size_t size) {
    QuietLog();
    static const std::filesystem::path dir = ScratchDir() / "config";
    std::filesystem::create_directories(dir);
    WriteFile(dir / "config.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::PlatformDesc desc;
    desc.dataDir = dir;
    engine::Platform platform(desc);
    LocalAdSettings ads = LocalAdSettings::FromConfig(platform);
    for (float seconds : {ads.initDelay, ads.loadDelay, ads.interstitialCountdown, ads.rewardedCountdown})
        FUZZ_CHECK(seconds >= 0 && seconds <= 3600);
    FUZZ_CHECK(ads.fillRate >= 0 && ads.fillRate <= 1);
    (void)platform.ConfigBool("debug_panel", "", false);
    (void)platform.ConfigString("save_key", "", "fallback");
    (void)platform.ConfigString("ads_banner_unit", "", "unit");
}

void SettingsFile(const uint8_t* data, size_t size) {
    QuietLog();
    static const std::filesystem::path dir = ScratchDir() / "settings";
    // A store that does not parse is moved aside; each input starts from an empty folder.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    WriteFile(dir / "settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::SettingsStore store(dir / "settings.json");
    for (const auto& item : store.values().items()) {
        FUZZ_CHECK(store.HasKey(item.key()));
        FUZZ_CHECK(item.value().is_primitive());  // nothing nested is kept
        (void)store.GetInt(item.key(), 7);
        FUZZ_CHECK(std::isfinite(store.GetFloat(item.key(), 0.5f)));
        (void)store.GetString(item.key(), "x");
    }
    // A rewrite holds the file's own keys and no more: indentation and number spelling add a little a key.
    const size_t keys = store.values().size();
    store.SetInt("fuzzWrite", 1);
    if (auto written = engine::Files::ReadText(dir / "settings.json"))
        FUZZ_CHECK(written->size() <= size + 32 * (keys + 1) + 64);
}

}  // namespace fuzz
