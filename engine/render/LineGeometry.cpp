/*
 * Turns a list of points into a flat triangle list, three vertices per triangle and nothing shared
 * between triangles. BuildPolyline drops repeated points, gives the rest a half width, colour and
 * direction, then fills the band's three vectors with quads, turn fans and end fans. It also
 * records the last point and direction, from which ExtendPolyline carries on without seeing the
 * older points. The two must apply the same spacing test and add in the same order, or a grown
 * band would differ from a rebuilt one. TransformBand then turns the result into render vertices.
 */
#include "engine/render/LineGeometry.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace {

// The widest slice of a rounded turn, 22.5 degrees. The fixed counts elsewhere match it: 8 slices
// for a half circle, 16 for a full one.
constexpr float kMaxFanStep = kPi / 8.f;
// Measured in x and y only, so points that differ just in z count as one.
constexpr float kSamePoint = 1e-6f;

Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}
// A vector too short to divide by gives the x axis rather than a NaN that would spread into the
// vertices.
Vec2 Unit(Vec2 v) {
    float l = v.Length();
    return l > 1e-12f ? v / l : Vec2{1, 0};
}

void Tri(std::vector<StripVertex>& out, Vec3 a, Vec3 b, Vec3 c, Color32 ca, Color32 cb, Color32 cc) {
    out.push_back({a, ca});
    out.push_back({b, cb});
    out.push_back({c, cc});
}

// A fan around `centre` from direction angle a0 to a1 (radians, either way round).
void Fan(std::vector<StripVertex>& out, Vec3 centre, float radius, float a0, float a1, int steps, Color32 c) {
    for (int i = 0; i < steps; ++i) {
        float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
        Vec3 p0{centre.x + radius * std::cos(t0), centre.y + radius * std::sin(t0), centre.z};
        Vec3 p1{centre.x + radius * std::cos(t1), centre.y + radius * std::sin(t1), centre.z};
        Tri(out, centre, p0, p1, c, c, c);
    }
}

// Only whether `vertices` is above zero matters; the angle sets the count. A turn of 1 radian
// gives 1 / 0.3927 = 2.55, so 3 slices. With zero, the single slice is one flat triangle, the
// bevel.
int FanSteps(float angle, int vertices) {
    if (vertices <= 0) return 1;
    return std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / kMaxFanStep)));
}

// The quad of the segment a-b along `dir`, `ha` and `hb` its half widths at the ends.
void Segment(std::vector<StripVertex>& out, Vec3 a, Vec3 b, Vec2 dir, float ha, float hb, Color32 ca,
             Color32 cb) {
    Vec2 n = Perp(dir);
    Vec3 a0{a.x + n.x * ha, a.y + n.y * ha, a.z}, a1{a.x - n.x * ha, a.y - n.y * ha, a.z};
    Vec3 b0{b.x + n.x * hb, b.y + n.y * hb, b.z};
    Vec3 b1{b.x - n.x * hb, b.y - n.y * hb, b.z};
    // Both triangles share the diagonal a0-b1 and run the same way round. a0 and b0 lie to the
    // left of `dir`, a1 and b1 to the right.
    Tri(out, a0, a1, b1, ca, ca, cb);
    Tri(out, a0, b1, b0, ca, cb, cb);
}

// A turn from d0 to d1 at `point`: the wedge on the outer side filled with a round fan.
void Join(std::vector<StripVertex>& out, Vec3 point, Vec2 d0, Vec2 d1, float half, Color32 c,
          int cornerVertices) {
    // The atan2 of cross and dot gives the signed turn, positive to the left, without normalising
    // angles. Nearly straight turns leave no visible gap and add no triangles.
    float cross = d0.x * d1.y - d0.y * d1.x, dot = d0.x * d1.x + d0.y * d1.y;
    float turn = std::atan2(cross, dot);
    if (std::fabs(turn) < 1e-4f) return;
    // Turning left opens the right side (-normal), and the other way round.
    Vec2 n0 = Perp(d0) * (turn > 0 ? -1.f : 1.f);
    // From (1,0) to (0,1) the turn is +90 degrees and the outer normal (0,-1), so the fan runs
    // from -90 to 0 degrees. It ends on the outer normal of the second segment, closing the wedge
    // exactly.
    float a0 = std::atan2(n0.y, n0.x);
    Fan(out, point, half, a0, a0 + turn, FanSteps(turn, cornerVertices), c);
}

// The two sweeps have opposite signs so that both bulge away from the line. For a line along +x
// both start at 90 degrees: the front goes through 180, behind the start, the back through 0, past
// the end.
void Caps(std::vector<StripVertex>& out, Vec3 front, Vec2 frontDir, float frontHalf, Color32 frontColor,
          Vec3 back, Vec2 backDir, float backHalf, Color32 backColor) {
    Vec2 s = Perp(frontDir), f = Perp(backDir);
    float as = std::atan2(s.y, s.x), af = std::atan2(f.y, f.x);
    Fan(out, front, frontHalf, as, as + kPi, 8, frontColor);
    Fan(out, back, backHalf, af, af - kPi, 8, backColor);
}

}  // namespace

void PolylineBand::Clear() {
    segments.clear();
    joins.clear();
    caps.clear();
    distinctPoints = 0;
    length = 0;
}

void PolylineBand::AppendInOrder(std::vector<StripVertex>& out) const {
    out.insert(out.end(), segments.begin(), segments.end());
    out.insert(out.end(), joins.begin(), joins.end());
    out.insert(out.end(), caps.begin(), caps.end());
}

void BuildPolyline(const std::vector<Vec3>& points, const PolylineStyle& style, PolylineBand& band) {
    band.Clear();
    // Repeated points carry no direction.
    std::vector<Vec3> pts;
    pts.reserve(points.size() + 1);
    // Each point is compared with the last one kept, not the last one given, so a run of tiny
    // steps still adds a point once it has moved far enough.
    for (const Vec3& p : points)
        if (pts.empty() || Vec2::Distance(pts.back().xy(), p.xy()) > kSamePoint) pts.push_back(p);
    // The closing segment comes from repeating the first point. A list that already ends where it
    // began is left alone, and two points stay an open line.
    if (style.loop && pts.size() > 2 && Vec2::Distance(pts.front().xy(), pts.back().xy()) > kSamePoint)
        pts.push_back(pts.front());
    band.distinctPoints = pts.size();
    if (pts.size() < 2) {
        if (pts.size() == 1 && style.capVertices > 0)
            Fan(band.caps, pts[0], style.startWidth * 0.5f, 0, 2 * kPi, 16, Color32::From(style.startColor));
        // The end points and directions are not set here; a distinctPoints below two keeps
        // ExtendPolyline from reading them.
        return;
    }

    // Width and colour follow the distance along the line.
    std::vector<float> along(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + Vec2::Distance(pts[i - 1].xy(), pts[i].xy());
    float total = along.back() > 0 ? along.back() : 1.f;
    std::vector<float> half(pts.size());
    std::vector<Color32> colors(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        float t = along[i] / total;
        half[i] = 0.5f * Lerp(style.startWidth, style.endWidth, t);
        colors[i] = Color32::From(Color::Lerp(style.startColor, style.endColor, t));
    }

    size_t segments = pts.size() - 1;
    std::vector<Vec2> dirs(segments);
    for (size_t i = 0; i < segments; ++i) dirs[i] = Unit(pts[i + 1].xy() - pts[i].xy());

    for (size_t i = 0; i < segments; ++i)
        Segment(band.segments, pts[i], pts[i + 1], dirs[i], half[i], half[i + 1], colors[i], colors[i + 1]);
    for (size_t i = 1; i < segments; ++i)
        Join(band.joins, pts[i], dirs[i - 1], dirs[i], half[i], colors[i], style.cornerVertices);
    // A closed line gets a turn where its ends meet instead of caps. A loop of two points is not
    // closed and keeps its caps.
    bool closed = style.loop && Vec2::Distance(pts.front().xy(), pts.back().xy()) <= kSamePoint;
    if (closed) Join(band.joins, pts[0], dirs.back(), dirs.front(), half[0], colors[0], style.cornerVertices);

    if (style.capVertices > 0 && !closed)
        Caps(band.caps, pts.front(), dirs.front(), half.front(), colors.front(), pts.back(), dirs.back(),
             half.back(), colors.back());
    band.firstPoint = pts.front();
    band.lastPoint = pts.back();
    band.firstDirection = dirs.front();
    band.lastDirection = dirs.back();
    band.length = along.back();
}

void BuildPolyline(const std::vector<Vec3>& points, const PolylineStyle& style,
                   std::vector<StripVertex>& out) {
    PolylineBand band;
    BuildPolyline(points, style, band);
    band.AppendInOrder(out);
}

bool ExtendPolyline(const std::vector<Vec3>& points, size_t from, const PolylineStyle& style,
                    PolylineBand& band) {
    // With one width and one colour every point's share of the length gives the same values, so the
    // points already built keep their vertices.
    bool even = style.startWidth == style.endWidth && style.startColor == style.endColor;
    if (!even || style.loop || band.distinctPoints < 2 || from > points.size()) return false;
    float length = band.length;
    size_t distinct = band.distinctPoints;
    Vec3 last = band.lastPoint;
    // A dry run that changes nothing in the band, so a length that fails the check below can still
    // return false with the band untouched. It sums distances in the order BuildPolyline does.
    for (size_t i = from; i < points.size(); ++i) {
        float d = Vec2::Distance(last.xy(), points[i].xy());
        if (d <= kSamePoint) continue;
        length += d;
        last = points[i];
        ++distinct;
    }
    // A length past the float range leaves the whole build's shares undefined.
    if (!std::isfinite(length)) return false;
    if (distinct == band.distinctPoints) return true;

    float half = 0.5f * Lerp(style.startWidth, style.endWidth, 0.f);
    Color32 color = Color32::From(Color::Lerp(style.startColor, style.endColor, 0.f));
    for (size_t i = from; i < points.size(); ++i) {
        const Vec3& p = points[i];
        if (Vec2::Distance(band.lastPoint.xy(), p.xy()) <= kSamePoint) continue;
        Vec2 dir = Unit(p.xy() - band.lastPoint.xy());
        Segment(band.segments, band.lastPoint, p, dir, half, half, color, color);
        // The turn sits at the old last point, which had none while it was the end. lastPoint and
        // lastDirection may move on only after both calls have used them.
        Join(band.joins, band.lastPoint, band.lastDirection, dir, half, color, style.cornerVertices);
        band.lastPoint = p;
        band.lastDirection = dir;
    }
    // Only the caps are thrown away, since the back one has moved. Segments and joins are strictly
    // appended to, and LineRenderer::WorldBand relies on that when it transforms just their new
    // tails.
    band.caps.clear();
    if (style.capVertices > 0)
        Caps(band.caps, band.firstPoint, band.firstDirection, half, color, band.lastPoint, band.lastDirection,
             half, color);
    band.distinctPoints = distinct;
    band.length = length;
    return true;
}

void TransformBand(const Mat4& m, const StripVertex* band, size_t count, Color tint, RenderVertex* out) {
    const float* a = m.m;
    // A white tint copies the stored bytes, sparing the colour a round trip through floats.
    bool tinted = !(tint == Color::White());
    for (const StripVertex* v = band; v != band + count; ++v) {
        const Vec3& p = v->position;
        out->position = {a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12],
                         a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
                         a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14]};
        out->uv = {0.5f, 0.5f};
        Color c = v->color.ToColor();
        out->color =
            tinted ? Color32::From({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}) : v->color;
        ++out;
    }
}

}  // namespace engine
