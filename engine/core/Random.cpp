#include "engine/core/Random.h"

namespace engine::Random {

namespace {

std::mt19937_64& EffectGenerator() {
    static std::mt19937_64 generator(0x5eed5eedu);
    return generator;
}

uint32_t Below(uint32_t bound) {
    // Lemire's multiply-and-reject on the top 32 bits of each draw: unbiased, and the same on every library,
    // unlike the standard distributions whose algorithms each library picks for itself.
    if (bound == 0) return 0;
    uint64_t product = (Generator()() >> 32) * static_cast<uint64_t>(bound);
    uint32_t low = static_cast<uint32_t>(product);
    if (low < bound) {
        uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = (Generator()() >> 32) * static_cast<uint64_t>(bound);
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

float Unit() {
    // u = (draw >> 40) * 2^-24: the top 24 bits, so every value in [0, 1) is an exact float.
    return static_cast<float>(Generator()() >> 40) * 0x1.0p-24f;
}

}  // namespace

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(20261222u);  // replaced by --seed
    return generator;
}

void InitState(uint64_t seed) {
    Generator().seed(seed);
}

void InitFromEntropy() {
    std::random_device entropy;
    uint64_t seed = (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
    InitState(seed);
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint32_t offset =
        span > UINT32_MAX ? static_cast<uint32_t>(Generator()() >> 32) : Below(static_cast<uint32_t>(span));
    return static_cast<int>(static_cast<int64_t>(minInclusive) + offset);
}

float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    float span = maxInclusive - minInclusive;
    float scaled = span * Unit();  // two rounded steps, never fused, so every compiler gets the same float
    return minInclusive + scaled;
}

float EffectRange(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    float span = maxInclusive - minInclusive;
    float scaled = span * (static_cast<float>(EffectGenerator()() >> 40) * 0x1.0p-24f);
    return minInclusive + scaled;
}

float value() {
    return Range(0.f, 1.f);
}

std::string Guid::ToString() const {
    static const char* hex = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(hex[bytes[i] >> 4]);
        s.push_back(hex[bytes[i] & 15]);
    }
    return s;
}

Guid NewGuid() {
    Guid g;
    uint64_t a = Generator()(), b = Generator()();
    for (int i = 0; i < 8; ++i) {
        g.bytes[i] = static_cast<uint8_t>(a >> (i * 8));
        g.bytes[8 + i] = static_cast<uint8_t>(b >> (i * 8));
    }
    g.bytes[6] = (g.bytes[6] & 0x0f) | 0x40;  // version 4
    g.bytes[8] = (g.bytes[8] & 0x3f) | 0x80;  // RFC 4122 variant
    return g;
}

}  // namespace engine::Random
