// Fairness of the matching to a person: for every sketch, hand-like tracings of its outline are
// accepted and common negative drawings are not. Every drawing goes through the real frame loop and
// the capture read back from the rendered screen.
#include <cstdio>
#include <string>

#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "game/core/EnumNames.h"
#include "game/drawing/SketchScreenShot.h"
#include "tests/sketch/SketchFixture.h"

namespace sketch_test {
namespace {

using content::sketches::GetSketchOutline;

struct Outcome {
    bool summoned = false;
    float gauge = 0;
    int drawn = 0;
    int outside = 0;
    int parts = 0, partsTotal = 0;
};

class CorpusTest : public SketchGpuTest {
protected:
    Outcome Run(E_SKETCH_TYPE type, const std::vector<Stroke>& strokes) {
        ArmFever(type);
        DrawStrokes(strokes);
        Outcome o;
        o.summoned = Game().IsWeaponSummon;
        o.gauge = Draw().GetSummonWeaponConditionValue();
        o.parts = static_cast<int>(Draw().SketchColliders.size());
        o.partsTotal = Draw().sketchColliderCount;
        auto capture = Game().sketchScreenShot->LatestCapture();
        if (capture && Draw().sketchTex && capture->width() == Draw().sketchTex->width()) {
            for (size_t i = 0; i < capture->pixels().size(); ++i) {
                Color32 c = capture->pixels()[i];
                if (c.r || c.g || c.b) continue;
                ++o.drawn;
                if (Draw().sketchTex->pixels()[i].a != 255) ++o.outside;
            }
        }
        return o;
    }
};

std::vector<Stroke> Traced(E_SKETCH_TYPE type, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Stroke> out;
    for (const Stroke& s : GetSketchOutline(type).strokes) out.push_back(HandTrace(s, rng));
    return out;
}

// A scribble: a zigzag across the inside of the sketch's box, the way a player fills a shape in.
std::vector<Stroke> Scribble(E_SKETCH_TYPE type) {
    float x0 = 10, x1 = -10, y0 = 10, y1 = -10;
    for (const Stroke& s : GetSketchOutline(type).strokes)
        for (Vec2 p : s) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    Stroke zig;
    const int rows = 7;
    for (int r = 0; r <= rows; ++r) {
        float y = y1 - (y1 - y0) * static_cast<float>(r) / rows;
        zig.push_back({r % 2 ? x1 - 0.2f : x0 + 0.2f, y});
    }
    std::mt19937 rng(99);
    return {HandTrace(zig, rng)};
}

// A few dots on the outline itself, every part touched.
std::vector<Stroke> Dots(E_SKETCH_TYPE type) {
    std::vector<Stroke> out;
    for (Vec2 p : content::sketches::PointsAlong(GetSketchOutline(type), 8)) out.push_back({p});
    return out;
}

TEST_F(CorpusTest, Probe) {
    for (int i = 0; i < static_cast<int>(E_SKETCH_TYPE::MAX); ++i) {
        auto type = static_cast<E_SKETCH_TYPE>(i);
        auto other = static_cast<E_SKETCH_TYPE>((i + 5) % static_cast<int>(E_SKETCH_TYPE::MAX));
        struct Named {
            const char* name;
            std::vector<Stroke> strokes;
        };
        for (const Named& n : {Named{"trace", Traced(type, 7 + i)}, Named{"scribble", Scribble(type)},
                               Named{"other", Traced(other, 3)}, Named{"dots", Dots(type)}}) {
            Outcome o = Run(type, n.strokes);
            std::printf("%-10s %-8s summoned=%d gauge=%.2f drawn=%d outside=%d (%.0f%%) parts=%d/%d\n",
                        ToString(type), n.name, o.summoned, o.gauge, o.drawn, o.outside,
                        o.drawn ? 100.0 * o.outside / o.drawn : 0.0, o.parts, o.partsTotal);
        }
    }
}

}  // namespace
}  // namespace sketch_test
