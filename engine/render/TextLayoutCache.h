// TextLayoutCache: glyph quads of texts laid out by a font, kept while the same text is drawn at the
// same rectangle, size and alignment, so a label that does not change is not laid out again every
// frame, nor its outline ring made again. Layouts that were not asked for in a while are dropped.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Font;

class TextLayoutCache {
public:
    // What Font::Layout appends for the text, every vertex in white; with `shrinkToFit`, at the size
    // FitFontSize answers.
    const std::vector<UiVertex>& Get(const Font& font, std::string_view text, Rect rect, float fontSize,
                                     TextAlign align, bool shrinkToFit = false);
    // Appends the outline ring of the layout the last Get returned: each glyph's quad widened by `width`
    // on every side, in `color`. Kept, while the width and colour stay, for layouts asked for again.
    void AppendRingOfLast(float width, Color32 color, std::vector<RingVertex>& out);
    // Once a frame.
    void EndFrame();
    void Clear() {
        entries_.clear();
        last_ = nullptr;
    }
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
        bool askedAgain = false;  // in a later frame than the one that laid it out
        std::vector<RingVertex> ring = {};
        bool hasRing = false;
        float ringWidth = 0;
        Color32 ringColor = {};
    };
    std::unordered_map<size_t, std::vector<Entry>> entries_;  // by a hash of everything above
    int64_t frame_ = 0;
    Entry* last_ = nullptr;
};

}  // namespace engine
