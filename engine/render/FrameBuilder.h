// FrameBuilder: turns the live scene and this frame's UI draw list into a RenderFrame. It visits the
// live drawables once, then for each camera (by depth) keeps the renderers on its layers: meshes
// (with their outlines) as draws, sprites, lines, 3D text and particles as one vertex stream sorted
// by sorting order and then far to near. The UI list becomes the overlay stream, text laid out with
// the font (layouts kept while their text stays). Needs no GL context. Keeps its scratch space
// between frames to avoid allocations.
#pragma once
#include <functional>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextLayoutCache.h"

namespace engine {

class Engine;
class Font;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class TextMesh;

class FrameBuilder {
public:
    // Asked for the font only when there is text; text is skipped when it answers null.
    using FontSource = std::function<const Font*()>;
    void Build(Engine& engine, const DrawList2D& overlay, const FontSource& font, const LightSettings& light,
               RenderFrame& out);
    // After the font changes: no layout of the old one is used again.
    void ForgetTextLayouts() { layouts_.Clear(); }
    // Text standing in the world (the enemy's name) is drawn this many times its size: it has no box to
    // fit, so the larger-text option scales it whole.
    void SetWorldTextScale(float scale) { worldTextScale_ = scale; }

private:
    struct Loose {
        enum class Kind { Sprite, Line, Text, Particles } kind;
        const void* component;
        int layer;
        int sortingOrder;
        Vec3 position;
    };
    struct Sorted {
        int sortingOrder;
        float distance;
        size_t index;
    };
    void Collect(Engine& engine);
    void BuildCamera(const Camera& camera, const FontSource& font, CameraPass& pass);
    void BuildOverlay(const DrawList2D& list, const FontSource& font, OverlayPass& pass);
    void AppendSprite(const SpriteRenderer& s, CameraPass& pass);
    void AppendLine(const LineRenderer& l, const Camera& camera, CameraPass& pass);
    void AppendText(const TextMesh& t, const Font* font, CameraPass& pass);
    // The drop shadow of a UI text, drawn under its ring and glyphs.
    static void AppendTextShadow(const DrawItem2D& item, const std::vector<UiVertex>& glyphs,
                                 std::vector<RenderVertex>& out);
    void AppendParticles(const ParticleSystem& p, const Camera& camera, CameraPass& pass);

    float worldTextScale_ = 1;
    std::vector<Camera*> cameras_;
    std::vector<const MeshRenderer*> meshes_;
    std::vector<Loose> loose_;
    std::vector<Sorted> order_;
    TextLayoutCache layouts_;
};

}  // namespace engine
