#include "content/sketches/Sketches.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/drawing/DrawingTemplates.h"
#include "content/sketches/SketchOutlines.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EnumNames.h"
#include "game/drawing/SketchScreenShot.h"
#include "game/hub/GameManager.h"
#include "game/objects/Generators.h"
#include "game/objects/Sketch.h"

namespace content::sketches {

namespace {

using engine::GameObject;
using engine::Vec2;

// The drawing cameras stand this far in front of the drawing plane (the game scene's layout).
constexpr float kCameraDistance = 10.f;
constexpr float kCameraFov = 60.f;
constexpr float kCameraY = -1.5f;
// The sketch factory puts every sketch here; the picture is offset back onto the drawing area.
constexpr Vec2 kSketchOrigin{0.02f, -6.82f};
// Between the paper (0.6) and the ink (0): drawn lines always cover the picture.
constexpr float kPictureZ = 0.3f;
constexpr float kPartRadius = 0.18f;
const engine::Color kPictureGrey{0.55f, 0.55f, 0.58f, 0.85f};

float ReferencePixelsPerUnit() {
    return 1280.f / (2.f * kCameraDistance * std::tan(kCameraFov * 0.5f * 3.14159265f / 180.f));
}

// Distance from p to the segment ab, squared.
float SegmentDistance2(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab{b.x - a.x, b.y - a.y};
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.f, 1.f) : 0.f;
    float dx = a.x + ab.x * t - p.x, dy = a.y + ab.y * t - p.y;
    return dx * dx + dy * dy;
}

// Half resolution, white with coverage as alpha, shown tinted grey.
std::shared_ptr<engine::Texture> DisplayCopy(const engine::Texture& band) {
    int w = std::max(1, band.width() / 2), h = std::max(1, band.height() / 2);
    auto out = std::make_shared<engine::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int cover = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) cover += band.GetPixel32(2 * x + dx, 2 * y + dy).a;
            out->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(cover / 4)});
        }
    out->Apply();
    return out;
}

GameObject* BuildSketch(E_SKETCH_TYPE type, int texWidth, int texHeight) {
    const SketchOutline& outline = GetSketchOutline(type);
    GameObject* root = GameObject::Create(std::string("Sketch") + ToString(type));
    auto* sketch = root->AddComponent<Sketch>();
    Vec2 center{0 - kSketchOrigin.x, kDrawAreaCenterY - kSketchOrigin.y};

    // Perspective shrinks what lies behind the ink plane; growing the picture by the same factor
    // keeps it on the capture frame pixel for pixel.
    float grow = (kCameraDistance + kPictureZ) / kCameraDistance;
    engine::Vec2 size{kDrawAreaWidth * grow, kDrawAreaHeight * grow};
    // Painted when first drawn or matched: a stage shows at most one sketch.
    std::shared_ptr<engine::Texture> band = engine::Texture::CreateLazy(
        texWidth, texHeight, [type, texWidth, texHeight] { return PaintBand(type, texWidth, texHeight); });

    GameObject* picture = GameObject::Create("Picture");
    picture->transform().SetParent(root, false);
    picture->transform().SetLocalPosition({center.x, center.y, kPictureZ});
    auto* match = picture->AddComponent<engine::SpriteRenderer>();
    match->sprite = band;
    match->size = size;
    match->enabled = false;  // black would hide the ink; the grey copy below is what shows
    sketch->sketchSprite = match;

    GameObject* shown = GameObject::Create("PictureGrey");
    shown->transform().SetParent(picture, false);
    auto* grey = shown->AddComponent<engine::SpriteRenderer>();
    grey->sprite = engine::Texture::CreateLazy(std::max(1, texWidth / 2), std::max(1, texHeight / 2),
                                               [band] { return DisplayCopy(*band); });
    grey->size = size;
    grey->color = kPictureGrey;
    grey->overMeshes = true;  // the picture to trace reads over the weapon base in front of it

    // Parts spread along the outline, on the ink plane where rays meet them. They are smaller than
    // the band so that a scribble across the picture misses some while a tracing meets them all.
    const int partCount = 6;
    int layer = engine::LayerMask::NameToLayer("SketchCollider");
    int number = 0;
    for (Vec2 p : PointsAlong(outline, partCount)) {
        GameObject* part = GameObject::Create("SketchPart" + std::to_string(number++));
        part->transform().SetParent(root, false);
        part->transform().SetLocalPosition({center.x + p.x, center.y + p.y, 0});
        part->SetLayer(layer);
        part->AddComponent<engine::SphereCollider>()->radius = kPartRadius;
    }
    return root;
}

}  // namespace

engine::Vec2 TemplatePixelSize() {
    float ppu = ReferencePixelsPerUnit();
    return {std::round(kDrawAreaWidth * ppu), std::round(kDrawAreaHeight * ppu)};
}

engine::Rect CaptureFrameReference() {
    float ppu = ReferencePixelsPerUnit();
    Vec2 size = TemplatePixelSize();
    float cx = 360.f;
    float cy = 640.f + (kDrawAreaCenterY - kCameraY) * ppu;
    return {std::round(cx - size.x * 0.5f), std::round(cy - size.y * 0.5f), size.x, size.y};
}

std::shared_ptr<engine::Texture> PaintBand(E_SKETCH_TYPE type, int width, int height) {
    auto tex = std::make_shared<engine::Texture>(width, height);
    std::vector<engine::Color32> pixels(static_cast<size_t>(width) * height, engine::Color32{0, 0, 0, 0});
    // World units of the drawing area to pixels; pixel centres are tested.
    float sx = static_cast<float>(width) / kDrawAreaWidth, sy = static_cast<float>(height) / kDrawAreaHeight;
    float r = kBandHalfWidth;
    for (const Stroke& s : GetSketchOutline(type).strokes)
        for (size_t i = 0; i + 1 < s.size() || (s.size() == 1 && i == 0); ++i) {
            Vec2 a = s[i], b = s.size() == 1 ? s[i] : s[i + 1];
            int x0 = std::max(0, static_cast<int>((std::min(a.x, b.x) - r + kDrawAreaWidth * 0.5f) * sx) - 1);
            int x1 = std::min(width - 1,
                              static_cast<int>((std::max(a.x, b.x) + r + kDrawAreaWidth * 0.5f) * sx) + 1);
            int y0 =
                std::max(0, static_cast<int>((std::min(a.y, b.y) - r + kDrawAreaHeight * 0.5f) * sy) - 1);
            int y1 = std::min(height - 1,
                              static_cast<int>((std::max(a.y, b.y) + r + kDrawAreaHeight * 0.5f) * sy) + 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    Vec2 p{(static_cast<float>(x) + 0.5f) / sx - kDrawAreaWidth * 0.5f,
                           (static_cast<float>(y) + 0.5f) / sy - kDrawAreaHeight * 0.5f};
                    if (SegmentDistance2(p, a, b) <= r * r)
                        pixels[static_cast<size_t>(y) * width + x] = engine::Color32{0, 0, 0, 255};
                }
        }
    tex->SetPixels32(pixels);
    tex->Apply();
    return tex;
}

namespace {

// Reference pixels from the lower left: the card's outer left edge and its top.
constexpr float kCardLeft = 10;
constexpr float kCardTop = 1280 - 272;

// A dark rim with a light inner line around the thumbnail, on the outside of its rectangle, in the
// thumbnail's own (fifth-size) units.
void FrameCard(GameObject& image) {
    struct Edge {
        engine::Vec2 anchorMin, anchorMax, pivot, size;
    };
    auto ring = [&](float w, engine::Color c) {
        const Edge edges[4] = {{{0, 0}, {0, 1}, {1, 0.5f}, {w, 2 * w}},
                               {{1, 0}, {1, 1}, {0, 0.5f}, {w, 2 * w}},
                               {{0, 0}, {1, 0}, {0.5f, 1}, {2 * w, w}},
                               {{0, 1}, {1, 1}, {0.5f, 0}, {2 * w, w}}};
        for (const Edge& e : edges) {
            GameObject* o = GameObject::Create("cardRim");
            o->transform().SetParent(&image, false);
            auto* r = o->AddComponent<engine::RectTransform>();
            r->anchorMin = e.anchorMin;
            r->anchorMax = e.anchorMax;
            r->pivot = e.pivot;
            r->sizeDelta = e.size;
            r->SetAnchoredPosition({0, 0});
            auto* img = o->AddComponent<engine::Image>();
            img->color = c;
            img->raycastTarget = false;
        }
    };
    ring(30, {0.13f, 0.14f, 0.20f, 1});  // six reference pixels of dark rim
    ring(10, {1.f, 0.78f, 0.18f, 1});    // two of gold just inside it
}

}  // namespace

std::vector<engine::Ref<GameObject>> BuildSketchTemplates() {
    Vec2 size = TemplatePixelSize();
    std::vector<engine::Ref<GameObject>> out;
    out.reserve(static_cast<size_t>(E_SKETCH_TYPE::MAX));
    for (int i = 0; i < static_cast<int>(E_SKETCH_TYPE::MAX); ++i)
        out.emplace_back(
            BuildSketch(static_cast<E_SKETCH_TYPE>(i), static_cast<int>(size.x), static_cast<int>(size.y)));
    return out;
}

void BuildSketchScene(GameManager& gameManager, const std::vector<engine::Ref<GameObject>>& templates) {
    GameObject::Create("SketchGenerator")->AddComponent<SketchGenerator>()->sketchsTemplates = templates;

    // A full-screen overlay in reference pixels with nothing to press: drawing reads the raw pointer.
    GameObject* canvasObject = GameObject::Create("SketchCanvas");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = -1;
    auto* capture = canvasObject->AddComponent<SketchScreenShot>();

    engine::Rect frame = CaptureFrameReference();
    GameObject* area = GameObject::Create("AreaLine");
    area->transform().SetParent(canvasObject, false);
    auto* areaRect = area->AddComponent<engine::RectTransform>();
    areaRect->anchorMin = areaRect->anchorMax = areaRect->pivot = {0, 0};
    areaRect->sizeDelta = {frame.width, frame.height};
    areaRect->SetAnchoredPosition({frame.x, frame.y});
    capture->AreaLine = areaRect;

    // The latest capture, a fifth of its size, as a framed card of the traced sketch in the upper
    // left corner: under the top band, clear of the capture frame and of the banner at the bottom.
    GameObject* holder = GameObject::Create("ProfileFrame");
    holder->transform().SetParent(canvasObject, false);
    auto* holderRect = holder->AddComponent<engine::RectTransform>();
    holderRect->anchorMin = holderRect->anchorMax = holderRect->pivot = {0, 0};
    holderRect->sizeDelta = {0, 0};
    holderRect->SetAnchoredPosition({kCardLeft, kCardTop - frame.height * 0.2f});
    holder->transform().SetLocalScale({0.2f, 0.2f, 1});
    GameObject* image = GameObject::Create("ProfileImage");
    image->transform().SetParent(holder, false);
    auto* imageRect = image->AddComponent<engine::RectTransform>();
    imageRect->anchorMin = imageRect->anchorMax = imageRect->pivot = {0, 0};
    imageRect->sizeDelta = {frame.width, frame.height};
    auto* raw = image->AddComponent<engine::RawImage>();
    raw->raycastTarget = false;
    capture->ProfileImage = raw;
    FrameCard(*image);
    image->SetActive(false);

    gameManager.AttachSketchScreenShot(capture);
}

}  // namespace content::sketches
