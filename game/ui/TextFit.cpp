#include "game/ui/TextFit.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"

namespace {

// Whether `text`, broken into lines as the renderer breaks it, fits a box of `width` x `height`.
bool Fits(const engine::Font& font, std::string_view text, float size, float width, float height) {
    engine::Vec2 drawn = font.Measure(text, size, width);
    return drawn.x <= width && drawn.y <= height;
}

}  // namespace

namespace ui {

void FitText(engine::Text& label) {
    engine::RenderModule* render = engine::RenderModule::Find();
    const engine::Font* font = render ? render->font() : nullptr;
    auto* rect = label.gameObject().GetComponent<engine::RectTransform>();
    if (!font || !rect) return;  // no font (no renderer) or no box: nothing to fit
    auto* fit = label.gameObject().GetComponent<TextFit>();
    if (!fit) {
        fit = label.gameObject().AddComponent<TextFit>();
        fit->baseSize = label.fontSize;
    }
    // A few pixels clear of the box's edges, where a button's rim is.
    constexpr float kPadding = 4;
    engine::Rect box = rect->rectInReference();
    box.width = std::max(1.f, box.width - 2 * kPadding);
    float size = fit->baseSize;
    const float smallest = fit->baseSize * kMinFitScale;
    while (size > smallest && !Fits(*font, label.text, size, box.width, box.height))
        size = std::max(smallest, size - 1);
    label.fontSize = size;
}

}  // namespace ui
