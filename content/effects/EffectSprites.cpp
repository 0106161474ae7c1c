#include "content/effects/EffectSprites.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr int kSize = 64;

template <class Alpha>
std::shared_ptr<engine::Texture> Paint(Alpha alpha) {
    auto t = std::make_shared<engine::Texture>(kSize, kSize);
    float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Coordinates from -1 to 1 across the sprite.
            float u = (x - c) / c, v = (y - c) / c;
            t->SetPixel(x, y, {1, 1, 1, std::clamp(alpha(u, v), 0.f, 1.f)});
        }
    t->Apply();
    return t;
}

std::shared_ptr<engine::Texture> PaintSoftDot() {
    // A solid core that fades out towards the rim.
    return Paint([](float u, float v) {
        float d = std::hypot(u, v);
        return d < 0.45f ? 1.f : 1.f - (d - 0.45f) / 0.55f;
    });
}

std::shared_ptr<engine::Texture> PaintSpark() {
    // Two crossed, tapering rays over a small glow.
    return Paint([](float u, float v) {
        float au = std::fabs(u), av = std::fabs(v);
        float ray = std::max(1.f - au * 1.05f - av * 9.f, 1.f - av * 1.05f - au * 9.f);
        float glow = 0.8f - std::hypot(u, v) * 1.6f;
        return std::max(ray * 1.6f, glow);
    });
}

std::shared_ptr<engine::Texture> PaintCoin() {
    // The coin icon's look: a darker rim around a bright face with a stamped inner ring.
    auto t = std::make_shared<engine::Texture>(kSize, kSize);
    float c = (kSize - 1) * 0.5f, r = kSize * 0.5f - 1;
    const engine::Color rim{0.85f, 0.55f, 0.05f, 1}, face{1.0f, 0.82f, 0.22f, 1}, ring{0.93f, 0.66f, 0.1f, 1};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float d = std::hypot(x - c, y - c);
            engine::Color col = d > 0.78f * r ? rim : (d > 0.56f * r && d < 0.64f * r ? ring : face);
            col.a *= std::clamp(r - d + 0.5f, 0.f, 1.f);
            t->SetPixel(x, y, col);
        }
    t->Apply();
    return t;
}

}  // namespace

// Most effects first show long after the game scene that holds them is built.
std::shared_ptr<engine::Texture> SoftDotSprite() {
    return engine::Texture::CreateLazy(kSize, kSize, PaintSoftDot);
}

std::shared_ptr<engine::Texture> SparkSprite() {
    return engine::Texture::CreateLazy(kSize, kSize, PaintSpark);
}

std::shared_ptr<engine::Texture> CoinParticleSprite() {
    return engine::Texture::CreateLazy(kSize, kSize, PaintCoin);
}

}  // namespace content
