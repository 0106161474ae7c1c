/*
 * Keeps laid-out glyph quads between frames, found by a hash of the whole request and then by
 * comparing each field. Get finds or lays out an entry and remembers it in last_. AppendRingOfLast
 * works on that entry, so it has to follow its Get within the same frame. EndFrame advances the
 * clock by which entries age.
 */
#include "engine/render/TextLayoutCache.h"

#include <algorithm>
#include <functional>

#include "engine/core/Assert.h"
#include "engine/render/Font.h"
#include "engine/render/TextFit.h"

namespace engine {

namespace {

constexpr int64_t kKeepFrames = 120;

size_t Mix(size_t seed, size_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// The outline ring of laid-out glyphs: each glyph's quad widened by `width` on every side, carrying
// what the ring shader needs to sample the glyph at the ring's offsets.
void AppendRing(const std::vector<UiVertex>& glyphs, float width, Color32 color,
                std::vector<RingVertex>& out) {
    for (size_t k = 0; k + 5 < glyphs.size(); k += 6) {
        const UiVertex& lo = glyphs[k];      // lower left
        const UiVertex& hi = glyphs[k + 2];  // upper right
        float w = hi.position.x - lo.position.x, h = hi.position.y - lo.position.y;
        // A quad without area would divide by zero below.
        if (w <= 0 || h <= 0) continue;
        // Texture coordinates per pixel, which carry the glyph's mapping on past its edges: a quad
        // 10 wide over u 0.2 to 0.3 gives 0.01, so a width of 2 starts the ring at u 0.18 while
        // boxMin stays at 0.2.
        Vec2 perUnit{(hi.uv.x - lo.uv.x) / w, (hi.uv.y - lo.uv.y) / h};
        Vec2 boxMin{std::min(lo.uv.x, hi.uv.x), std::min(lo.uv.y, hi.uv.y)};
        Vec2 boxMax{std::max(lo.uv.x, hi.uv.x), std::max(lo.uv.y, hi.uv.y)};
        Vec2 step{perUnit.x * width, perUnit.y * width};
        auto corner = [&](float x, float y) {
            Vec2 uv{lo.uv.x + (x - lo.position.x) * perUnit.x, lo.uv.y + (y - lo.position.y) * perUnit.y};
            return RingVertex{{x, y, 0}, uv, color, boxMin, boxMax, step};
        };
        float x0 = lo.position.x - width, x1 = hi.position.x + width;
        float y0 = lo.position.y - width, y1 = hi.position.y + width;
        RingVertex a = corner(x0, y0), b = corner(x1, y0), d = corner(x0, y1), e = corner(x1, y1);
        out.insert(out.end(), {a, b, e, a, e, d});
    }
}

}  // namespace

// The result and last_ point into a bucket's vector, which moves its entries when it grows, so use
// the result before the next Get.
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
            // Compared before lastUsed is overwritten: a second request in the same frame does not
            // count, one in a later frame does.
            e.askedAgain = e.askedAgain || e.lastUsed != frame_;
            e.lastUsed = frame_;
            last_ = &e;
            return e.quads;
        }
    Entry& e =
        bucket.emplace_back(Entry{&font, std::string(text), rect, fontSize, align, shrinkToFit, {}, frame_});
    float size = shrinkToFit ? FitFontSize(font, text, rect, fontSize, align) : fontSize;
    font.Layout(text, rect, size, align, Color::White(), e.quads);
    last_ = &e;
    return e.quads;
}

void TextLayoutCache::AppendRingOfLast(float width, Color32 color, std::vector<RingVertex>& out) {
    INKDUEL_ASSERT(last_, "RENDER", "a layout asked for before its ring");
    Entry& e = *last_;
    // A text seen once may be gone next frame (a counter ticking): its ring is not kept.
    if (!e.askedAgain) {
        AppendRing(e.quads, width, color, out);
        return;
    }
    // One ring is kept per entry; a different width or colour replaces it.
    if (!e.hasRing || e.ringWidth != width || !(e.ringColor == color)) {
        e.ring.clear();
        e.ring.reserve(e.quads.size());
        AppendRing(e.quads, width, color, e.ring);
        e.hasRing = true;
        e.ringWidth = width;
        e.ringColor = color;
    }
    out.insert(out.end(), e.ring.begin(), e.ring.end());
}

void TextLayoutCache::EndFrame() {
    ++frame_;
    // The sweep below moves and frees entries, so the pointer must not outlive it.
    last_ = nullptr;
    // Sweeping every 60th frame drops a layout 121 to 180 frames after its last use: one last used
    // in frame 119 goes at 240, one from frame 120 at 300.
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
