/*
 * Gives game code static helpers that keep no state in the class. The identifier and the first
 * version live in the engine's settings, written on the first request and read back afterwards.
 * Texture rescaling is the heaviest helper: it prepares sample positions per column and row, then
 * blends bytes in fixed point. The two child searches walk the object tree depth first, but treat
 * inactive objects differently.
 */
#include "game/core/GameUtility.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Compat.h"
#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"

namespace {
constexpr const char* kVersionKey = "version";
constexpr const char* kCuidKey = "cuid";
}  // namespace

std::string GameUtility::GetUniqueIdentifier() {
    auto& settings = engine::Settings();
    if (!settings.HasKey(kCuidKey)) settings.SetString(kCuidKey, engine::Random::NewGuid().ToString());
    return settings.GetString(kCuidKey);
}

// Stores the running version on the first call, so the answer is the version at that moment and
// stays the same after the app is updated.
std::string GameUtility::FirstGameVerison() {
    auto& settings = engine::Settings();
    if (!settings.HasKey(kVersionKey)) settings.SetString(kVersionKey, GameVersion());
    return settings.GetString(kVersionKey);
}

std::string GameUtility::GameVersion() {
    return engine::Engine::Current().platform().appVersion();
}

// Height of a throw after `time`: power 10 and gravity 10 give 10 - 5 = 5 at time 1 and are back
// at 0 at time 2. The scale stretches the height without changing when it lands.
float GameUtility::JumpCalc(float time, float power, float gravity, float scale) {
    return time * power * scale - 0.5f * time * time * gravity * scale;
}

float GameUtility::GetPercent(float wholeValue, float percent) {
    return wholeValue * percent / 100.f;
}

// Maps a position on a 720 x 1280 layout to the real screen, each axis by itself: x = 360 becomes
// 540 on a screen 1080 wide.
engine::Vec2 GameUtility::ConvertPixel(engine::Vec2 pos) {
    auto& p = engine::Engine::Current().platform();
    return {pos.x / 720.f * static_cast<float>(p.screenWidth()),
            pos.y / 1280.f * static_cast<float>(p.screenHeight())};
}

std::unique_ptr<engine::Texture> GameUtility::ScaleTexture(const engine::Texture& source, int targetWidth,
                                                           int targetHeight) {
    auto result = std::make_unique<engine::Texture>(targetWidth, targetHeight, true);
    // Bilinear, texel centres at (i + 0.5) / size and clamped at the edges, like the texture's own
    // sampler; done on bytes with the taps worked out once per column and row, since a power drawing
    // resamples its picture after every stroke.
    struct Tap {
        int i0, i1;
        int w1;  // weight of i1 in 1/256
    };
    auto taps = [](int target, int size) {
        std::vector<Tap> out(static_cast<size_t>(target));
        for (int i = 0; i < target; ++i) {
            // The pixel's lower-left corner, not its centre, as the matching code was tuned with.
            float f = static_cast<float>(i) / static_cast<float>(target) * static_cast<float>(size) - 0.5f;
            // Rounds down rather than toward zero: the first pixel has f = -0.5, which must give
            // i0 = -1, so that both of its taps clamp to texel 0.
            int i0 = static_cast<int>(std::floor(f));
            // The weight is in [0, 256], so half up is floor(x + 0.5).
            int w1 = static_cast<int>(std::floor((f - static_cast<float>(i0)) * 256.f + 0.5f));
            // Going from 4 texels to 2, pixel 1 has f = 1.5, so it takes texels 1 and 2 with a
            // weight of 128 each.
            out[i] = {std::clamp(i0, 0, size - 1), std::clamp(i0 + 1, 0, size - 1), w1};
        }
        return out;
    };
    const std::vector<Tap> xs = taps(targetWidth, source.width());
    const std::vector<Tap> ys = taps(targetHeight, source.height());
    const std::vector<engine::Color32>& src = source.pixels();
    const size_t sw = static_cast<size_t>(source.width());
    std::vector<engine::Color32> pixels(static_cast<size_t>(targetWidth) * targetHeight);
    auto bits = [](engine::Color32 c) { return engine::BitCast<uint32_t>(c); };
    auto mix = [](int a, int b, int c, int d, int wx, int wy) {
        // The weights of each axis add up to 256, so the sum is scaled by 65536 and adding 32768
        // rounds half up. The largest sum, 255 * 65536 + 32768, fits an int and shifts back to
        // 255.
        int top = a * (256 - wx) + b * wx, bottom = c * (256 - wx) + d * wx;
        return static_cast<uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
    };
    for (int y = 0; y < targetHeight; ++y) {
        const Tap& ty = ys[static_cast<size_t>(y)];
        const engine::Color32* row0 = &src[static_cast<size_t>(ty.i0) * sw];
        const engine::Color32* row1 = &src[static_cast<size_t>(ty.i1) * sw];
        engine::Color32* out = &pixels[static_cast<size_t>(y) * targetWidth];
        for (int x = 0; x < targetWidth; ++x) {
            const Tap& tx = xs[static_cast<size_t>(x)];
            const engine::Color32 c00 = row0[tx.i0], c10 = row0[tx.i1], c01 = row1[tx.i0], c11 = row1[tx.i1];
            const uint32_t b00 = bits(c00);
            // Four equal texels blend to the same colour whatever the weights, so flat areas skip
            // the arithmetic without changing the result.
            if (b00 == bits(c10) && b00 == bits(c01) && b00 == bits(c11)) {
                out[x] = c00;
                continue;
            }
            out[x] = {
                mix(c00.r, c10.r, c01.r, c11.r, tx.w1, ty.w1), mix(c00.g, c10.g, c01.g, c11.g, tx.w1, ty.w1),
                mix(c00.b, c10.b, c01.b, c11.b, tx.w1, ty.w1), mix(c00.a, c10.a, c01.a, c11.a, tx.w1, ty.w1)};
        }
    }
    result->SetPixels32(pixels);
    result->Apply();
    return result;
}

// Lists descendants with each parent ahead of its children and leaves out `parent` itself. An
// inactive child hides its whole subtree, even where objects below it are active themselves.
std::vector<engine::GameObject*> GameUtility::GetChildTransform(engine::GameObject& parent) {
    std::vector<engine::GameObject*> out;
    auto visit = [&](auto& self, engine::GameObject& node) -> void {
        for (engine::GameObject* child : node.transform().children()) {
            if (!child->activeSelf()) continue;
            out.push_back(child);
            self(self, *child);
        }
    };
    visit(visit, parent);
    return out;
}

// Tests `parent` first and also looks through inactive objects. When several share the name, the
// first in depth-first order wins.
engine::GameObject* GameUtility::GetFindChildTransform(engine::GameObject& parent, std::string_view name) {
    if (parent.name == name) return &parent;
    for (engine::GameObject* child : parent.transform().children())
        if (auto* found = GetFindChildTransform(*child, name)) return found;
    return nullptr;
}

int GameUtility::GetLayerMask(std::string_view layerName) {
    int index = engine::LayerMask::NameToLayer(layerName);
    // The & 31 keeps the shift inside the 32 bits, since a larger shift is undefined; layer 8
    // gives 256.
    return static_cast<int>(1u << (static_cast<unsigned>(index) & 31u));
}
