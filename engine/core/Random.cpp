#include "engine/core/Random.h"

namespace engine::Random {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(20261222u);  // replaced by --seed
    return generator;
}

void InitState(uint64_t seed) {
    Generator().seed(seed);
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Generator());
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
