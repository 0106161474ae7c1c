// The one seeded random generator of the process (--seed), so scripted runs repeat exactly.
#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace engine::Random {

void InitState(uint64_t seed);
std::mt19937_64& Generator();
// [min, max) for integers, as game code expects of an integer range.
int Range(int minInclusive, int maxExclusive);
// [min, max] for floats.
float Range(float minInclusive, float maxInclusive);
float value();  // [0, 1]

// A version-4 GUID from the seeded generator.
struct Guid {
    std::array<uint8_t, 16> bytes{};
    std::string ToString() const;  // 36 characters, lowercase, 8-4-4-4-12
    // Byte order, first byte first (a defaulted <=> over std::array is not in every library we build with).
    bool operator==(const Guid& o) const { return bytes == o.bytes; }
    bool operator<(const Guid& o) const { return bytes < o.bytes; }
};
Guid NewGuid();

}  // namespace engine::Random
