// CPU geometry: thick polylines, primitives, and text layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "RenderFixture.h"
#include "engine/render/Font.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "tests/support/TestPaths.h"

using namespace engine;

namespace {

// Projects p onto the line through a and b and clamps to the segment. For a (0, 0), b (2, 0) and p
// (3, 1), t is 6 / 4, clamped to 1, so the distance is measured to b.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // A repeated point gives a segment of length zero. Using t = 0 then avoids a division by zero
    // and measures the distance to a.
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0.f;
    return Vec2::Distance(p, a + ab * t);
}

// A point is inside when it does not lie clearly to the left of one edge and clearly to the right
// of another, so the test works for either winding.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    auto side = [](Vec2 q, Vec2 u, Vec2 v) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
    float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    // The small tolerance lets a point on an edge count as inside, so a point on the seam between
    // two triangles is not reported as a gap.
    bool neg = d1 < -1e-6f || d2 < -1e-6f || d3<-1e-6f, pos = d1> 1e-6f || d2 > 1e-6f || d3 > 1e-6f;
    return !(neg && pos);
}

bool Covered(const std::vector<StripVertex>& tris, Vec2 p) {
    // Every three vertices form a triangle. Writing the bound as i + 2 < size also handles an
    // empty list, where size - 2 would wrap around.
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        if (InTriangle(p, tris[i].position.xy(), tris[i + 1].position.xy(), tris[i + 2].position.xy()))
            return true;
    return false;
}

}  // namespace

// Checks the band from both sides: no vertex may lie too far from the path, and points near the
// sharp corners must be covered.
TEST(Polyline, BandCoversEveryPointWithinHalfWidthAndNothingFarther) {
    // Starts with a repeated point, turns at a right angle at (2, 0) and doubles back sharply at
    // (2, 2), so the band meets a step of zero length and two hard corners.
    std::vector<Vec3> pts{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0.5f, 0.2f, 0}};
    PolylineStyle style;
    style.startWidth = style.endWidth = 0.4f;
    std::vector<StripVertex> tris;
    BuildPolyline(pts, style, tris);
    ASSERT_FALSE(tris.empty());
    ASSERT_EQ(tris.size() % 3, 0u);
    auto distance = [&](Vec2 p) {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            d = std::min(d, DistanceToSegment(p, pts[i].xy(), pts[i + 1].xy()));
        return d;
    };
    // Half of the width 0.4 is 0.2. Bounding the vertices is not enough to prove there are no
    // gaps, which is why the coverage loop follows.
    for (const StripVertex& v : tris) EXPECT_LE(distance(v.position.xy()), 0.2f + 1e-4f);
    // Round joins: points around the sharp corners, inside the half width, are covered.
    for (Vec2 corner : {Vec2{2, 0}, Vec2{2, 2}})
        for (int k = 0; k < 16; ++k) {
            // Samples 16 directions around the corner at radius 0.17. Staying below 0.2 leaves
            // room for a round join made of flat pieces, whose edges cut slightly inside the true
            // circle.
            float a = 2 * kPi * k / 16;
            Vec2 p = corner + Vec2{std::cos(a), std::sin(a)} * 0.17f;
            EXPECT_TRUE(Covered(tris, p)) << "near corner " << corner.x << "," << corner.y << " angle " << k;
        }
}

TEST(Polyline, KeepsItsColourExactAndSkipsLinesWithoutLength) {
    PolylineStyle style;
    style.startColor = style.endColor = Color::Black();
    std::vector<StripVertex> tris;
    // Two equal points have no direction to build a band from, so the result is empty and not a
    // degenerate triangle.
    BuildPolyline({{1, 1, 0}, {1, 1, 0}}, style, tris);
    EXPECT_TRUE(tris.empty());
    BuildPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, style, tris);
    ASSERT_FALSE(tris.empty());
    for (const StripVertex& v : tris) EXPECT_EQ(v.color, (Color32{0, 0, 0, 255}));
}

// On a line along x the half width can be read directly from y, so the widest vertex at each end
// gives the width there: 0.2 / 2 = 0.1 and 1.0 / 2 = 0.5.
TEST(Polyline, WidthRunsFromStartToEnd) {
    PolylineStyle style;
    style.startWidth = 0.2f;
    style.endWidth = 1.0f;
    style.cornerVertices = 0;
    std::vector<StripVertex> tris;
    BuildPolyline({{0, 0, 0}, {4, 0, 0}}, style, tris);
    // Starting at 0 makes the test fail if no vertex lies at one of the ends.
    float atStart = 0, atEnd = 0;
    for (const StripVertex& v : tris) {
        if (v.position.x < 1e-4f) atStart = std::max(atStart, std::fabs(v.position.y));
        if (v.position.x > 4 - 1e-4f) atEnd = std::max(atEnd, std::fabs(v.position.y));
    }
    EXPECT_NEAR(atStart, 0.1f, 1e-5f);
    EXPECT_NEAR(atEnd, 0.5f, 1e-5f);
}

TEST(Polyline, BakedMeshOfALineFollowsItsPointsAndTheObjectsScale) {
    Engine e;
    GameObject* o = GameObject::Create("line");
    auto* line = o->AddComponent<LineRenderer>();
    line->alignment = LineAlignment::TransformZ;
    line->SetWidth(0.1f);
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    // The scale is set before baking, so the two bakes differ only in whether they apply it.
    o->transform().SetLocalScale({2, 2, 2});
    Mesh local, scaled;
    line->BakeMesh(local);
    // With the last argument true the object's scale is included: the end point moves from x 1 to
    // 2, and the half width of 0.05 becomes 0.1. The first bake leaves both in local units.
    line->BakeMesh(scaled, nullptr, true);
    ASSERT_GT(local.vertexCount(), 0);
    EXPECT_NEAR(local.bounds().max.x, 1.f, 1e-5f);
    EXPECT_NEAR(scaled.bounds().max.x, 2.f, 1e-5f);
    EXPECT_NEAR(scaled.bounds().max.y, 0.1f, 1e-5f);
}

TEST(MeshBuilder, EveryPrimitiveFacesOutwardAndWindsClockwiseFromOutside) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
    } cases[] = {
        {"box", MeshBuilder::Box({1, 2, 3})},
        {"sphere", MeshBuilder::Sphere(0.5f, 10, 6)},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2, 8)},
        {"capsule", MeshBuilder::Capsule(0.5f, 2, 8)},
        {"cone", MeshBuilder::Cone(0.5f, 1, 8)},
    };
    for (const auto& k : cases) {
        const Mesh& m = *k.mesh;
        const auto& tris = m.GetTriangles(0);
        ASSERT_FALSE(tris.empty()) << k.name;
        // These shapes are convex, so the direction from the centre of the bounds to the middle of
        // a triangle points outward and can serve as the reference.
        Vec3 centre = m.bounds().center();
        for (size_t i = 0; i < tris.size(); i += 3) {
            Vec3 a = m.vertices()[tris[i]], b = m.vertices()[tris[i + 1]], c = m.vertices()[tris[i + 2]];
            Vec3 n = m.normals()[tris[i]];
            Vec3 out = (a + b + c) / 3.f - centre;
            EXPECT_GT(Vec3::Dot(n, out), 0.f) << k.name << " triangle " << i / 3;
            // The cross product must agree with the normal. In these axes, with z pointing away
            // from the viewer, that means clockwise: (0, 0, 0), (0, 1, 0), (1, 0, 0) gives (0, 0,
            // -1), toward the viewer.
            EXPECT_GT(Vec3::Dot(Vec3::Cross(b - a, c - a), n), 0.f) << k.name << " triangle " << i / 3;
        }
    }
}

TEST(MeshBuilder, PlacesPrimitivesIntoSubmeshesWithTheirPose) {
    MeshBuilder b;
    // The sphere goes into submesh 1 at x 3. The box is added first, so its vertices come first in
    // the shared list, which the normal check below depends on.
    b.AddBox({1, 1, 1}).AddSphere(0.5f, 8, 4, {{3, 0, 0}, Quat{}, {1, 1, 1}}, 1);
    auto mesh = b.Build();
    ASSERT_EQ(mesh->subMeshCount(), 2);
    // Six faces of two triangles make 36 indexes. The sphere reaches x 3 + 0.5 = 3.5, so the
    // bounds span both submeshes.
    EXPECT_EQ(mesh->GetTriangles(0).size(), 36u);
    EXPECT_NEAR(mesh->bounds().max.x, 3.5f, 1e-4f);
    // Smooth normals at a box corner average its three faces.
    auto smooth = mesh->ComputeSmoothNormals();
    // The first 36 vertices are the box's, one for each triangle corner. Vertices at the same
    // place must get the same normal even though their faces differ.
    for (size_t i = 0; i < 36; ++i) {
        Vec3 v = mesh->vertices()[i];
        // The corner (0.5, 0.5, 0.5), for example, is expected to point along (1, 1, 1), about
        // 0.577 on each axis after normalizing.
        Vec3 expected = Vec3{v.x > 0 ? 1.f : -1.f, v.y > 0 ? 1.f : -1.f, v.z > 0 ? 1.f : -1.f}.Normalized();
        EXPECT_NEAR(Vec3::Dot(smooth[i], expected), 1.f, 1e-4f);
    }
}

// Loads the font afresh for each test. A fatal failure in SetUp keeps the test body from running,
// so the tests can use font_ without checking it.
class FontLayout : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Load(inkduel_test::BinaryDir() / "content/fonts/DejaVuSans.ttf");
        ASSERT_TRUE(font_) << "the build copies the font into content/fonts";
    }
    // The starting values are inverted so that the first vertex replaces all four. An empty list
    // would therefore give a rect of negative size, so callers need some vertices.
    Rect Bounds(const std::vector<UiVertex>& v) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : v) {
            x0 = std::min(x0, p.position.x);
            y0 = std::min(y0, p.position.y);
            x1 = std::max(x1, p.position.x);
            y1 = std::max(y1, p.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    std::unique_ptr<Font> font_;
};

TEST_F(FontLayout, AlignsTheTextBlockInsideItsRect) {
    Rect r{100, 200, 400, 300};
    // Columns count from the left and rows from the top: 0, 1 and 2 select which edge or middle
    // the text has to sit against.
    struct Case {
        TextAlign align;
        int col, row;
    } cases[] = {
        {TextAlign::UpperLeft, 0, 0},  {TextAlign::MiddleCenter, 1, 1}, {TextAlign::LowerRight, 2, 2},
        {TextAlign::UpperRight, 2, 0}, {TextAlign::LowerLeft, 0, 2},
    };
    for (const auto& k : cases) {
        std::vector<UiVertex> v;
        font_->Layout("LEVEL 12", r, 40, k.align, Color::White(), v);
        ASSERT_EQ(v.size(), 7u * 6u);  // the space draws nothing
        Rect b = Bounds(v);
        // One pixel of slack on each side allows for glyph quads that reach slightly beyond the
        // laid out text.
        EXPECT_GE(b.x, r.x - 1);
        EXPECT_LE(b.xMax(), r.xMax() + 1);
        EXPECT_GE(b.y, r.y - 1);
        EXPECT_LE(b.yMax(), r.yMax() + 1);
        if (k.col == 0) {
            EXPECT_LT(b.x - r.x, 10);
        }
        if (k.col == 1) {
            // The middle of the rect is x 100 + 200 = 300 and y 200 + 150 = 350, and the drawn
            // glyphs have to be centred close to it.
            EXPECT_NEAR(b.x + b.width / 2, r.x + r.width / 2, 4);
        }
        if (k.col == 2) {
            EXPECT_LT(r.xMax() - b.xMax(), 10);
        }
        if (k.row == 0) {
            // y grows upward here, so the top row is compared with yMax and the bottom row with y.
            EXPECT_LT(r.yMax() - b.yMax(), 15);
        }
        if (k.row == 1) {
            EXPECT_NEAR(b.y + b.height / 2, r.y + r.height / 2, 8);
        }
        if (k.row == 2) {
            EXPECT_LT(b.y - r.y, 15);
        }
    }
}

TEST_F(FontLayout, WrapsAtSpacesToStayInsideANarrowRect) {
    Rect r{0, 0, 200, 400};
    std::vector<UiVertex> v;
    font_->Layout("NEW WEAPON UNLOCKED", r, 32, TextAlign::UpperLeft, Color::White(), v);
    Rect b = Bounds(v);
    EXPECT_LE(b.xMax(), 200.5f);
    // More than one and a half line heights cannot come from a single line of capitals, so the
    // text must have wrapped.
    EXPECT_GT(b.height, font_->LineHeight(32) * 1.5f);
    // Unknown characters fall back to a glyph instead of vanishing.
    std::vector<UiVertex> w;
    font_->Layout("\xE2\x82\xAC", r, 32, TextAlign::UpperLeft, Color::White(), w);
    // The three bytes are one UTF-8 character, so six vertices mean a single quad: the bytes are
    // neither dropped nor drawn one by one.
    EXPECT_EQ(w.size(), 6u);
}

namespace {

// Positions are compared as raw bytes, so equality is exact and no rounding difference between
// growing and rebuilding goes unnoticed.
bool SameVertices(const std::vector<StripVertex>& a, const std::vector<StripVertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i].position, &b[i].position, sizeof(Vec3)) != 0 || !(a[i].color == b[i].color))
            return false;
    return true;
}

// A pen stroke: wobbling steps with sharp turns, stops (repeated points) and a doubling back.
std::vector<Vec3> Stroke() {
    std::vector<Vec3> pts;
    for (int i = 0; i < 40; ++i) {
        float x = 0.13f * static_cast<float>(i), y = 0.4f * std::sin(0.9f * static_cast<float>(i));
        pts.push_back({x, y, 0.25f});
        // Repeats the points at i = 4, 13, 22 and 31, as when the pen rests. With the last point
        // added after the loop, the stroke has 40 + 4 + 1 = 45 points.
        if (i % 9 == 4) pts.push_back({x, y, 0.25f});
    }
    // Jumps back from x 5.07 to 1, which reverses the direction almost completely in one step.
    pts.push_back({1.f, 0.3f, 0.25f});
    return pts;
}

}  // namespace

// Grows one band step by step and builds another from scratch at every length, then compares
// segments, joins and caps separately.
TEST(Polyline, AGrownBandIsTheBandBuiltWholeFromTheSamePoints) {
    struct Case {
        const char* name;
        float width;
        int corners, caps;
        size_t firstBuilt, step;
    } cases[] = {
        {"ink: round turns and ends, a point a time", 0.05f, 4, 4, 2, 1},
        {"bevelled turns, square ends", 0.3f, 0, 0, 2, 1},
        {"several points a time", 0.12f, 4, 4, 5, 7},
        {"from a dot", 0.2f, 4, 4, 1, 1},
    };
    const std::vector<Vec3> all = Stroke();
    for (const Case& c : cases) {
        PolylineStyle style;
        style.startWidth = style.endWidth = c.width;
        style.startColor = style.endColor = Color{0.1f, 0.2f, 0.3f, 0.75f};
        style.cornerVertices = c.corners;
        style.capVertices = c.caps;
        std::vector<Vec3> pts(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.firstBuilt));
        PolylineBand grown, whole;
        BuildPolyline(pts, style, grown);
        while (pts.size() < all.size()) {
            // The number of points the band already covers, noted before more are added.
            // ExtendPolyline needs it to know where the new points begin.
            size_t from = pts.size();
            // The size is read before the push, so this takes the next point not yet used. The
            // last step may be shorter: from 5 by sevens it runs 12, 19, 26, 33, 40 and then 45.
            for (size_t i = 0; i < c.step && pts.size() < all.size(); ++i) pts.push_back(all[pts.size()]);
            // A band that cannot be extended has to be built whole, as when it started from a
            // single point. Callers must act on the false result, since the new points are not in
            // the band then.
            if (!ExtendPolyline(pts, from, style, grown)) BuildPolyline(pts, style, grown);
            BuildPolyline(pts, style, whole);
            ASSERT_TRUE(SameVertices(grown.segments, whole.segments))
                << c.name << ", " << pts.size() << " points";
            ASSERT_TRUE(SameVertices(grown.joins, whole.joins)) << c.name << ", " << pts.size() << " points";
            ASSERT_TRUE(SameVertices(grown.caps, whole.caps)) << c.name << ", " << pts.size() << " points";
        }
        // Rules out a pass that came from comparing empty join lists.
        EXPECT_GT(grown.joins.size(), 0u) << c.name;
    }
}

// Width or colour that varies along the line depends on its total length, so a new point would
// shift the old vertices too. A loop would have to move its closing segment, and one distinct
// point gives no direction to continue from.
TEST(Polyline, ABandWhoseOldPointsWouldChangeIsNotGrown) {
    struct Case {
        const char* name;
        PolylineStyle style;
        std::vector<Vec3> built;
    };
    PolylineStyle widening, fading, looped, plain;
    widening.endWidth = 2;
    fading.endColor = Color::Clear();
    looped.loop = true;
    const Case cases[] = {
        {"width along the line", widening, {{0, 0, 0}, {1, 0, 0}}},
        {"colour along the line", fading, {{0, 0, 0}, {1, 0, 0}}},
        {"a loop", looped, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        {"one distinct point", plain, {{0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        PolylineBand band;
        BuildPolyline(c.built, c.style, band);
        // A copy from before the attempt, because a refusal must also leave the band as it was,
        // not half extended.
        PolylineBand before = band;
        std::vector<Vec3> more = c.built;
        more.push_back({2, 2, 0});
        EXPECT_FALSE(ExtendPolyline(more, c.built.size(), c.style, band)) << c.name;
        EXPECT_TRUE(SameVertices(band.segments, before.segments) && SameVertices(band.joins, before.joins) &&
                    SameVertices(band.caps, before.caps))
            << c.name;
    }
}
