#include "engine/render/LineGeometry.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

namespace {

constexpr float kMaxFanStep = kPi / 8.f;

Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}
Vec2 Unit(Vec2 v) {
    float l = v.Length();
    return l > 1e-12f ? v / l : Vec2{1, 0};
}

struct Emitter {
    std::vector<StripVertex>& out;
    void Tri(Vec3 a, Vec3 b, Vec3 c, Color32 ca, Color32 cb, Color32 cc) {
        out.push_back({a, ca});
        out.push_back({b, cb});
        out.push_back({c, cc});
    }
    // A fan around `centre` from direction angle a0 to a1 (radians, either way round).
    void Fan(Vec3 centre, float radius, float a0, float a1, int steps, Color32 c) {
        for (int i = 0; i < steps; ++i) {
            float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
            float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
            Vec3 p0{centre.x + radius * std::cos(t0), centre.y + radius * std::sin(t0), centre.z};
            Vec3 p1{centre.x + radius * std::cos(t1), centre.y + radius * std::sin(t1), centre.z};
            Tri(centre, p0, p1, c, c, c);
        }
    }
};

int FanSteps(float angle, int vertices) {
    if (vertices <= 0) return 1;
    return std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / kMaxFanStep)));
}

}  // namespace

void BuildPolyline(const std::vector<Vec3>& points, const PolylineStyle& style,
                   std::vector<StripVertex>& out) {
    // Repeated points carry no direction.
    std::vector<Vec3> pts;
    pts.reserve(points.size() + 1);
    for (const Vec3& p : points)
        if (pts.empty() || Vec2::Distance(pts.back().xy(), p.xy()) > 1e-6f) pts.push_back(p);
    if (style.loop && pts.size() > 2 && Vec2::Distance(pts.front().xy(), pts.back().xy()) > 1e-6f)
        pts.push_back(pts.front());
    Emitter e{out};
    if (pts.size() < 2) {
        if (pts.size() == 1 && style.capVertices > 0)
            e.Fan(pts[0], style.startWidth * 0.5f, 0, 2 * kPi, 16, Color32::From(style.startColor));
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

    for (size_t i = 0; i < segments; ++i) {
        Vec2 n = Perp(dirs[i]);
        Vec3 a = pts[i], b = pts[i + 1];
        Vec3 a0{a.x + n.x * half[i], a.y + n.y * half[i], a.z},
            a1{a.x - n.x * half[i], a.y - n.y * half[i], a.z};
        Vec3 b0{b.x + n.x * half[i + 1], b.y + n.y * half[i + 1], b.z};
        Vec3 b1{b.x - n.x * half[i + 1], b.y - n.y * half[i + 1], b.z};
        e.Tri(a0, a1, b1, colors[i], colors[i], colors[i + 1]);
        e.Tri(a0, b1, b0, colors[i], colors[i + 1], colors[i + 1]);
    }

    // Turns: fill the wedge on the outer side with a round fan.
    auto join = [&](size_t point, Vec2 d0, Vec2 d1) {
        float cross = d0.x * d1.y - d0.y * d1.x, dot = d0.x * d1.x + d0.y * d1.y;
        float turn = std::atan2(cross, dot);
        if (std::fabs(turn) < 1e-4f) return;
        // Turning left opens the right side (-normal), and the other way round.
        Vec2 n0 = Perp(d0) * (turn > 0 ? -1.f : 1.f);
        float a0 = std::atan2(n0.y, n0.x);
        e.Fan(pts[point], half[point], a0, a0 + turn, FanSteps(turn, style.cornerVertices), colors[point]);
    };
    for (size_t i = 1; i < segments; ++i) join(i, dirs[i - 1], dirs[i]);
    bool closed = style.loop && Vec2::Distance(pts.front().xy(), pts.back().xy()) <= 1e-6f;
    if (closed) join(0, dirs.back(), dirs.front());

    if (style.capVertices > 0 && !closed) {
        Vec2 s = Perp(dirs.front()), f = Perp(dirs.back());
        float as = std::atan2(s.y, s.x), af = std::atan2(f.y, f.x);
        e.Fan(pts.front(), half.front(), as, as + kPi, 8, colors.front());
        e.Fan(pts.back(), half.back(), af, af - kPi, 8, colors.back());
    }
}

void TransformBand(const Mat4& m, const std::vector<StripVertex>& band, Color tint, RenderVertex* out) {
    const float* a = m.m;
    bool tinted = !(tint == Color::White());
    for (const StripVertex& v : band) {
        const Vec3& p = v.position;
        out->position = {a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12],
                         a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
                         a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14]};
        out->uv = {0.5f, 0.5f};
        Color c = v.color.ToColor();
        out->color =
            tinted ? Color32::From({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}) : v.color;
        ++out;
    }
}

}  // namespace engine
