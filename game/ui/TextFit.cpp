#include "game/ui/TextFit.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"

namespace {

// Whether `text` wrapped at spaces, as the renderer wraps it, fits a box of `width` x `height`.
bool Fits(const engine::Font& font, std::string_view text, float size, float width, float height) {
    int lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t newline = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? newline : newline - start);
        std::string line;
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t space = paragraph.find(' ', at);
            std::string_view word =
                paragraph.substr(at, space == std::string_view::npos ? space : space - at);
            if (font.Measure(word, size).x > width) return false;
            std::string trial = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && font.Measure(trial, size).x > width) {
                ++lines;
                line = std::string(word);
            } else {
                line = std::move(trial);
            }
            if (space == std::string_view::npos) break;
            at = space + 1;
        }
        ++lines;
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return font.LineHeight(size) * static_cast<float>(lines) <= height;
}

}  // namespace

namespace ui {

void FitText(engine::Text& label) {
    engine::RenderModule* render = engine::RenderModule::Find();
    const engine::Font* font = render ? render->font() : nullptr;
    auto* rect = label.gameObject().GetComponent<engine::RectTransform>();
    if (!font || !rect) return;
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
