/*
 * Turns the scene and the 2D draw list into vertex arrays, mesh draws and batches, with one pass a
 * camera and one for the overlay. Collect gathers the drawables once a frame; BuildCamera then
 * filters them by layer, sorts the ones that are not meshes and has the Append methods write their
 * vertices, while Reserve records how each range is drawn. Batches are drawn from ranges, so
 * vertices must be appended before their batch is reserved. Text of both kinds goes through the
 * shared layouts_, whose ring call takes no text of its own and so must follow the Get it belongs
 * to.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Starts a new batch unless the last one has the same texture, clip and kind.
void Reserve(std::vector<VertexBatch>& batches, const Texture* tex, uint32_t first, uint32_t count,
             Rect clip = {}, bool overMeshes = false, bool ring = false, bool opaque = false) {
    if (!batches.empty()) {
        VertexBatch& last = batches.back();
        // The ranges must also touch: a batch of 6 from 12 grows to 12 when the next starts at 18.
        // A ring batch counts in `rings` and a kept one in its own vertices, so neither may join
        // an ordinary one.
        if (last.texture == tex && last.clip == clip && last.overMeshes == overMeshes && last.ring == ring &&
            last.opaque == opaque && !last.kept && last.first + last.count == first) {
            last.count += count;
            return;
        }
    }
    // Only the last batch is tried; joining an earlier one would draw these vertices before what
    // lies between.
    batches.push_back({tex, first, count, clip, overMeshes, ring, opaque, nullptr});
}

// Untextured vertices of full alpha: drawn without blending, which gives the same pixels for less.
bool PlainAndOpaque(const Texture* tex, const std::vector<RenderVertex>& vertices, uint32_t first,
                    uint32_t count) {
    // A texture may have alpha of its own, which is not looked at here.
    if (tex) return false;
    for (uint32_t i = first; i < first + count; ++i)
        if (vertices[i].color.a != 255) return false;
    return true;
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Of the upper left 3 × 3, so translation plays no part. Its sign tells a mirroring: a scale of
// (-1, 1, 1) gives -1, while (-1, -1, 1) is a half turn and gives 1.
float Determinant3(const Mat4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// The edges are rounded, not the size, so rectangles that touch still touch. From 0.4 with width
// 10.3 the right edge is 10.7, giving 0 to 11, and a neighbour starting at 10.7 starts at 11;
// rounding the width to 10 would leave a gap.
Rect WholePixels(Rect r) {
    float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.xMax()) - x0, std::round(r.yMax()) - y0};
}

}  // namespace

// Fills meshes_ and loose_ with plain pointers into the scene, good only while the frame is built.
// Layers are not tested here, as they differ from camera to camera.
void FrameBuilder::Collect(Engine& engine) {
    meshes_.clear();
    loose_.clear();
    engine.ForEachLiveComponent<Component>(ComponentKind::Drawable, [&](Component& comp) {
        GameObject& o = comp.gameObject();
        if (!o.activeInHierarchy()) return;
        if (auto* r = comp.As<Renderer>()) {
            if (!r->enabled) return;
            if (auto* m = r->As<MeshRenderer>()) {
                if (m->mesh && m->mesh->vertexCount() > 0) meshes_.push_back(m);
                return;
            }
            Loose::Kind kind;
            if (r->As<SpriteRenderer>())
                kind = Loose::Kind::Sprite;
            else if (r->As<LineRenderer>())
                kind = Loose::Kind::Line;
            else if (r->As<TextMesh>())
                kind = Loose::Kind::Text;
            else
                return;
            // Position, layer and order are copied so that the cameras can sort without going back
            // to the objects.
            loose_.push_back({kind, r, o.layer(), r->sortingOrder, o.transform().position()});
        } else if (auto* p = comp.As<ParticleSystem>()) {
            if (p->enabled() && p->particleCount() > 0)
                loose_.push_back(
                    {Loose::Kind::Particles, p, o.layer(), p->sortingOrder, o.transform().position()});
        }
    });
}

// The font is passed as a source to call, not as a font, so it is asked for only when a text comes
// up.
void FrameBuilder::Build(Engine& engine, const DrawList2D& overlay, const FontSource& font,
                         const LightSettings& light, RenderFrame& out) {
    out.width = engine.platform().screenWidth();
    out.height = engine.platform().screenHeight();
    out.light = light;
    Collect(engine);
    std::vector<Camera*>& cams = cameras_;
    Camera::AllCamerasByDepth(cams);
    // The passes are kept from frame to frame and cleared one by one in BuildCamera, so their
    // vectors keep the room they have grown to.
    out.cameras.resize(cams.size());
    for (size_t i = 0; i < cams.size(); ++i) BuildCamera(*cams[i], font, out.cameras[i]);
    BuildOverlay(overlay, font, out.overlay);
    // Last, because the cameras and the overlay both take layouts during the frame.
    layouts_.EndFrame();
}

void FrameBuilder::BuildCamera(const Camera& cam, const FontSource& font, CameraPass& pass) {
    // Set before the shift and the outline widths below, which are worked out from its size.
    pass.viewport = WholePixels(cam.pixelRect());
    pass.clearFlags = cam.clearFlags;
    pass.background = cam.backgroundColor;
    pass.clearWholeScreen = cam.clearWholeScreen;
    pass.wholeScreenColor = cam.wholeScreenColor;
    pass.viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    if (cam.renderShift.x != 0 || cam.renderShift.y != 0) {
        // In clip space a shift of x pixels is 2x / width in w units.
        Mat4 shift;
        // A shift of 8 pixels in a viewport 400 wide is 16 / 400 = 0.04. Standing in the w column
        // it is multiplied by w and divided by it again, so near and far points move by the same
        // number of pixels. The floor of 1 keeps an empty viewport from dividing by zero.
        shift(0, 3) = 2 * cam.renderShift.x / std::max(1.f, pass.viewport.width);
        shift(1, 3) = 2 * cam.renderShift.y / std::max(1.f, pass.viewport.height);
        // The shift stands on the left, so it acts after the projection.
        pass.viewProjection = shift * pass.viewProjection;
    }
    pass.meshes.clear();
    pass.outlines.clear();
    pass.vertices.clear();
    pass.rings.clear();
    pass.batches.clear();

    for (const MeshRenderer* m : meshes_) {
        if (!cam.DrawsLayer(m->gameObject().layer())) continue;
        Mat4 model = m->transform().LocalToWorld();
        // Mirroring turns the winding of the triangles round, so front and back swap; the draw
        // carries this along with cullBack.
        bool mirrored = Determinant3(model) < 0;
        const auto& mats = m->sharedMaterials();
        for (int s = 0; s < m->mesh->subMeshCount(); ++s) {
            if (m->mesh->GetTriangles(s).empty()) continue;
            // Submeshes beyond the list take the last material: with two materials, submesh 3 uses
            // number 1. No list, or an empty place in it, draws white and lit.
            const Material* mat = mats.empty() ? nullptr : mats[std::min<size_t>(s, mats.size() - 1)].get();
            MeshDraw d;
            d.mesh = m->mesh.get();
            d.submesh = s;
            d.model = model;
            d.color = mat ? mat->color() : Color::White();
            d.lit = mat ? !mat->unlit : true;
            // A closed mesh hides its back faces behind its front ones; an open one would vanish
            // when seen from behind.
            d.cullBack = d.lit && m->mesh->closed();
            d.mirrored = mirrored;
            pass.meshes.push_back(d);
        }
        const Outline* outline = m->gameObject().GetComponentInParent<Outline>();
        // One entry for the whole mesh, not one a submesh. The width is given for a viewport 1280
        // high: 4 becomes 6 pixels at 1920.
        if (outline && outline->enabled && outline->width > 0)
            pass.outlines.push_back(
                {m->mesh.get(), model, outline->width * pass.viewport.height / 1280.f, outline->color});
    }

    Vec3 camPos = cam.transform().position(), fwd = cam.transform().forward();
    order_.clear();
    for (size_t i = 0; i < loose_.size(); ++i) {
        if (!cam.DrawsLayer(loose_[i].layer)) continue;
        // Depth along the view direction, not the straight distance, so things in one plane facing
        // the camera tie wherever they stand in it.
        float distance = Vec3::Dot(loose_[i].position - camPos, fwd);
        // A NaN would compare as equal to everything and break the ordering std::sort requires, so
        // it counts as 0.
        order_.push_back({loose_[i].sortingOrder, std::isnan(distance) ? 0.f : distance, i});
    }
    // Ties keep the scene's order through the index, so a sort that needs no buffer will do.
    std::sort(order_.begin(), order_.end(), [](const Sorted& a, const Sorted& b) {
        // A higher order is drawn later, whatever the depth; within one order the farther comes
        // first, so nearer things blend over it. Order 0 at depths 5 and 9 and order 1 at 20 are
        // drawn 9, 5, 20.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.index < b.index;
    });
    for (const Sorted& s : order_) {
        const Loose& l = loose_[s.index];
        switch (l.kind) {
            case Loose::Kind::Sprite:
                // The casts hold because Collect chose the kind from the component's type.
                AppendSprite(*static_cast<const SpriteRenderer*>(l.component), pass);
                break;
            case Loose::Kind::Line:
                AppendLine(*static_cast<const LineRenderer*>(l.component), cam, pass);
                break;
            case Loose::Kind::Text:
                AppendText(*static_cast<const TextMesh*>(l.component), font(), pass);
                break;
            case Loose::Kind::Particles:
                AppendParticles(*static_cast<const ParticleSystem*>(l.component), cam, pass);
                break;
        }
    }
}

void FrameBuilder::AppendSprite(const SpriteRenderer& s, CameraPass& pass) {
    Vec2 size = s.LocalSize();
    Mat4 m = s.transform().LocalToWorld();
    const Material* mat = s.sharedMaterial();
    Color32 c = Color32::From(mat ? Multiply(s.color, mat->color()) : s.color);
    // The pivot is a fraction of the size and lands on the object's origin: a pivot of 0.5, 0.5 on
    // a 2 × 1 sprite puts the lower left corner at -1, -0.5.
    float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    // Flipping swaps texture coordinates and leaves the corners alone, so the pivot and the
    // winding do not change.
    float u0 = s.flipX ? 1.f : 0.f, u1 = 1.f - u0, v0 = s.flipY ? 1.f : 0.f, v1 = 1.f - v0;
    RenderVertex a{m.MultiplyPoint({x0, y0, 0}), {u0, v0}, c};
    RenderVertex b{m.MultiplyPoint({x0 + size.x, y0, 0}), {u1, v0}, c};
    RenderVertex d{m.MultiplyPoint({x0, y0 + size.y, 0}), {u0, v1}, c};
    RenderVertex e{m.MultiplyPoint({x0 + size.x, y0 + size.y, 0}), {u1, v1}, c};
    uint32_t first = static_cast<uint32_t>(pass.vertices.size());
    pass.vertices.insert(pass.vertices.end(), {a, b, e, a, e, d});
    Reserve(pass.batches, s.sprite.get(), first, 6, {}, s.overMeshes);
}

void FrameBuilder::AppendLine(const LineRenderer& l, const Camera& cam, CameraPass& pass) {
    const Material* mat = l.sharedMaterial();
    Color tint = mat ? mat->color() : Color::White();
    // The x and y scales serve twice: they must match for the square-on test, since an uneven
    // scale would stretch the band's width, and their mean scales the widths further down.
    Vec3 sc = l.transform().lossyScale();
    // A camera looking square onto the line's plane sees the same band either way.
    bool squareOn = !l.useWorldSpace &&
                    std::fabs(std::fabs(sc.x) - std::fabs(sc.y)) <= 1e-5f * std::fabs(sc.x) &&
                    std::fabs(Vec3::Dot(l.transform().forward(), cam.transform().forward())) > 0.99999f;
    const Texture* tex = mat ? mat->mainTexture.get() : nullptr;
    if (l.alignment == LineAlignment::TransformZ || squareOn) {
        // Lines that stay put keep their world vertices, and whether they are opaque, from frame to
        // frame; their batches draw them where they are kept.
        const WorldLineBand& world = l.WorldBand(l.transform().LocalToWorld(), tint);
        bool opaque = !tex && world.opaque;
        // These go in directly and not through Reserve: each part has its own vertices, so its
        // range starts at 0 and cannot join the one before.
        for (const auto& part : world.parts)
            if (part && !part->empty())
                pass.batches.push_back(
                    {tex, 0, static_cast<uint32_t>(part->size()), {}, false, false, opaque, part});
        return;
    }
    // Facing the camera: the band is built in the camera's own xy plane.
    Mat4 toCam = cam.worldToCameraMatrix();
    // World-space points already are where they belong, so only local ones pass through the
    // object's transform.
    Mat4 toView = l.useWorldSpace ? toCam : toCam * l.transform().LocalToWorld();
    // For the same reason the object's scale must not touch the widths of a world-space line.
    if (l.useWorldSpace) sc = Vec3::One();
    // Uneven scales are averaged: 2 and 4 make the band 3 times as wide. The absolute values keep
    // a mirrored line from getting a negative width.
    float widthScale = (std::fabs(sc.x) + std::fabs(sc.y)) * 0.5f;
    std::vector<Vec3> pts;
    pts.reserve(l.positions().size());
    for (const Vec3& p : l.positions()) pts.push_back(toView.MultiplyPoint(p));
    PolylineStyle st = l.style();
    st.startWidth *= widthScale;
    st.endWidth *= widthScale;
    std::vector<StripVertex> band;
    BuildPolyline(pts, st, band);
    uint32_t first = static_cast<uint32_t>(pass.vertices.size());
    pass.vertices.resize(first + band.size());
    // Back to world space, because the pass applies its view and projection to all its vertices
    // alike. The target pointer is taken after the resize, which may move the array.
    TransformBand(toCam.Inverse(), band.data(), band.size(), tint, pass.vertices.data() + first);
    uint32_t count = static_cast<uint32_t>(band.size());
    if (count)
        Reserve(pass.batches, tex, first, count, {}, false, false,
                PlainAndOpaque(tex, pass.vertices, first, count));
}

void FrameBuilder::AppendText(const TextMesh& t, const Font* font, CameraPass& pass) {
    if (!font || t.text.empty()) return;
    Color c = t.sharedMaterial() ? Multiply(t.color, t.sharedMaterial()->color()) : t.color;
    // A rectangle of no size means no wrapping and puts the anchor at the origin, so the transform
    // alone places the text.
    const std::vector<UiVertex>& quads = layouts_.Get(*font, t.text, {0, 0, 0, 0}, t.fontSize, t.anchor);
    // Layout pixels to local units: with characterSize and worldTextScale_ both 1, ten pixels make
    // one unit.
    float unit = t.characterSize * 0.1f * worldTextScale_;
    Mat4 m = t.transform().LocalToWorld();
    Color32 c32 = Color32::From(c);
    if (t.outlineWidth > 0) {
        Color ringColor = t.outlineColor;
        // The ring fades with the text: alpha 0.8 on text at 0.5 gives 0.4.
        ringColor.a *= c.a;
        size_t at = pass.rings.size();
        // The ring arrives in layout pixels, so the loop below moves the new vertices, from `at`
        // on, into the world. Its batch is reserved before the glyphs' so that they lie over it.
        layouts_.AppendRingOfLast(t.outlineWidth, Color32::From(ringColor), pass.rings);
        for (size_t i = at; i < pass.rings.size(); ++i) {
            Vec3& p = pass.rings[i].position;
            p = m.MultiplyPoint({p.x * unit, p.y * unit, 0});
        }
        uint32_t count = static_cast<uint32_t>(pass.rings.size() - at);
        if (count)
            Reserve(pass.batches, &font->atlas(), static_cast<uint32_t>(at), count, {}, t.overMeshes, true);
    }
    uint32_t first = static_cast<uint32_t>(pass.vertices.size());
    for (const UiVertex& v : quads)
        pass.vertices.push_back({m.MultiplyPoint({v.position.x * unit, v.position.y * unit, 0}), v.uv, c32});
    uint32_t count = static_cast<uint32_t>(pass.vertices.size()) - first;
    if (count) Reserve(pass.batches, &font->atlas(), first, count, {}, t.overMeshes);
}

void FrameBuilder::AppendParticles(const ParticleSystem& p, const Camera& cam, CameraPass& pass) {
    // The quads are spanned by the camera's own axes, so they face it and must be built anew for
    // each camera.
    Vec3 right = cam.transform().right(), up = cam.transform().up();
    uint32_t first = static_cast<uint32_t>(pass.vertices.size());
    for (const Particle& q : p.particles()) {
        // Half the size, as the corners lie on both sides of the centre: size 2 reaches 1 each
        // way. Positions are used as they are, without the object's transform, and in the order
        // the system holds them.
        float h = p.SizeOf(q) * 0.5f;
        Color32 c = Color32::From(p.ColorOf(q));
        Vec3 r = right * h, u = up * h;
        RenderVertex a{q.position - r - u, {0, 0}, c}, b{q.position + r - u, {1, 0}, c};
        RenderVertex d{q.position - r + u, {0, 1}, c}, e{q.position + r + u, {1, 1}, c};
        pass.vertices.insert(pass.vertices.end(), {a, b, e, a, e, d});
    }
    uint32_t count = static_cast<uint32_t>(pass.vertices.size()) - first;
    if (count) Reserve(pass.batches, p.texture.get(), first, count);
}

void FrameBuilder::AppendTextShadow(const DrawItem2D& item, const std::vector<UiVertex>& glyphs,
                                    std::vector<RenderVertex>& out) {
    Color32 shade = Color32::From(item.outlineColor);
    // With y up the shadow falls down and to the right: offset 4 and outline 2 give 2 across and
    // -6 down. The outline width is added so that the shadow reaches out below the ring.
    float dx = item.shadowOffset * 0.5f, dy = -item.shadowOffset - item.outlineWidth;
    for (const UiVertex& v : glyphs) out.push_back({{v.position.x + dx, v.position.y + dy, 0}, v.uv, shade});
}

void FrameBuilder::BuildOverlay(const DrawList2D& list, const FontSource& fontSource, OverlayPass& pass) {
    pass.vertices.clear();
    pass.rings.clear();
    pass.batches.clear();
    for (const DrawItem2D& item : list.items) {
        uint32_t first = static_cast<uint32_t>(pass.vertices.size());
        const Texture* tex = item.texture;
        if (item.kind == DrawItem2D::Kind::Triangles) {
            // Whole triangles only: of 8 vertices 6 are taken, since a stray one would shift the
            // corners of whatever joins the batch after it.
            size_t n = item.vertices.size() / 3 * 3;
            // The vertices of a shape mostly share one colour: it is turned into bytes once.
            Color last = Color::Clear();
            // `bytes` matches `last` from the start, so the first vertex needs no special case.
            Color32 bytes = Color32::From(last);
            for (size_t i = 0; i < n; ++i) {
                const UiVertex& v = item.vertices[i];
                if (!(v.color == last)) {
                    last = v.color;
                    bytes = Color32::From(last);
                }
                pass.vertices.push_back({{v.position.x, v.position.y, 0}, v.uv, bytes});
            }
        } else {
            // Empty text does not ask for the font, and without a font the item is left out while
            // the rest is still drawn.
            const Font* font = item.text.empty() ? nullptr : fontSource();
            if (!font) continue;
            const std::vector<UiVertex>& quads =
                layouts_.Get(*font, item.text, item.rect, item.fontSize, item.align, item.shrinkToFit);
            tex = &font->atlas();
            // The shadow first, so the ring covers it where they meet; the glyphs over both.
            if (item.shadowOffset > 0) AppendTextShadow(item, quads, pass.vertices);
            // With a ring the shadow needs a batch of its own, since the ring must come between it
            // and the glyphs. Without one, shadow and glyphs stay a single range and share the
            // batch at the end.
            if (item.outlineWidth > 0) {
                uint32_t shadow = static_cast<uint32_t>(pass.vertices.size()) - first;
                // A clip of width 0 means no clipping.
                Rect clip = item.clip.width > 0 ? WholePixels(item.clip) : Rect{};
                if (shadow) Reserve(pass.batches, tex, first, shadow, clip);
                size_t at = pass.rings.size();
                layouts_.AppendRingOfLast(item.outlineWidth, Color32::From(item.outlineColor), pass.rings);
                uint32_t rings = static_cast<uint32_t>(pass.rings.size() - at);
                if (rings) Reserve(pass.batches, tex, static_cast<uint32_t>(at), rings, clip, false, true);
                // Moves past the shadow, which would otherwise be drawn again with the glyphs and
                // over the ring.
                first = static_cast<uint32_t>(pass.vertices.size());
            }
            Color32 c = Color32::From(item.color);
            // The layout gives positions and texture coordinates; the colour is the item's own.
            for (const UiVertex& v : quads)
                pass.vertices.push_back({{v.position.x, v.position.y, 0}, v.uv, c});
        }
        uint32_t count = static_cast<uint32_t>(pass.vertices.size()) - first;
        // Text always has the atlas as its texture, so only untextured shapes can count as opaque
        // here.
        if (count)
            Reserve(pass.batches, tex, first, count, item.clip.width > 0 ? WholePixels(item.clip) : Rect{},
                    false, false, PlainAndOpaque(tex, pass.vertices, first, count));
    }
}

}  // namespace engine
