/*
 * Holds the drawings as polylines in a shared coordinate space centred near the origin, with y
 * pointing up and coordinates within about 2.3 units. Small helpers produce arcs, bowed curves and
 * closed or joined strokes, and a switch on the type combines them into an outline. The outlines
 * are built together on the first lookup and handed out by reference afterwards. Length measuring
 * and even sampling work on any outline and treat its strokes as one continuous walk in stored
 * order.
 */
#include "content/sketches/SketchOutlines.h"

#include <array>
#include <cmath>

namespace content::sketches {

namespace {

using engine::Vec2;
constexpr float kDeg = 3.14159265f / 180.f;

// Points on an ellipse from angle a0 to a1 (degrees, either direction).
Stroke Arc(Vec2 c, float rx, float ry, float a0, float a1, int n = 24) {
    Stroke s;
    // Both ends are included, so n segments give n + 1 points. Strokes that continue from an arc
    // rely on its exact end points.
    for (int i = 0; i <= n; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * kDeg;
        s.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return s;
}
// Starts and ends at the top, 90 to 450 degrees, so the ring closes by itself without Closed.
Stroke Circle(Vec2 c, float r, int n = 28) {
    return Arc(c, r, r, 90, 450, n);
}
// A curve from a to b bowed sideways by `bulge` (positive: to the left of a->b).
Stroke Bow(Vec2 a, Vec2 b, float bulge, int n = 16) {
    Vec2 d{b.x - a.x, b.y - a.y};
    // The direction turned a quarter counter-clockwise. Its length is divided out next, so a and b
    // must differ.
    Vec2 left{-d.y, d.x};
    float len = std::sqrt(left.x * left.x + left.y * left.y);
    left = {left.x / len, left.y / len};
    Stroke s;
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        // A parabola that is 0 at both ends and 1 in the middle, so `bulge` is the largest
        // distance from the straight line. At t = 0.25 the offset is 0.75 of it.
        float off = bulge * 4 * t * (1 - t);
        s.push_back({a.x + d.x * t + left.x * off, a.y + d.y * t + left.y * off});
    }
    return s;
}
// Repeats the first point at the end, so corner lists are written without it. The stroke must not
// be empty.
Stroke Closed(Stroke s) {
    s.push_back(s.front());
    return s;
}
// Drops the first point of b, which is expected to equal the last of a; otherwise that corner is
// lost and the line runs straight to b's second point. b needs at least one point.
Stroke Join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin() + 1, b.end());
    return a;
}

// The order of points and strokes matters as well as the shape, because PointsAlong samples them
// in this order. Where strokes are joined, the numbers are chosen so that one piece starts where
// the previous one ended.
SketchOutline Build(E_SKETCH_TYPE type) {
    switch (type) {
        case E_SKETCH_TYPE::CAR:
            return {{Closed({{-1.9f, -0.5f},
                             {1.9f, -0.5f},
                             {1.9f, 0.25f},
                             {1.0f, 0.4f},
                             {0.5f, 1.1f},
                             {-0.8f, 1.1f},
                             {-1.3f, 0.4f},
                             {-1.9f, 0.25f}}),
                     Circle({-1.1f, -0.6f}, 0.4f), Circle({1.1f, -0.6f}, 0.4f)}};
        case E_SKETCH_TYPE::CARROT:
            return {{Closed({{-0.75f, 0.7f}, {0.0f, -1.9f}, {0.75f, 0.7f}}),
                     {{-0.3f, 0.7f}, {-0.75f, 1.8f}, {-0.1f, 0.85f}},
                     {{0.0f, 0.7f}, {0.0f, 1.9f}},
                     {{0.3f, 0.7f}, {0.75f, 1.8f}, {0.1f, 0.85f}}}};
        case E_SKETCH_TYPE::LEAF:
            // Both bows have the same positive bulge, yet they curve apart: the second runs back,
            // so its left is the other side. The second stroke is the vein, extended past the
            // lower end as a stem.
            return {{Join(Bow({-1.4f, -1.4f}, {1.5f, 1.5f}, 0.95f), Bow({1.5f, 1.5f}, {-1.4f, -1.4f}, 0.95f)),
                     {{-1.85f, -1.85f}, {1.2f, 1.2f}}}};
        case E_SKETCH_TYPE::HEART: {
            Stroke s;
            // One full turn of the parametric heart curve, starting at the notch on top and going
            // down the right side first; point 48 returns to the start.
            for (int i = 0; i <= 48; ++i) {
                float t = 2 * 3.14159265f * static_cast<float>(i) / 48.f;
                float x = 16 * std::pow(std::sin(t), 3.f);
                float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                // Scales the curve to the size of the other sketches and lifts it. The notch, y =
                // 5, lands at 0.775 and the tip, y = -17, at -1.755; x stays within 1.84.
                s.push_back({x * 0.115f, y * 0.115f + 0.2f});
            }
            return {{s}};
        }
        case E_SKETCH_TYPE::FORK:
            // The negative bulge makes the base of the tines sag from 0.35 to -0.1, exactly where
            // the handle ends. At x = 0.3 the sag is 0.4, so the inner tines stop at -0.05.
            return {{{{0, -2.0f}, {0, -0.1f}},
                     Join(Join({{-0.9f, 1.95f}, {-0.9f, 0.35f}}, Bow({-0.9f, 0.35f}, {0.9f, 0.35f}, -0.45f)),
                          {{0.9f, 0.35f}, {0.9f, 1.95f}}),
                     {{-0.3f, 1.95f}, {-0.3f, -0.05f}},
                     {{0.3f, 1.95f}, {0.3f, -0.05f}}}};
        case E_SKETCH_TYPE::KEY:
            // The shaft starts at x = -0.55, the right edge of the outer ring: -1.35 + 0.8.
            return {{Circle({-1.35f, 0.3f}, 0.8f),
                     Circle({-1.35f, 0.3f}, 0.3f, 16),
                     {{-0.55f, 0.3f}, {2.3f, 0.3f}, {2.3f, -0.6f}},
                     {{1.5f, 0.3f}, {1.5f, -0.6f}, {1.0f, -0.6f}}}};
        case E_SKETCH_TYPE::GHOST: {
            // Up the left side, over the dome and down the right side, ending at (1.2, -1.4),
            // where the hem begins.
            Stroke body = Join(Join({{-1.2f, -1.4f}, {-1.2f, 0.5f}}, Arc({0, 0.5f}, 1.2f, 1.2f, 180, 0)),
                               {{1.2f, 0.5f}, {1.2f, -1.4f}});
            // The hem runs right to left in three half circles, down, up, down. They meet at x =
            // 0.4 and -0.4, and the last one ends at the body's starting point.
            body = Join(body, Arc({0.8f, -1.4f}, 0.4f, 0.4f, 0, -180, 10));
            body = Join(body, Arc({0.0f, -1.4f}, 0.4f, 0.4f, 0, 180, 10));
            body = Join(body, Arc({-0.8f, -1.4f}, 0.4f, 0.4f, 0, -180, 10));
            return {{body, Circle({-0.45f, 0.55f}, 0.2f, 12), Circle({0.45f, 0.55f}, 0.2f, 12)}};
        }
        case E_SKETCH_TYPE::ROSE:
            return {{Circle({0, 0.8f}, 0.95f),
                     Arc({0, 0.8f}, 0.45f, 0.45f, 0, 300, 16),
                     {{0, -0.15f}, {0, -1.9f}},
                     Join(Bow({0, -1.1f}, {0.9f, -0.5f}, 0.3f), Bow({0.9f, -0.5f}, {0, -1.1f}, 0.3f))}};
        case E_SKETCH_TYPE::BANANA:
            // Both long edges sag: the outer one, drawn left to right, by 2.3 and the inner one,
            // drawn back, by 1.3. The opposite signs of the bulge come from the opposite
            // directions.
            return {{Join(Join(Bow({-1.9f, 0.7f}, {1.9f, 0.7f}, -2.3f), {{1.9f, 0.7f}, {2.15f, 1.15f}}),
                          Join({{2.15f, 1.15f}, {1.7f, 1.0f}}, Bow({1.7f, 1.0f}, {-1.9f, 0.7f}, 1.3f))),
                     {{-1.9f, 0.7f}, {-2.2f, 1.0f}}}};
        case E_SKETCH_TYPE::BUTTERFLY: {
            // The left feeler runs on into the body: one stroke less to pay for.
            Stroke feelerAndBody = Bow({-0.6f, 1.75f}, {0, 0.9f}, -0.15f, 8);
            // Continues from the feeler's end at (0, 0.9) straight down the body.
            feelerAndBody.push_back({0, -0.9f});
            // The left wings start at angle 0 and the right ones at 180, so both sides begin next
            // to the body, at x = -0.02 and 0.02 for the upper pair.
            return {{Closed(Arc({-0.6f, 0.45f}, 0.58f, 0.47f, 0, 360)),
                     Closed(Arc({0.6f, 0.45f}, 0.58f, 0.47f, 180, 540)),
                     Closed(Arc({-0.43f, -0.45f}, 0.4f, 0.31f, 0, 360, 20)),
                     Closed(Arc({0.43f, -0.45f}, 0.4f, 0.31f, 180, 540, 20)), feelerAndBody,
                     Bow({0, 0.9f}, {0.6f, 1.75f}, -0.15f, 8)}};
        }
        case E_SKETCH_TYPE::GUITAR:
            // The two arcs meet at the waist, near (-0.45, -0.12), and finish at the mirrored
            // point where the first began. The odd angles 226.3 and -46.3 are those at which the
            // upper circle passes through these points, so changing a radius or centre means
            // working them out again.
            return {{Join(Arc({0, -0.9f}, 0.9f, 0.9f, 60, -240, 30),
                          Arc({0, 0.35f}, 0.65f, 0.65f, 226.3f, -46.3f, 24)),
                     Circle({0, -0.75f}, 0.25f, 14),
                     {{-0.35f, -1.3f}, {0.35f, -1.3f}},
                     {{0, 1.0f}, {0, 1.55f}},
                     Closed({{-0.2f, 1.55f}, {0.2f, 1.55f}, {0.2f, 1.95f}, {-0.2f, 1.95f}})}};
        case E_SKETCH_TYPE::MAGNET:
            // The second stroke picks up at (0.75, 0.1), where the first stops, and ends at the
            // first's starting point, so together they close the shape.
            return {{Join(Join({{-1.5f, 1.2f}, {-1.5f, 0.1f}}, Arc({0, 0.1f}, 1.5f, 1.5f, 180, 360)),
                          {{1.5f, 0.1f}, {1.5f, 1.2f}, {0.75f, 1.2f}, {0.75f, 0.1f}}),
                     Join(Arc({0, 0.1f}, 0.75f, 0.75f, 0, -180, 16),
                          {{-0.75f, 0.1f}, {-0.75f, 1.2f}, {-1.5f, 1.2f}})}};
        case E_SKETCH_TYPE::PIZZA:
            // Running right to left, a negative bulge lifts the crust upwards.
            return {{Join(Bow({1.6f, 1.3f}, {-1.6f, 1.3f}, -0.3f), {{-1.6f, 1.3f}, {0, -1.8f}, {1.6f, 1.3f}}),
                     Circle({-0.35f, 0.6f}, 0.25f, 14), Circle({0.3f, -0.2f}, 0.25f, 14)}};
        case E_SKETCH_TYPE::HAMBURGER:
            return {
                {Join(Join(Arc({0, 0.3f}, 1.6f, 1.2f, 180, 0), {{1.6f, 0.3f}, {1.6f, -1.2f}, {-1.6f, -1.2f}}),
                      {{-1.6f, -1.2f}, {-1.6f, 0.3f}}),
                 {{-1.6f, -0.4f}, {1.6f, -0.4f}}}};
        case E_SKETCH_TYPE::POPSICLE:
            return {
                {Join(Join({{-1.0f, -0.9f}, {-1.0f, 0.8f}}, Arc({0, 0.8f}, 1.0f, 1.0f, 180, 0)),
                      {{1.0f, 0.8f}, {1.0f, -0.9f}, {-1.0f, -0.9f}}),
                 Join(Join({{-0.25f, -0.9f}, {-0.25f, -1.65f}}, Arc({0, -1.65f}, 0.25f, 0.25f, 180, 360, 8)),
                      {{0.25f, -1.65f}, {0.25f, -0.9f}}),
                 {{-0.5f, 1.0f}, {-0.5f, -0.4f}}}};
        case E_SKETCH_TYPE::SHOE:
            return {{Closed({{-2.0f, -1.2f},
                             {2.0f, -1.2f},
                             {2.2f, -0.9f},
                             {2.0f, -0.45f},
                             {0.4f, 0.1f},
                             {-0.2f, 1.3f},
                             {-1.8f, 1.3f}}),
                     {{-0.6f, 0.9f}, {0.15f, 0.55f}}}};
        case E_SKETCH_TYPE::FROG:
            return {{Closed(Arc({0, -0.7f}, 1.6f, 1.0f, 90, 450, 36)), Circle({-0.8f, 0.65f}, 0.45f),
                     Circle({0.8f, 0.65f}, 0.45f), Arc({0, -0.35f}, 0.6f, 0.3f, 200, 340, 12)}};
        default:
            return {{Circle({0, 0}, 1.5f)}};
    }
}

// An empty stroke or a single point measures 0.
float StrokeLength(const Stroke& s) {
    float len = 0;
    for (size_t i = 1; i < s.size(); ++i) len += Vec2::Distance(s[i - 1], s[i]);
    return len;
}

}  // namespace

const SketchOutline& GetSketchOutline(E_SKETCH_TYPE type) {
    // Built once, on the first call; the references returned stay valid until the program ends.
    // The types are assumed to count up from 0 to just below MAX, since the index is cast straight
    // to the type.
    static const auto outlines = [] {
        std::array<SketchOutline, static_cast<size_t>(E_SKETCH_TYPE::MAX)> all;
        for (size_t i = 0; i < all.size(); ++i) all[i] = Build(static_cast<E_SKETCH_TYPE>(i));
        return all;
    }();
    static const SketchOutline fallback = Build(E_SKETCH_TYPE::NONE);
    // A negative type becomes a huge unsigned index, so the single bound check below catches it
    // along with MAX and beyond.
    auto i = static_cast<size_t>(type);
    return i < outlines.size() ? outlines[i] : fallback;
}

float OutlineLength(const SketchOutline& outline) {
    float len = 0;
    for (const Stroke& s : outline.strokes) len += StrokeLength(s);
    return len;
}

std::vector<Vec2> PointsAlong(const SketchOutline& outline, int count) {
    std::vector<Vec2> out;
    float total = OutlineLength(outline);
    // Returning early also protects the division below and covers outlines without any length.
    if (count <= 0 || total <= 0) return out;
    float step = total / static_cast<float>(count);
    // Starting half a step in centres the points on the line: length 6 with count 3 gives a step
    // of 2 and points at 1, 3 and 5.
    float next = step * 0.5f;
    float walked = 0;
    // Distances carry over from one stroke to the next, and the jump between them adds nothing, so
    // a short stroke may receive no point at all.
    for (const Stroke& s : outline.strokes)
        for (size_t i = 1; i < s.size(); ++i) {
            float seg = Vec2::Distance(s[i - 1], s[i]);
            // A loop, because one long segment can hold several points. Segments of zero length
            // are skipped to avoid dividing by zero, and the count limit stops rounding from
            // adding an extra point.
            while (seg > 0 && next <= walked + seg && static_cast<int>(out.size()) < count) {
                // Both distances are measured from the start of the outline: with next = 3, walked
                // = 2 and seg = 4 the point lies a quarter of the way along.
                float t = (next - walked) / seg;
                out.push_back(
                    {s[i - 1].x + (s[i].x - s[i - 1].x) * t, s[i - 1].y + (s[i].y - s[i - 1].y) * t});
                next += step;
            }
            walked += seg;
        }
    return out;
}

}  // namespace content::sketches
