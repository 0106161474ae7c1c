// DrawLine: scoring a power drawing's capture against the sketch's picture, and the fever gauge.
#include <algorithm>
#include <array>
#include <memory>

#include "engine/render/Texture.h"
#include "game/core/Const.h"
#include "game/core/GameUtility.h"
#include "game/drawing/DrawHost.h"
#include "game/drawing/DrawLine.h"

namespace {

// Colours match when their squared component differences sum below 1e-10. A per-channel table of
// squared differences keeps that rule exact while reading bytes.
class ColorMatch {
public:
    // Stores, for each channel and each byte value, the squared distance to the target, so that
    // testing a pixel takes four lookups and no division.
    explicit ColorMatch(engine::Color c) {
        const float target[4] = {c.r, c.g, c.b, c.a};
        for (int ch = 0; ch < 4; ++ch)
            for (int v = 0; v < 256; ++v) {
                float d = static_cast<float>(v) / 255.f - target[ch];
                table[ch][v] = d * d;
            }
    }
    // One byte step in one channel already gives (1/255)², about 0.000015, far above the limit.
    // For a target of opaque black, 0,0,0,255 matches and 1,0,0,255 does not. Alpha counts like
    // the other channels.
    bool operator()(engine::Color32 p) const {
        return table[0][p.r] + table[1][p.g] + table[2][p.b] + table[3][p.a] < 1e-10f;
    }

private:
    std::array<std::array<float, 256>, 4> table{};
};

}  // namespace

bool DrawLine::CompareSketchTex(const engine::Texture* drawTex) {
    if (!drawTex || !sketchTex) return false;  // no capture or no sketch texture: no match
    // Declared outside the if because templateTex may point into it until CompareTex has finished.
    std::unique_ptr<engine::Texture> resampled;
    const engine::Texture* templateTex = sketchTex.get();
    if (drawTex->width() != sketchTex->width() || drawTex->height() != sketchTex->height()) {
        resampled = GameUtility::ScaleTexture(*sketchTex, drawTex->width(), drawTex->height());
        templateTex = resampled.get();
    }
    // Both tests run before they are combined, so a failed shape still updates the gauge.
    // CompareTex also has to come before the gauge call, which reads the outside and limit values
    // it stores.
    bool shapeOk = CompareTex(*drawTex, *templateTex);
    bool partsOk = IsSketchColliderCheck();
    // The links' share of the gauge: 2 of 3 colliders give 0.66 * 2/3 = 0.44. With a count of 0
    // the share is 0, although IsSketchColliderCheck passes in that case.
    checkColliderValue = sketchColliderCount > 0
                             ? feverColliderCondition * (static_cast<float>(SketchColliders.size()) /
                                                         static_cast<float>(sketchColliderCount))
                             : 0.f;
    SetMainPopupFeverConditionValue(GetSummonWeaponConditionValue());
    return shapeOk && partsOk;
}

bool DrawLine::CompareTex(const engine::Texture& drawTex, const engine::Texture& templateTex) {
    const float area = static_cast<float>(drawTex.width()) * static_cast<float>(drawTex.height());
    const ColorMatch isDrawn(checkDrawColor);
    const ColorMatch isShape(checkSketchColor);
    int drawn = 0;
    int outside = 0;
    const int w = templateTex.width();
    const int h = templateTex.height();
    if (drawTex.width() == w && drawTex.height() == h) {
        const auto& draw = drawTex.pixels();
        const auto& shape = templateTex.pixels();
        for (size_t i = 0; i < draw.size(); ++i) {
            // Only drawn pixels are judged. Parts of the shape left blank are not counted as
            // errors; the minimum amount drawn is tested separately below.
            if (!isDrawn(draw[i])) continue;
            ++drawn;
            if (!isShape(shape[i])) ++outside;
        }
    } else {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                if (!isDrawn(drawTex.GetPixel32(x, y))) continue;
                ++drawn;
                if (!isShape(templateTex.GetPixel32(x, y))) ++outside;
            }
    }
    const float limit = static_cast<float>(drawn) * Const::WEAPON_SUMMON_MATCHING_PERCENT / 100.f;
    const float outsideCount = static_cast<float>(outside);
    // The penalty is all or nothing, and a tie counts as too much outside. An empty drawing
    // compares 0 with 0, so it takes the penalty and cannot match.
    checkOutsideValue = limit <= outsideCount ? feverOutsideCondition : 0.f;
    const float minDrawn = area * Const::WEAPON_SUMMON_WHOLE_PERCENT / 100.f;
    const float drawnCount = static_cast<float>(drawn);
    // Grows in step with the amount drawn and stops at 0.34: half the required pixels give 0.17,
    // twice as many still give 0.34. A requirement of 0 gives the full share without dividing.
    checkLimitValue = minDrawn > 0
                          ? std::min(feverLimitCondition, drawnCount / minDrawn * feverLimitCondition)
                          : feverLimitCondition;
    return limit > outsideCount && IsConditionPixelCheck(minDrawn, drawnCount);
}

void DrawLine::SetMainPopupFeverConditionValue(float value) {
    IDrawHost* gm = IDrawHost::Current();
    if (!gm || !gm->IsSketch()) return;  // the gauge moves only in a power drawing
    if (popupMain.setFeverCondition) popupMain.setFeverCondition(value);
}

// All colliders linked and enough drawn give 0.66 + 0.34 = 1. Too much drawn outside the shape
// takes off 0.34 and leaves 0.66.
float DrawLine::GetSummonWeaponConditionValue() const {
    return checkColliderValue + checkLimitValue - checkOutsideValue;
}

void DrawLine::SummonWeaponCheckConditionReset() {
    checkColliderValue = 0;
    checkOutsideValue = 0;
    checkLimitValue = 0;
}
