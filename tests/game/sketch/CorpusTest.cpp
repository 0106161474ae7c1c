// Fairness of the matching to a person: for every sketch, hand-like tracings of its outline are
// accepted and common negative drawings are not. Every drawing goes through the real frame loop and
// the capture read back from the rendered screen.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "game/core/EnumNames.h"
#include "game/drawing/SketchScreenShot.h"
#include "tests/game/sketch/SketchFixture.h"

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
        o.summoned = Game().IsWeaponSummon();
        o.gauge = Draw().GetSummonWeaponConditionValue();
        o.parts = static_cast<int>(Draw().SketchColliders.size());
        o.partsTotal = Draw().sketchColliderCount;
        auto capture = Game().sketchScreenShot()->LatestCapture();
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
        for (Vec2 p : s)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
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

struct Drawing {
    std::string name;
    std::vector<Stroke> strokes;
    bool faithful;
};

std::vector<Drawing> CorpusOf(E_SKETCH_TYPE type) {
    const int count = static_cast<int>(E_SKETCH_TYPE::MAX);
    auto other = [&](int by) { return static_cast<E_SKETCH_TYPE>((static_cast<int>(type) + by) % count); };
    std::vector<Drawing> out;
    for (unsigned seed : {7u, 21u, 40u})
        out.push_back({"trace#" + std::to_string(seed), Traced(type, seed), true});
    {
        // A shakier hand, drawn more slowly.
        std::mt19937 rng(5);
        std::vector<Stroke> shaky;
        for (const Stroke& s : GetSketchOutline(type).strokes)
            shaky.push_back(HandTrace(s, rng, 0.06f, 0.11f, 0.03f));
        out.push_back({"shaky trace", shaky, true});
    }
    out.push_back({"scribble", Scribble(type), false});
    out.push_back({std::string("tracing of ") + ToString(other(5)), Traced(other(5), 3), false});
    out.push_back({std::string("tracing of ") + ToString(other(11)), Traced(other(11), 4), false});
    out.push_back({"dots", Dots(type), false});
    return out;
}

class SketchCorpusTest : public CorpusTest, public ::testing::WithParamInterface<int> {};

TEST_P(SketchCorpusTest, FaithfulTracingsMatchAndNegativesDoNot) {
    auto type = static_cast<E_SKETCH_TYPE>(GetParam());
    int accepted = 0, faithful = 0, refused = 0, negatives = 0;
    for (const Drawing& d : CorpusOf(type)) {
        SCOPED_TRACE(d.name);
        Outcome o = Run(type, d.strokes);
        std::printf("CORPUS %-10s %-22s %s gauge=%.2f drawn=%d outside=%.0f%% parts=%d/%d\n", ToString(type),
                    d.name.c_str(), o.summoned ? "accepted" : "refused ", o.gauge, o.drawn,
                    o.drawn ? 100.0 * o.outside / o.drawn : 0.0, o.parts, o.partsTotal);
        if (d.faithful) {
            ++faithful;
            accepted += o.summoned ? 1 : 0;
            EXPECT_TRUE(o.summoned);
            EXPECT_FLOAT_EQ(o.gauge, 1.0f);
        } else {
            ++negatives;
            refused += o.summoned ? 0 : 1;
            EXPECT_FALSE(o.summoned);
            EXPECT_LT(o.gauge, 1.0f);
        }
    }
    std::printf("CORPUS %-10s faithful accepted %d/%d, negatives refused %d/%d\n", ToString(type), accepted,
                faithful, refused, negatives);
}

INSTANTIATE_TEST_SUITE_P(EverySketch, SketchCorpusTest,
                         ::testing::Range(0, static_cast<int>(E_SKETCH_TYPE::MAX)),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(ToString(static_cast<E_SKETCH_TYPE>(param.param)));
                         });

// Multisampling softens the ink's edges, and the capture counts only pure-black pixels: with four
// samples a pixel the matching sees still decides every drawing of the corpus as without them.
class MultisampledCorpusTest : public CorpusTest, public ::testing::WithParamInterface<int> {
protected:
    MultisampledCorpusTest() { multisample = 4; }
};

TEST_P(MultisampledCorpusTest, DecidesAsWithoutMultisampling) {
    ASSERT_EQ(backend_->multisample(), 4) << "the driver gave no 4x multisampling";
    auto type = static_cast<E_SKETCH_TYPE>(GetParam());
    for (const Drawing& d : CorpusOf(type)) {
        SCOPED_TRACE(d.name);
        Outcome o = Run(type, d.strokes);
        std::printf("CORPUS4X %-10s %-22s %s gauge=%.2f drawn=%d\n", ToString(type), d.name.c_str(),
                    o.summoned ? "accepted" : "refused ", o.gauge, o.drawn);
        EXPECT_EQ(o.summoned, d.faithful);
        if (d.faithful) {
            EXPECT_FLOAT_EQ(o.gauge, 1.0f);
        }
    }
}

// Three sketches of different strokes keep the run short.
INSTANTIATE_TEST_SUITE_P(SomeSketches, MultisampledCorpusTest,
                         ::testing::Values(static_cast<int>(E_SKETCH_TYPE::CAR),
                                           static_cast<int>(E_SKETCH_TYPE::FORK),
                                           static_cast<int>(E_SKETCH_TYPE::FROG)),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(ToString(static_cast<E_SKETCH_TYPE>(param.param)));
                         });

// A window of another size captures fewer pixels than the picture has, so the picture is resampled
// for every comparison; tracings still match and scribbles still do not.
class SmallScreenCorpusTest : public CorpusTest {
protected:
    SmallScreenCorpusTest() {
        width = 405;
        height = 720;
    }
};

TEST_F(SmallScreenCorpusTest, ResampledPicturesStillTellTracingsFromScribbles) {
    for (E_SKETCH_TYPE type :
         {E_SKETCH_TYPE::CAR, E_SKETCH_TYPE::FORK, E_SKETCH_TYPE::BUTTERFLY, E_SKETCH_TYPE::FROG}) {
        SCOPED_TRACE(ToString(type));
        Outcome traced = Run(type, Traced(type, 13));
        EXPECT_TRUE(traced.summoned);
        ASSERT_TRUE(Game().sketchScreenShot()->LatestCapture());
        EXPECT_NE(Game().sketchScreenShot()->LatestCapture()->width(), Draw().sketchTex->width());
        EXPECT_FALSE(Run(type, Scribble(type)).summoned);
    }
}

}  // namespace
}  // namespace sketch_test
