// The one seeded random generator of the process (--seed), so scripted runs repeat exactly. The ranges are
// computed here rather than by the standard distributions, so every standard library draws the same numbers.
#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace engine::Random {

void InitState(uint64_t seed);
// Seeds from the operating system's entropy, so installations and launches without --seed differ.
void InitFromEntropy();
std::mt19937_64& Generator();
// [min, max) for integers, as game code expects of an integer range; unbiased (Lemire's rejection).
int Range(int minInclusive, int maxExclusive);
// [min, max] for floats: min + (max - min) * ((draw >> 40) * 2^-24), each step rounded to float.
float Range(float minInclusive, float maxInclusive);
float value();  // [0, 1]

// Purely visual randomness (shakes): a generator of its own, so how many frames an effect runs never moves
// what the game draws next.
float EffectRange(float minInclusive, float maxInclusive);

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
