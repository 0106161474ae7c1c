#include "engine/render/TextLayoutCache.h"

#include <functional>

#include "engine/render/Font.h"
#include "engine/render/TextFit.h"

namespace engine {

namespace {

constexpr int64_t kKeepFrames = 120;

size_t Mix(size_t seed, size_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

const std::vector<UiVertex>& TextLayoutCache::Get(const Font& font, std::string_view text, Rect rect,
                                                  float fontSize, TextAlign align, bool shrinkToFit) {
    size_t h = std::hash<std::string_view>{}(text);
    for (float f : {rect.x, rect.y, rect.width, rect.height, fontSize}) h = Mix(h, std::hash<float>{}(f));
    h = Mix(h, static_cast<size_t>(align));
    h = Mix(h, shrinkToFit ? 1 : 0);
    h = Mix(h, std::hash<const void*>{}(&font));
    std::vector<Entry>& bucket = entries_[h];
    for (Entry& e : bucket)
        if (e.font == &font && e.text == text && e.rect == rect && e.fontSize == fontSize &&
            e.align == align && e.shrinkToFit == shrinkToFit) {
            e.lastUsed = frame_;
            return e.quads;
        }
    Entry& e =
        bucket.emplace_back(Entry{&font, std::string(text), rect, fontSize, align, shrinkToFit, {}, frame_});
    float size = shrinkToFit ? FitFontSize(font, text, rect, fontSize, align) : fontSize;
    font.Layout(text, rect, size, align, Color::White(), e.quads);
    return e.quads;
}

void TextLayoutCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        std::erase_if(it->second, [&](const Entry& e) { return frame_ - e.lastUsed > kKeepFrames; });
        it = it->second.empty() ? entries_.erase(it) : std::next(it);
    }
}

size_t TextLayoutCache::size() const {
    size_t n = 0;
    for (const auto& [hash, bucket] : entries_) n += bucket.size();
    return n;
}

}  // namespace engine
