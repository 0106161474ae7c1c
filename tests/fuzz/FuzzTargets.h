// One entry per parser of outside input: the CSV reader, the table loader, the save decoder, the script
// reader, remote configuration, config.json and settings.json. libFuzzer feeds them arbitrary bytes
// (libfuzzer/FuzzMain.cpp); the normal test suite replays the seeds and every kept crash input through the
// same entries. An entry returns on any input; a broken invariant aborts with a line saying which.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

void Csv(const uint8_t* data, size_t size);
void Tables(const uint8_t* data, size_t size);
void Save(const uint8_t* data, size_t size);
void Script(const uint8_t* data, size_t size);
void RemoteConfig(const uint8_t* data, size_t size);
void ConfigFile(const uint8_t* data, size_t size);
void SettingsFile(const uint8_t* data, size_t size);

struct Target {
    std::string_view name;  // the folder of its seeds and kept inputs
    void (*run)(const uint8_t*, size_t);
};
const std::vector<Target>& Targets();

}  // namespace fuzz
