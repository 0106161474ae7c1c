/*
 * Builds the game's UI widgets by stacking small helpers: Create makes an object with a
 * RectTransform, Node places it by its centre, Box and Label add an image or text, and the larger
 * widgets nest these as children. Colours, sizes and flags are set right after each component is
 * added, and the caller gets back the part it is likely to change later. Nothing is shared between
 * calls; the two sprites at the end are painted pixel by pixel each time.
 */
#include "content/screens/ScreenKit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLook.h"
#include "game/ui/TextKey.h"

namespace content::screens {

namespace {

// A finger's width on the smallest phone page the game runs on (44 CSS pixels at 390 x 844), in
// reference pixels, with a little to spare.
constexpr float kMinTouch = 88;

// Gets the existing RectTransform or adds one, so calling it again on the same object, as Layer
// and Node do after Create, never adds a second.
engine::RectTransform* Rect(GameObject* o) {
    auto* rt = o->GetComponent<engine::RectTransform>();
    return rt ? rt : o->AddComponent<engine::RectTransform>();
}

GameObject* Create(const std::string& name, GameObject* parent) {
    GameObject* o = GameObject::Create(name, parent);
    Rect(o);
    return o;
}

// Alpha is kept, so the rim of a translucent panel is as translucent as its face.
Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Anti-aliased disc, optionally with an inner ring of another colour.
std::shared_ptr<engine::Texture> Disc(int size, Color outer, Color inner, float innerRadius) {
    auto t = std::make_shared<engine::Texture>(size, size);
    // The centre lies between the middle pixels and the radius stops a pixel short of the edge:
    // for size 64, c is 31.5 and r is 31.
    float c = (size - 1) * 0.5f, r = size * 0.5f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - c, y - c);
            Color col = d < innerRadius * r ? inner : outer;
            // Coverage falls from 1 to 0 over one pixel around the radius: with r = 31, a distance
            // of 30.5 gives 1, 31 gives 0.5 and 31.5 gives 0. Only this outer edge is smoothed;
            // the inner ring's edge is a hard step.
            col.a *= std::clamp(r - d + 0.5f, 0.f, 1.f);
            t->SetPixel(x, y, col);
        }
    t->Apply();
    return t;
}

}  // namespace

GameObject* Layer(const std::string& name, GameObject* parent, bool active) {
    GameObject* o = Create(name, parent);
    Rect(o)->Stretch();
    o->SetActive(active);
    return o;
}

GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, bool active) {
    GameObject* o = Create(name, parent);
    Rect(o)->Place({0.5f, 0.5f}, pos, size);
    o->SetActive(active);
    return o;
}

engine::Image* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                   std::shared_ptr<engine::Texture> sprite, bool hit) {
    GameObject* o = Node(name, parent, pos, size);
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    image->raycastTarget = hit;
    return image;
}

engine::Image* Framed(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                      float rim) {
    engine::Image* outer = Box(name, parent, pos, size, Darker(color, 0.55f));
    // The face is three rims shorter but shifted up by half a rim, which leaves one rim at the top
    // and sides and two at the bottom, like a raised key. At 140 x 84 with rim 5 the face is 130 x
    // 69, with 5 above and 10 below. A box must be larger than two rims wide and three high.
    Box("face", &outer->gameObject(), {0, rim * 0.5f}, {size.x - 2 * rim, size.y - 2 * rim - rim}, color);
    return outer;
}

engine::Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text,
                    float fontSize, Color color, engine::TextAlign align) {
    GameObject* o = Node(name, parent, pos, size);
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = align;
    return label;
}

engine::Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Key text,
                    float fontSize, Color color, engine::TextAlign align) {
    // The text starts empty because ui::Say fills it from the key.
    return ui::Say(Label(name, parent, pos, size, std::string(), fontSize, color, align), text.name);
}

engine::Text* Outlined(engine::Text* label, float width) {
    label->outlineWidth = width;
    label->shadowOffset = width;
    return label;
}

engine::Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                           const std::string& handler, const std::string& caption, float fontSize) {
    engine::Image* frame = Framed(name, parent, pos, size, color, 5);
    // Box leaves images out of pointer hits by default, so the frame has to be switched on here;
    // the face and caption stay out.
    frame->raycastTarget = true;
    auto* button = frame->gameObject().AddComponent<engine::Button>();
    button->handler = handler;
    button->minTouchSize = {kMinTouch, kMinTouch};
    // A thin ring keeps white captions readable on the light faces (gold, green).
    if (!caption.empty())
        Label("caption", &frame->gameObject(), {0, 2}, size, caption, fontSize)->outlineWidth = 2.5f;
    return button;
}

engine::Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                           const std::string& handler, Key caption, float fontSize) {
    // The empty caption makes the other overload skip its own label; otherwise the button would
    // carry two.
    engine::Button* button = MakeButton(name, parent, pos, size, color, handler, std::string(), fontSize);
    Label("caption", &button->gameObject(), {0, 2}, size, caption, fontSize)->outlineWidth = 2.5f;
    return button;
}

engine::Image* Gauge(const std::string& name, const std::string& fillName, GameObject* parent, Vec2 pos,
                     Vec2 size, Color fill) {
    engine::Image* track = Box(name, parent, pos, size, palette::ink);
    // Four pixels of track show on each side of the fill: a 180 x 36 gauge has a 172 x 28 bar. It
    // starts full until the caller sets fillAmount on the returned image.
    engine::Image* bar = Box(fillName, &track->gameObject(), {0, 0}, {size.x - 8, size.y - 8}, fill);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillAmount = 1;
    return bar;
}

engine::UiLook* PopIn(GameObject* shade, Vec2 panelCentre, bool flash) {
    auto* look = shade->AddComponent<engine::UiLook>();
    look->popIn = true;
    look->scaleChildrenOnly = true;
    // Scaling around the panel's centre makes an off-centre panel grow in place instead of sliding
    // out from the middle of the shade.
    look->scalePivot = panelCentre;
    look->flashOnShow = flash;
    return look;
}

GameObject* HandPicture(const std::string& name, GameObject* parent,
                        const std::shared_ptr<engine::Texture>& circle) {
    GameObject* hand = Node(name, parent, {0, 0}, {10, 10}, false);
    // Dark rim first, then the skin over it; the rim is dark brown, never the ink's pure black.
    const Color rim{0.22f, 0.15f, 0.12f, 1}, skin{1.0f, 0.86f, 0.72f, 1};
    auto part = [&](Vec2 pos, Vec2 size, bool round) {
        // Eight pixels larger than the skin at the same centre, so a 4-pixel outline shows all
        // round.
        Box("rim", hand, pos, {size.x + 8, size.y + 8}, rim, round ? circle : nullptr);
    };
    auto face = [&](Vec2 pos, Vec2 size, bool round) {
        Box("skin", hand, pos, size, skin, round ? circle : nullptr);
    };
    // All three rims come before any skin; pairing each rim with its own skin would draw dark
    // lines across the joints of finger and fist.
    part({0, -4}, {30, 30}, true);
    part({8, -40}, {30, 64}, false);
    part({26, -84}, {78, 70}, true);
    face({26, -84}, {78, 70}, true);
    face({8, -40}, {30, 64}, false);
    face({0, -4}, {30, 30}, true);
    return hand;
}

GameObject* ToastPlate(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, float fontSize) {
    engine::Image* plate = Box(name, parent, pos, size, {0.1f, 0.1f, 0.14f, 0.8f});
    Outlined(Label("text", &plate->gameObject(), {0, 0}, size, "", fontSize, palette::gold), 2);
    plate->gameObject().SetActive(false);
    return &plate->gameObject();
}

std::shared_ptr<engine::Texture> CircleSprite() {
    // White, so the colour of the Image that shows it decides the tint, as with the hand's rim and
    // skin.
    return Disc(64, palette::white, palette::white, 0);
}

std::shared_ptr<engine::Texture> CoinSprite() {
    return Disc(64, {0.85f, 0.55f, 0.05f, 1}, {1.0f, 0.82f, 0.22f, 1}, 0.78f);
}

}  // namespace content::screens
