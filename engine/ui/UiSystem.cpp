/*
 * Turns pointer and text events into clicks, focus and drags, and builds the frame's draw list.
 * Hit tests, drawing and the widget queries share one depth-first walk over the root canvases,
 * which hands each node the space, alpha and flags folded from its ancestors. Because that walk
 * runs in drawing order, the last match is the topmost. A press only records its targets; the
 * release hit-tests again and clicks if it finds the same widget, unless a drag took the press
 * away. The drawing walk alone applies poses and advances their clocks, so hits are tested against
 * the unposed layout.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLook.h"

namespace engine {

namespace {

// What a node inherits from above while a canvas is walked. Plain values, copied per node.
struct WalkState {
    Canvas* canvas = nullptr;
    Canvas::Placement placement;
    // The node's own frame in canvas units; `placement` then takes its rectangle to screen pixels.
    UiSpace space;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The node's path below its canvas while the node's own callback runs (walks with paths only).
    std::string_view path;
    Color tint = Color::White();  // drawn only: a held button's darkening, a look's red flash
};

struct WalkOptions {
    bool includeInactive = false;
    bool withPaths = false;
};

// The components of a node the walks ask about, found in one pass over its list: each the first of
// its class, as GetComponent finds it.
struct NodeParts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    UiLook* look = nullptr;
    Button* button = nullptr;
    bool hasGraphic = false;
};

// Fills an empty slot with the component when it is a T.
template <class T>
bool Take(T*& slot, Component& c) {
    if (slot) return false;
    slot = c.As<T>();
    return slot != nullptr;
}

NodeParts FindParts(const GameObject& o) {
    NodeParts parts;
    for (const auto& c : o.components()) {
        Component& p = *c;
        if (Take(parts.rect, p) || Take(parts.group, p) || Take(parts.look, p) || Take(parts.button, p))
            continue;
        // Set for a disabled graphic too, so it only rules nodes out; callers still test enabled()
        // on each graphic.
        if (!parts.hasGraphic && p.As<Graphic>()) parts.hasGraphic = true;
    }
    return parts;
}

// The scratch of one walk: the child lists of the nodes being walked, one range per level (copied,
// since a callback may reparent and the walk must not trip over it), and the path of the node walked.
struct WalkScratch {
    std::vector<GameObject*>& children;
    std::string* path;  // null: no paths
};

template <class Fn>
void WalkNode(GameObject& o, WalkState st, const NodeParts& parts, const WalkOptions& opt, Fn& fn,
              WalkScratch& scratch) {
    // Groups fold downwards: alphas multiply (0.5 inside 0.5 draws at 0.25), while one false flag
    // holds for the whole subtree and no group below can turn it back on.
    if (auto* g = parts.group) {
        st.alpha *= g->alpha;
        st.interactable = st.interactable && g->interactable;
        st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
    }
    // A view into the shared path buffer, good only during the callback: the appends for the
    // children may reallocate it. A callback that keeps the path has to copy it.
    if (scratch.path) st.path = *scratch.path;
    fn(o, st, parts);  // the drawing walk may pose st (a held button, a pop-in) for the node and its children
    std::vector<GameObject*>& children = scratch.children;
    const size_t begin = children.size();
    children.insert(children.end(), o.transform().children().begin(), o.transform().children().end());
    const size_t end = children.size();
    const size_t pathLength = scratch.path ? scratch.path->size() : 0;
    // Indexes, not iterators: the recursion appends its own levels to the same vector and may
    // reallocate it. Each level cuts the vector back to `begin` when done, so this range stays
    // intact.
    for (size_t i = begin; i < end; ++i) {
        GameObject* child = children[i];
        // Tested at the visit, not when the list was copied, so a child switched off by an earlier
        // callback is skipped along with its subtree.
        if (!opt.includeInactive && !child->activeInHierarchy()) continue;
        WalkState cs = st;
        const NodeParts childParts = FindParts(*child);
        cs.space = RectTransform::ChildSpace(st.space, childParts.rect, *child);
        if (scratch.path) {
            if (pathLength) *scratch.path += '/';
            *scratch.path += child->name;
        }
        WalkNode(*child, cs, childParts, opt, fn, scratch);
        if (scratch.path) scratch.path->resize(pathLength);
    }
    children.resize(begin);
}

// The path is cleared for each canvas and the canvas's own name is never added, so the root node
// is seen with an empty path and its children with just their names.
template <class Fn>
void WalkCanvases(const WalkOptions& opt, Fn&& fn, UiSystem::WalkBuffers& buffers) {
    UiSystem::CollectCanvases(buffers.canvases);
    std::string path;
    WalkScratch scratch{buffers.children, opt.withPaths ? &path : nullptr};
    for (Canvas* c : buffers.canvases) {
        WalkState st;
        st.canvas = c;
        st.placement = c->placement();
        st.space = c->RootSpace();
        path.clear();
        WalkNode(c->gameObject(), st, FindParts(c->gameObject()), opt, fn, scratch);
    }
}

// For walks outside the per-frame drawing. Buffers of their own keep them from disturbing a walk
// already under way on the shared ones.
template <class Fn>
void WalkCanvases(const WalkOptions& opt, Fn&& fn) {
    UiSystem::WalkBuffers buffers;
    WalkCanvases(opt, fn, buffers);
}

bool IsUsable(const Behaviour* b) {
    return b && b->enabled();
}

// The nearest clickable widget from the hit object up to its canvas.
void FindClickTarget(GameObject* o, Button*& button, InputField*& field) {
    button = nullptr;
    field = nullptr;
    for (; o; o = o->transform().parent()) {
        if (auto* b = o->GetComponent<Button>(); IsUsable(b)) {
            button = b;
            return;
        }
        if (auto* f = o->GetComponent<InputField>(); IsUsable(f)) {
            field = f;
            return;
        }
        if (o->GetComponent<Canvas>() && !o->transform().parent()) return;
    }
}

// Searched apart from the click target, so a press on a button inside a drag surface records both,
// and the movement that follows decides between them.
DragSurface* FindDragTarget(GameObject* o) {
    for (; o; o = o->transform().parent())
        if (auto* d = o->GetComponent<DragSurface>(); IsUsable(d)) return d;
    return nullptr;
}

ModalPanel* FindModalPanel(GameObject* o) {
    for (; o; o = o->transform().parent())
        if (auto* m = o->GetComponent<ModalPanel>(); m && m->enabled()) return m;
    return nullptr;
}

// Asks the hierarchy directly, for callers that hold a widget but no walk state. One
// non-interactable group on the object or above it is enough to refuse.
bool GroupsInteractable(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->transform().parent())
        if (auto* g = p->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

bool IsWidget(const GameObject& o) {
    for (auto& c : o.components()) {
        Component* p = c.get();
        if (p->As<Graphic>() || p->As<Button>() || p->As<DragSurface>()) return true;
    }
    return false;
}

}  // namespace

UiSystem* UiSystem::Of(Engine& engine) {
    return dynamic_cast<UiSystem*>(engine.uiModule());
}

std::vector<Canvas*> UiSystem::Canvases() {
    std::vector<Canvas*> out;
    CollectCanvases(out);
    return out;
}

void UiSystem::CollectCanvases(std::vector<Canvas*>& out) {
    out.clear();
    Engine::Current().ForEachLiveComponent<Canvas>(ComponentKind::Canvas, [&](Canvas& canvas) {
        GameObject& o = canvas.gameObject();
        if (!o.activeInHierarchy()) return;
        Canvas* c = o.GetComponent<Canvas>();
        if (c != &canvas || !c->enabled()) return;  // an object's first canvas is the one that counts
        GameObject* parent = o.transform().parent();
        if (parent && parent->GetComponentInParent<Canvas>()) return;  // nested: drawn by its outer canvas
        out.push_back(c);
    });
    // Stable, over a handful of canvases: an insertion sort needs no buffer.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

Vec2 UiSystem::ReferenceToScreen(Vec2 reference) {
    std::vector<Canvas*> canvases = Canvases();
    if (!canvases.empty()) return canvases.front()->CanvasToScreen(reference);
    Platform& p = Engine::Current().platform();
    // The smaller ratio makes the whole reference area fit: a 1080 x 2400 screen gives min(1.5,
    // 1.875) = 1.5. A screen without a size would give 0, hence the fallback to 1.
    float s = std::min(p.screenWidth() / 720.f, p.screenHeight() / 1280.f);
    return reference * (s > 0 ? s : 1);
}

// Each match overwrites the one before, so the last in drawing order is returned. Alpha plays no
// part: a fully faded graphic still takes hits unless a group stops blocking raycasts.
UiSystem::Hit UiSystem::Raycast(Vec2 screen) const {
    Hit best;
    WalkCanvases({}, [&](GameObject& o, const WalkState& st, const NodeParts& parts) {
        if (!st.blocksRaycasts || !parts.hasGraphic) return;
        Rect r{};
        bool rectKnown = false;
        for (const auto& c : o.components()) {
            auto* g = c->As<Graphic>();
            if (!g || !g->enabled() || !g->raycastTarget) continue;
            // Worked out once per object, and only when it has a graphic that can be hit. An
            // enabled button swaps the picture's rectangle for its touch rectangle, for all
            // graphics on that object.
            if (!rectKnown) {
                Rect picture = st.space.CanvasRect();
                if (Button* b = parts.button; b && b->enabled()) picture = b->TouchRect(picture);
                r = st.placement.ToScreen(picture);
                rectKnown = true;
            }
            if (r.Contains(screen)) best = {&o, g, st.canvas};
        }
    });
    return best;
}

void UiSystem::DispatchInput(InputState& input) {
    // Handled in arrival order, so a press and release within one frame still make a click.
    for (const InputEvent& e : input.events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                PointerDown(e.position, input);
                break;
            case InputEvent::Type::PointerMove:
                PointerMove(e.position);
                break;
            case InputEvent::Type::PointerUp:
                PointerUp(e.position);
                break;
            case InputEvent::Type::Text:
                if (InputField* f = focused_.Get()) {
                    // A field hidden while focused loses the focus, as a press elsewhere would.
                    if (f->isActiveAndEnabled())
                        f->AppendText(e.text);
                    else
                        f->DeactivateInputField();
                    // Runs after either branch, since the field may have dropped its focus while
                    // taking the text.
                    if (!f->isFocused()) focused_.Reset();
                }
                break;
            case InputEvent::Type::KeyDown:
            case InputEvent::Type::KeyUp:
                break;
        }
    }
}

void UiSystem::PointerDown(Vec2 p, InputState& input) {
    // Ends the old press where it was last seen, so its drag gets an end call before the new
    // targets overwrite the old.
    if (pressed_) PointerUp(lastPosition_);  // the release of the last press was lost
    Hit hit = Raycast(p);
    pressOnUi_ = hit.object != nullptr;
    if (pressOnUi_) input.pointerOverUi = true;
    // Written at each press, unlike pointerOverUi, which is only ever raised here. A press that
    // hits nothing has no modal panel above it and gives false.
    input.pointerCaptured = FindModalPanel(hit.object) != nullptr;
    Button* button = nullptr;
    InputField* field = nullptr;
    FindClickTarget(hit.object, button, field);
    pressButton_ = button;
    pressField_ = field;
    dragTarget_ = FindDragTarget(hit.object);
    // A press anywhere but on the focused field takes its focus; a press on the field itself keeps
    // it.
    if (InputField* f = focused_.Get(); f && f != field) {
        focused_.Reset();
        f->DeactivateInputField();
    }
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = p;
}

// `which` is 0 for begin, 1 for drag and anything else for end. A surface that is gone, disabled
// or inactive gets no call.
void UiSystem::SendDrag(int which, Vec2 p, Vec2 delta) {
    DragSurface* d = dragTarget_.Get();
    if (!d || !d->isActiveAndEnabled()) return;
    PointerEventData e{p, pressPosition_, delta};
    switch (which) {
        case 0:
            d->OnBeginDrag(e);
            break;
        case 1:
            d->OnDrag(e);
            break;
        default:
            d->OnEndDrag(e);
            break;
    }
}

void UiSystem::PointerMove(Vec2 p) {
    if (!pressed_) return;
    Vec2 delta = p - lastPosition_;
    // Measured from the press, not from the last move, so slow movement adds up. With a press at x
    // = 100, a threshold of 10 and moves to 106 and 112, the drag begins at 112, and its first
    // delta is 6, the last step alone.
    if (dragTarget_ && !dragging_ && Vec2::Distance(p, pressPosition_) >= dragThreshold) {
        dragging_ = true;
        // A drag that belongs to another object than the pressed button takes the press from it.
        if (Button* b = pressButton_.Get(); b && &b->gameObject() != &dragTarget_->gameObject())
            pressButton_.Reset();
        if (InputField* f = pressField_.Get(); f && &f->gameObject() != &dragTarget_->gameObject())
            pressField_.Reset();
        // Begin is followed by a drag call in the same event, so the step that crossed the
        // threshold isn't lost.
        SendDrag(0, p, delta);
        SendDrag(1, p, delta);
    } else if (dragging_ && !(delta == Vec2{})) {
        SendDrag(1, p, delta);
    }
    lastPosition_ = p;
}

void UiSystem::PointerUp(Vec2 p) {
    if (!pressed_) return;
    // Must run while pressed_ is still true, or PointerMove would return at once. A release far
    // from the last position can thereby still begin a drag and cancel the click.
    if (!(p == lastPosition_)) PointerMove(p);
    pressed_ = false;
    Hit hit = Raycast(p);
    Button* button = nullptr;
    InputField* field = nullptr;
    FindClickTarget(hit.object, button, field);
    // The release has to resolve to the button that was pressed; sliding off it and letting go
    // does nothing. A drag on the button's own object leaves the press in place, so it can still
    // click.
    if (Button* pressed = pressButton_.Get(); pressed && pressed == button) {
        if (GroupsInteractable(pressed->gameObject()) && pressed->Click() && onButtonClicked)
            onButtonClicked(*pressed, p);
    }
    if (InputField* pressed = pressField_.Get(); pressed && pressed == field) {
        if (GroupsInteractable(pressed->gameObject())) {
            pressed->ActivateInputField();
            // The field decides whether it takes the focus; it is remembered only when it did.
            if (pressed->isFocused()) focused_ = pressed;
        }
    }
    if (dragging_) SendDrag(2, p, Vec2{});
    dragging_ = false;
    pressButton_.Reset();
    pressField_.Reset();
    dragTarget_.Reset();
}

bool UiSystem::RenderOnlyEffects() {
    auto* render = dynamic_cast<RenderModule*>(Engine::Current().renderModule());
    return !render || render->settings().renderOnlyEffects;
}

float UiSystem::TextScale() {
    auto* render = dynamic_cast<RenderModule*>(Engine::Current().renderModule());
    return render ? render->settings().textScale : 1.f;
}

namespace {

// Scales a node's space (and so its children's) about a point offset from the centre of its rectangle.
void ScaleAbout(UiSpace& space, float k, Vec2 pivot = {}) {
    if (k == 1) return;
    Rect r = space.CanvasRect();
    Vec2 c{r.x + r.width * 0.5f + pivot.x, r.y + r.height * 0.5f + pivot.y};
    space.origin = {c.x + (space.origin.x - c.x) * k, c.y + (space.origin.y - c.y) * k};
    space.scale = space.scale * k;
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// What the drawn-only effects make of one node of the drawing walk: its own pose goes into `st` (and so
// to its children); what is left is drawn around its own picture.
struct NodePose {
    float redness = 0;        // a red flash over its own picture
    Color flash{0, 0, 0, 0};  // a flash over the whole canvas
    float childScale = 1;     // applied after its own picture, for its children only
    Vec2 childPivot{};
};

// Advances the clocks of the look and the button as well as reading them, so it should run once
// per node and drawing walk.
NodePose PoseNode(const NodeParts& parts, WalkState& st, const Button* held, double now, int64_t drawSerial) {
    NodePose pose;
    if (UiLook* look = parts.look) {
        UiLook::Pose p = look->Advance(now, drawSerial);
        // The shift comes before the scaling, which reads the moved rectangle, so a shaking panel
        // scales about its own shifted centre.
        st.space.origin = st.space.origin + p.offset;
        if (look->scaleChildrenOnly) {
            pose.childScale = p.scale;
            pose.childPivot = look->scalePivot;
        } else {
            ScaleAbout(st.space, p.scale, look->scalePivot);
        }
        st.alpha *= p.alpha;
        pose.redness = p.redness;
        pose.flash = look->flashColor;
        pose.flash.a *= p.flash;
    }
    if (Button* b = parts.button) {
        // Called for every button walked, held or not, so a released one can ease back.
        float press = b->AdvancePress(b == held, now);
        if (press != 0) {
            // At pressedScale 0.9 and press 0.5 the factor is 1 - 0.1 * 0.5 = 0.95. A negative
            // press would scale slightly above 1; the max below keeps it from brightening the
            // picture too.
            ScaleAbout(st.space, 1 - (1 - b->pressedScale) * press);
            float dark = 1 - b->pressedDarken * std::max(press, 0.f);
            st.tint = Times(st.tint, {dark, dark, dark, 1});
        }
    }
    return pose;
}

}  // namespace

void UiSystem::BuildDrawList(DrawList2D& out) {
    const bool effects = RenderOnlyEffects();
    const float textScale = TextScale();
    const double now = Engine::Current().time().unscaledTime;
    // Goes up once per walk. A look that finds a gap since its last serial takes itself as newly
    // shown, which also happens after the effects were switched off for a while.
    ++drawSerial_;
    // The button a finger holds is drawn pressed while the finger stays over it.
    Button* held = nullptr;
    // Uses the same hit test and group check as a release, so a button looks pressed only where
    // letting go would click it.
    if (Button* pressedButton = pressButton_.Get(); effects && pressed_ && pressedButton) {
        Button* over = nullptr;
        InputField* field = nullptr;
        FindClickTarget(Raycast(lastPosition_).object, over, field);
        if (over == pressedButton && pressedButton->interactable &&
            GroupsInteractable(pressedButton->gameObject()))
            held = pressedButton;
    }
    flashes_.clear();
    WalkCanvases(
        {},
        [&](GameObject& o, WalkState& st, const NodeParts& parts) {
            NodePose pose;
            if (effects) pose = PoseNode(parts, st, held, now, drawSerial_);
            if (!out.seen) return;  // the poses' clocks are all an unseen walk keeps
            // Collected before the alpha test, since a look may still be fully transparent when
            // its flash is strongest.
            if (pose.flash.a > 0) flashes_.push_back({st.canvas->viewport(), pose.flash});
            if (st.alpha <= 0 || !parts.hasGraphic) {
                // The children are walked even when this node draws nothing, so they need their
                // scale here too.
                ScaleAbout(st.space, pose.childScale, pose.childPivot);
                return;
            }
            GraphicDraw at;
            at.screenRect = st.placement.ToScreen(st.space.CanvasRect());
            // A mirrored node has a negative scale, but font and outline sizes must stay positive.
            at.pixelScale = st.placement.scale * std::fabs(st.space.scale.y);
            at.textScale = textScale;
            at.tint = {st.tint.r, st.tint.g, st.tint.b, st.tint.a * st.alpha};
            // Goes into this node's tint only, not into `st`, so children keep their colours; a
            // held button's darkening does reach them.
            if (Button* b = parts.button; b && (!b->interactable || !st.interactable))
                at.tint = Times(at.tint, b->disabledTint);
            for (const auto& c : o.components())
                if (auto* g = c->As<Graphic>(); g && g->enabled()) g->Populate(out, at);
            // The red flash lies over the node's own picture, under its children (a price's digits).
            if (pose.redness > 0)
                out.AddRect(at.screenRect, {0.95f, 0.12f, 0.1f, 0.75f * pose.redness * st.alpha});
            // Last, so the node's own picture, such as a full-screen shade, keeps its size while
            // its children scale.
            ScaleAbout(st.space, pose.childScale, pose.childPivot);
        },
        drawWalk_);
    // Added after all canvases, so a flash also covers canvases sorted above its own.
    for (const Flash& f : flashes_) out.AddRect(f.rect, f.color);
}

std::vector<Button*> UiSystem::ActiveButtons() const {
    std::vector<Button*> out;
    WalkCanvases({}, [&](GameObject& o, const WalkState& st, const NodeParts&) {
        // Drops buttons faded out by their groups. Those that are merely not interactable stay in
        // the list.
        if (st.alpha <= 0) return;
        for (Button* b : o.GetComponents<Button>())
            if (b->enabled()) out.push_back(b);
    });
    return out;
}

Button* UiSystem::FindActiveButton(std::string_view handler) const {
    std::vector<Button*> buttons = ActiveButtons();
    // The list runs bottom to top, so searching from the back finds the topmost match.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if ((*it)->handler == handler) return *it;
    return nullptr;
}

bool UiSystem::PressButton(std::string_view handler) {
    Button* b = FindActiveButton(handler);
    if (!b) {
        Log::Error("UI", "no active button bound to '" + std::string(handler) + "'");
        return false;
    }
    // No hit test is made, so a covered button can be pressed as well. The result says that a
    // button was found, not that its click ran.
    if (GroupsInteractable(b->gameObject()) && b->Click() && onButtonClicked)
        onButtonClicked(*b, std::nullopt);
    return true;
}

InputField* UiSystem::FindInputField(std::string_view objectName) const {
    InputField* found = nullptr;
    WalkCanvases({}, [&](GameObject& o, const WalkState&, const NodeParts&) {
        // The walk can't be stopped early, so later nodes are ignored once a field is found; the
        // first in drawing order wins.
        if (found || o.name != objectName) return;
        if (auto* f = o.GetComponent<InputField>(); IsUsable(f)) found = f;
    });
    return found;
}

// includeInactive reaches inactive objects below a canvas, but an inactive or disabled canvas is
// not collected, so nothing under it is listed.
std::vector<WidgetInfo> UiSystem::ListWidgets(bool includeInactive) const {
    std::vector<WidgetInfo> out;
    WalkOptions opt;
    opt.includeInactive = includeInactive;
    opt.withPaths = true;
    WalkCanvases(opt, [&](GameObject& o, const WalkState& st, const NodeParts&) {
        // An empty path is the canvas object itself, which is left out.
        if (st.path.empty() || !IsWidget(o)) return;
        WidgetInfo w;
        w.path = std::string(st.path);
        w.active = o.activeInHierarchy();
        if (auto* b = o.GetComponent<Button>()) w.handler = b->handler;
        if (auto* t = o.GetComponent<Text>()) w.text = t->text;
        // Comes after the label's text, so on an object with both the field's content is reported.
        if (auto* f = o.GetComponent<InputField>()) w.text = f->text;
        if (auto* i = o.GetComponent<Image>(); i && i->type == Image::Type::Filled)
            w.fill = Clamp01(i->fillAmount);
        out.push_back(std::move(w));
    });
    return out;
}

}  // namespace engine
