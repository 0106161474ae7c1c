// TextLayoutCache: glyph quads of texts laid out by a font, kept while the same text is drawn at the
// same rectangle, size and alignment, so a label that does not change is not laid out again every
// frame. Layouts that were not asked for in a while are dropped.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Font;

class TextLayoutCache {
public:
    // What Font::Layout appends for the text, every vertex in white; with `shrinkToFit`, at the size
    // FitFontSize answers.
    const std::vector<UiVertex>& Get(const Font& font, std::string_view text, Rect rect, float fontSize,
                                     TextAlign align, bool shrinkToFit = false);
    // Once a frame.
    void EndFrame();
    void Clear() { entries_.clear(); }
    size_t size() const;

private:
    struct Entry {
        const Font* font;
        std::string text;
        Rect rect;
        float fontSize;
        TextAlign align;
        bool shrinkToFit;
        std::vector<UiVertex> quads;
        int64_t lastUsed;
    };
    std::unordered_map<size_t, std::vector<Entry>> entries_;  // by a hash of everything above
    int64_t frame_ = 0;
};

}  // namespace engine
