/*
 * Turns anchors, pivots, size deltas and local transforms into rectangles on a canvas. Resolve
 * climbs from an object to its root canvas and, on the way back, ChildSpace derives each level's
 * space from the one above it. The rectangle queries and SetScreenPosition start from that result.
 * Nothing is cached, so a query walks the ancestors again and sees their current transforms.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect UiSpace::CanvasRect() const {
    // A negative scale swaps the corners, hence the min and fabs below. With origin 100, scale -1
    // and local x from -20 to 30, the corners land at 120 and 70, giving x 70 and width 50.
    Vec2 a = ToCanvas({localRect.x, localRect.y});
    Vec2 b = ToCanvas({localRect.xMax(), localRect.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 l = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, l.z});
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // The size delta adds to the anchors' span: an inset of 10 in a parent 300 wide gives 280. The
    // centred pivot at position zero splits the gap evenly.
    sizeDelta = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    // One point serves all three, so anchor {1, 1} lays the widget's corner on the same corner of
    // the parent before `position` shifts it.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

UiSpace RectTransform::ChildSpace(const UiSpace& parent, const RectTransform* rt, const GameObject& child) {
    const Rect& pr = parent.localRect;
    Vec2 aMin = rt ? rt->anchorMin : Vec2{0, 0};
    Vec2 aMax = rt ? rt->anchorMax : Vec2{1, 1};
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    Vec2 delta = rt ? rt->sizeDelta : Vec2{0, 0};
    Vec3 local = child.transform().localPosition();
    Vec3 scale = child.transform().localScale();

    Vec2 lo{pr.x + aMin.x * pr.width, pr.y + aMin.y * pr.height};
    Vec2 hi{pr.x + aMax.x * pr.width, pr.y + aMax.y * pr.height};
    Vec2 size{hi.x - lo.x + delta.x, hi.y - lo.y + delta.y};
    // The pivot is placed within the anchors' span, not within the final size. For a parent from 0
    // to 200, anchors 0 and 1, pivot 0.25 and local x 10, it lands at 60.
    Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + local.x, lo.y + (hi.y - lo.y) * pivot.y + local.y};

    UiSpace s;
    s.origin = parent.ToCanvas(pivotAt);
    s.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y};
    // The pivot is the local origin, so a width of 100 with pivot 0.5 runs from -50 to 50 and
    // scaling leaves the pivot in place.
    s.localRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return s;
}

Canvas* RectTransform::Resolve(const GameObject& object, UiSpace& out) {
    if (Canvas* own = object.GetComponent<Canvas>()) {
        const GameObject* parent = object.transform().parent();
        // A nested canvas is laid out like any other widget of the outer one.
        if (!parent || !parent->GetComponentInParent<Canvas>()) {
            out = own->RootSpace();
            return own;
        }
    }
    const GameObject* parent = object.transform().parent();
    if (!parent) return nullptr;
    UiSpace parentSpace;
    Canvas* canvas = Resolve(*parent, parentSpace);
    // `out` is left unwritten when no canvas is found, so callers must test the result first.
    if (!canvas) return nullptr;
    out = ChildSpace(parentSpace, object.GetComponent<RectTransform>(), object);
    return canvas;
}

Rect RectTransform::rectInReference() const {
    UiSpace s;
    if (!Resolve(gameObject(), s)) return {};
    return s.CanvasRect();
}

Rect RectTransform::rectOnScreen() const {
    UiSpace s;
    Canvas* c = Resolve(gameObject(), s);
    if (!c) return {};
    return c->CanvasToScreen(s.CanvasRect());
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    const GameObject* parent = gameObject().transform().parent();
    UiSpace parentSpace;
    Canvas* c = parent ? Resolve(*parent, parentSpace) : nullptr;
    if (!c) return;
    // Where the pivot sits with a zero anchored position, then the offset to the wanted point.
    Vec3 keep = transform().localPosition();
    // ChildSpace reads the position from the transform, so the zero has to be stored before the
    // call.
    transform().SetLocalPosition({0, 0, keep.z});
    UiSpace at0 = ChildSpace(parentSpace, this, gameObject());
    Vec2 target = c->ScreenToCanvas(screen);
    // A parent scaled to zero divides by 1 instead. Otherwise, with the zero point at 100, the
    // target at 160 and scale 2, the local offset is 30.
    float sx = parentSpace.scale.x != 0 ? parentSpace.scale.x : 1;
    float sy = parentSpace.scale.y != 0 ? parentSpace.scale.y : 1;
    transform().SetLocalPosition({(target.x - at0.origin.x) / sx, (target.y - at0.origin.y) / sy, keep.z});
}

}  // namespace engine
