/*
 * Paints a still picture of a figure on the CPU, with no camera or GPU pass. Triangles flattens
 * the enabled mesh renderers into world-space triangles, each already carrying one lit colour.
 * PaintFigure then fits their bounding box into a square, fills them against a depth buffer and
 * averages the result down into a texture. Nothing is kept between calls, so the picture shows the
 * pose and material colours the figure has at that moment.
 */
#include "content/screens/SkinPortrait.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace content::screens {

namespace {

using engine::Color;
using engine::Vec3;

struct Triangle {
    Vec3 a, b, c;
    Color color;
};

constexpr Color kCard{0.93f, 0.91f, 0.86f, 1};

std::vector<Triangle> Triangles(const engine::GameObject& figure) {
    std::vector<Triangle> out;
    // Light from the front, above and to the left, as the scene is lit; a floor of ambient.
    const Vec3 light = Vec3{-0.35f, 0.6f, -0.72f}.Normalized();
    for (const engine::MeshRenderer* r : figure.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->enabled || !r->mesh) continue;
        engine::Mat4 m = r->transform().LocalToWorld();
        const auto& mats = r->sharedMaterials();
        const auto& v = r->mesh->vertices();
        for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
            // A mesh with more submeshes than materials reuses the last one: with two materials,
            // submesh 3 takes mats[1]. An empty list or a null entry falls back to white.
            const engine::Material* mat =
                mats.empty() ? nullptr
                             : mats[std::min<size_t>(static_cast<size_t>(s), mats.size() - 1)].get();
            Color base = mat ? mat->color() : Color::White();
            const auto& tris = r->mesh->GetTriangles(s);
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                Triangle t{m.MultiplyPoint(v[tris[i]]), m.MultiplyPoint(v[tris[i + 1]]),
                           m.MultiplyPoint(v[tris[i + 2]]), base};
                Vec3 n = Vec3::Cross(t.b - t.a, t.c - t.a).Normalized();
                // Flipping the normal makes winding irrelevant, so mirrored or double-sided parts
                // are shaded like the rest. No face is culled here; the depth test in PaintFigure
                // hides the far ones.
                if (n.z > 0) n = n * -1.f;  // the face the camera (looking along +z) sees
                // Runs from 0.55 for faces turned away from the light to 1 for faces square to it;
                // a dot product of 0.5 gives 0.775.
                float lit = 0.55f + 0.45f * std::max(0.f, Vec3::Dot(n, light));
                t.color = {base.r * lit, base.g * lit, base.b * lit, 1};
                out.push_back(t);
            }
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<engine::Texture> PaintFigure(const engine::GameObject& figure, int size) {
    std::vector<Triangle> tris = Triangles(figure);
    // Drawn at twice the size, then averaged down: smooth edges.
    const int n = size * 2;
    std::vector<Color> color(static_cast<size_t>(n) * n, kCard);
    std::vector<float> depth(color.size(), std::numeric_limits<float>::max());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Triangle& t : tris)
        for (const Vec3& p : {t.a, t.b, t.c}) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    // Without triangles the bounds are still inverted (1e9 to -1e9), so fitting is skipped and the
    // plain card comes out.
    if (!tris.empty()) {
        // One scale for both axes keeps the proportions. The longer side fills 88% of the canvas:
        // at size 128, n is 256 and a figure 2 units tall gets 112.64 pixels per unit.
        float scale = 0.88f * static_cast<float>(n) / std::max(maxX - minX, maxY - minY);
        float ox = n * 0.5f - (minX + maxX) * 0.5f * scale, oy = n * 0.5f - (minY + maxY) * 0.5f * scale;
        for (const Triangle& t : tris) {
            // The camera looks along +z with +x to its right, so x maps straight across.
            Vec3 a{t.a.x * scale + ox, t.a.y * scale + oy, t.a.z},
                b{t.b.x * scale + ox, t.b.y * scale + oy, t.b.z},
                c{t.c.x * scale + ox, t.c.y * scale + oy, t.c.z};
            // Twice the signed area. The sign is kept on purpose: dividing by it makes the weights
            // below positive inside the triangle for either winding. Edge-on triangles are dropped
            // before that division.
            float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (std::fabs(area) < 1e-6f) continue;
            int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
            int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
            int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
            int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    float px = x + 0.5f, py = y + 0.5f;
                    float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                    float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                    float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    float z = w0 * a.z + w1 * b.z + w2 * c.z;
                    size_t at = static_cast<size_t>(y) * n + x;
                    // Smaller z is nearer, and on a tie the triangle drawn first stays. The
                    // projection has no perspective, so interpolating z linearly is exact.
                    if (z >= depth[at]) continue;
                    depth[at] = z;
                    color[at] = t.color;
                }
        }
    }
    auto tex = std::make_shared<engine::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color sum{0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Color& c =
                        color[static_cast<size_t>(2 * y + dy) * n + static_cast<size_t>(2 * x + dx)];
                    sum = {sum.r + c.r * 0.25f, sum.g + c.g * 0.25f, sum.b + c.b * 0.25f, 1};
                }
            tex->SetPixel(x, y, sum);
        }
    tex->Apply();
    return tex;
}

}  // namespace content::screens
