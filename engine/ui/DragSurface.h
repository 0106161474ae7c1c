// DragSurface: a widget that follows drags that start on it. The pointer pressed on the surface (or on
// a child without its own drag surface) becomes a drag once it moves past the drag threshold; the
// surface then gets OnBeginDrag, OnDrag for every move, and OnEndDrag on release. Override the
// virtuals or set the callbacks. A raycast target graphic on the object or below makes it hittable.
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"

namespace engine {

// Screen pixels, lower left origin.
struct PointerEventData {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the last event of this drag
};

class DragSurface : public Behaviour {
public:
    INKDUEL_COMPONENT(DragSurface)

    std::function<void(const PointerEventData&)> onBeginDrag;
    std::function<void(const PointerEventData&)> onDrag;
    std::function<void(const PointerEventData&)> onEndDrag;

    virtual void OnBeginDrag(const PointerEventData& e) {
        if (onBeginDrag) onBeginDrag(e);
    }
    virtual void OnDrag(const PointerEventData& e) {
        if (onDrag) onDrag(e);
    }
    virtual void OnEndDrag(const PointerEventData& e) {
        if (onEndDrag) onEndDrag(e);
    }
};

}  // namespace engine
