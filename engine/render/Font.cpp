/*
 * Bakes font files into one atlas texture and lays out text with it. Loading picks a face for each
 * wanted character, packs the glyph boxes into rows, rasterises them into a one-byte-a-pixel
 * bitmap and hands that to the texture as alpha. From then on codes_ and glyphs_ run in parallel,
 * ascending by code point, so a lookup is a binary search. Measuring and layout share the same
 * line breaking and the same sum of advances, so their sizes agree. Stored sizes are in bake
 * pixels and are multiplied by fontSize / bakeSize_ at the moment of use.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/FontLines.h"

namespace engine {

namespace {

// `info` keeps a pointer into `data`, so the bytes must stay put and alive for as long as glyphs
// are read from the face. Load holds its faces until the baking is over.
struct Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    // Font units to bake pixels.
    float scale = 1;
};

// Null both for a file that does not open and for one that is no font: the first simply leaves
// `data` empty.
std::unique_ptr<Face> ReadFace(const std::filesystem::path& path, float bakePixelHeight) {
    auto face = std::make_unique<Face>();
    if (std::unique_ptr<std::FILE, int (*)(std::FILE*)> in{std::fopen(path.c_str(), "rb"), &std::fclose}) {
        unsigned char chunk[1 << 14];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in.get())) > 0;)
            face->data.insert(face->data.end(), chunk, chunk + n);
    }
    // The empty test comes first because the offset lookup reads the header bytes. Index 0 takes
    // the first face of a collection.
    if (face->data.empty() ||
        !stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0)))
        return nullptr;
    // Each face is scaled by its own ascent and descent, so faces with different units per em come
    // out at the same pixel height.
    face->scale = stbtt_ScaleForPixelHeight(&face->info, bakePixelHeight);
    return face;
}

// One glyph to bake: which face, which of its glyphs, and where it goes in the atlas.
struct Placed {
    // 0 marks the drawn box; no real character carries it, as Load skips control characters.
    char32_t codePoint;
    // Null for the drawn box, which has no outline in a font.
    const Face* face;
    int index;
    bool own;
    int x0, y0, w, h;  // box relative to the pen, y down, pixels
    int penX, penY;
    // Set by Pack; penX and penY mean something only when it is true.
    bool fits;
};

std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// An outline `stroke` pixels wide around a w × h block of a bitmap `pitch` bytes a row.
void DrawBox(unsigned char* at, int pitch, int w, int h, int stroke) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < stroke || y < stroke || x >= w - stroke || y >= h - stroke)
                at[x + static_cast<ptrdiff_t>(y) * pitch] = 255;
}

// The height is doubled from the minimum, so the maximum must be the minimum times a power of two:
// 1024, 2048, 4096.
constexpr int kAtlasWidth = 1024, kMinAtlasHeight = 1024, kMaxAtlasHeight = 4096;

// Glyphs packed in rows, one pixel apart, in the order given; returns the height the rows take.
int Pack(std::vector<Placed>& glyphs) {
    int penX = 1, penY = 1, rowBottom = 1;
    for (Placed& g : glyphs) {
        // A new row starts below the tallest glyph so far. With penX at 1000 a glyph 23 wide needs
        // 1000 + 23 + 1 = 1024, which reaches the edge, so it moves down.
        if (penX + g.w + 1 >= kAtlasWidth) {
            penX = 1;
            penY = rowBottom;
        }
        g.fits = penY + g.h + 1 < kMaxAtlasHeight;
        // The pen stays where it is, so a later, shorter glyph may still fit here.
        if (!g.fits) continue;
        g.penX = penX;
        g.penY = penY;
        penX += g.w + 1;
        rowBottom = std::max(rowBottom, penY + g.h + 1);
    }
    return rowBottom;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, float bakePixelHeight) {
    return Load(path, std::vector<std::filesystem::path>{}, {}, bakePixelHeight);
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, const std::filesystem::path& fallback,
                                 float bakePixelHeight) {
    std::vector<std::filesystem::path> fallbacks;
    // An empty path means no fallback; passing it on would log a warning about a file nobody asked
    // for.
    if (!fallback.empty()) fallbacks.push_back(fallback);
    return Load(path, fallbacks, {}, bakePixelHeight);
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path,
                                 const std::vector<std::filesystem::path>& fallbacks,
                                 std::u32string_view extra, float bakePixelHeight) {
    std::unique_ptr<Face> primary = ReadFace(path, bakePixelHeight);
    if (!primary) {
        Log::Error("RENDER", "font " + path.string() + " cannot be read; text is not drawn");
        return nullptr;
    }
    std::vector<std::unique_ptr<Face>> others(fallbacks.size());  // null: not read
    for (size_t k = 0; k < fallbacks.size(); ++k)
        if (!(others[k] = ReadFace(fallbacks[k], bakePixelHeight)))
            Log::Warning("RENDER",
                         "font " + fallbacks[k].string() + " cannot be read; its characters are not drawn");

    auto font = std::unique_ptr<Font>(new Font());
    font->bakeSize_ = bakePixelHeight;
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&primary->info, &ascent, &descent, &gap);
    font->ascent_ = ascent * primary->scale;
    // The descent is negative below the baseline, so subtracting it adds: 1900, -500 and a gap of
    // 100 make 2500 font units.
    font->lineHeight_ = (ascent - descent + gap) * primary->scale;

    // Latin-1 first, always, so its place in the atlas does not depend on what else is baked; a Latin-1
    // character no face has is the primary face's box. Then the extra characters some face has, then the box.
    // Ascending with no repeats: a few hundred characters, each put in its place.
    std::u32string wanted;
    for (char32_t c = 32; c <= 0xFF; ++c) wanted.push_back(c);
    for (char32_t c : extra) {
        if (c <= 0xFF) continue;  // there already, or a control character
        auto at = std::lower_bound(wanted.begin(), wanted.end(), c);
        if (at == wanted.end() || *at != c) wanted.insert(at, c);
    }
    // One slot more than the characters, for the drawn box.
    std::vector<Placed> placed(wanted.size() + 1);
    size_t count = 0;
    for (char32_t c : wanted) {
        // The slot is filled before it is known to be wanted; when `count` does not move on, the
        // next character overwrites it.
        Placed& g = placed[count];
        g = {c, primary.get(), stbtt_FindGlyphIndex(&primary->info, static_cast<int>(c)), true, 0, 0, 0, 0, 0,
             0, false};
        // Index 0 is a face's missing glyph, so the search goes on until a fallback gives another.
        // When none does, `g` still names the primary face with index 0.
        for (size_t k = 0; g.index == 0 && k < others.size(); ++k) {
            int index = others[k] ? stbtt_FindGlyphIndex(&others[k]->info, static_cast<int>(c)) : 0;
            if (index != 0) g = {c, others[k].get(), index, true, 0, 0, 0, 0, 0, 0, false};
        }
        g.own = g.index != 0;
        if (g.own || c <= 0xFF) ++count;  // beyond Latin-1, one no face has draws the box
    }
    // The box a character without a glyph draws: an outline standing on the baseline.
    const int boxW = std::max(4, static_cast<int>(bakePixelHeight * 0.4f));
    const int boxH = std::max(4, static_cast<int>(font->ascent_ * 0.7f));
    // At 64 bake pixels the box is 25 wide (25.6 cut down), starts 25 / 8 = 3 after the pen, has a
    // stroke of 5 and advances by 31.25. A y0 of -boxH puts its foot on the baseline.
    placed[count++] = {0, nullptr, 0, false, boxW / 8, -boxH, boxW, boxH, 0, 0, false};
    // Slots left over have code point 0 and would replace the real missing box in the loop below.
    placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(count), placed.end());
    for (Placed& g : placed) {
        if (!g.face) continue;
        int x0, y0, x1, y1;
        // A glyph without an outline, such as the space, gets an empty box; it takes no ink but
        // keeps its advance.
        stbtt_GetGlyphBitmapBox(&g.face->info, g.index, g.face->scale, g.face->scale, &x0, &y0, &x1, &y1);
        g.x0 = x0;
        g.y0 = y0;
        g.w = x1 - x0;
        g.h = y1 - y0;
    }
    int used = Pack(placed);
    int kW = kAtlasWidth, kH = kMinAtlasHeight;
    while (kH < used && kH < kMaxAtlasHeight) kH *= 2;

    // Starts as zeros, which the gaps between glyphs and the inside of the drawn box rely on.
    std::vector<unsigned char> bitmap(static_cast<size_t>(kW) * kH);
    bool full = false;
    for (const Placed& p : placed) {
        Glyph g{};
        g.own = p.own;
        unsigned char* at = bitmap.data() + p.penX + static_cast<ptrdiff_t>(p.penY) * kW;
        if (p.face) {
            int advance, bearing;
            stbtt_GetGlyphHMetrics(&p.face->info, p.index, &advance, &bearing);
            // Set whether or not the glyph fits, so a glyph left out of the atlas still takes its
            // room in a line.
            g.advance = advance * p.face->scale;
            if (p.fits)
                stbtt_MakeGlyphBitmap(&p.face->info, at, p.w, p.h, kW, p.face->scale, p.face->scale, p.index);
        } else {
            g.advance = p.w * 1.25f;
            if (p.fits) DrawBox(at, kW, p.w, p.h, std::max(2, p.w / 5));
        }
        if (p.fits) {
            g.u0 = p.penX / static_cast<float>(kW);
            g.u1 = (p.penX + p.w) / static_cast<float>(kW);
            // Rows count down and v counts up: penY 1 and h 40 in a 1024 high atlas give v1 = 1 -
            // 1/1024 and v0 = 1 - 41/1024.
            g.v1 = 1.f - p.penY / static_cast<float>(kH);
            g.v0 = 1.f - (p.penY + p.h) / static_cast<float>(kH);
            g.x0 = static_cast<float>(p.x0);
            g.x1 = static_cast<float>(p.x0 + p.w);
            // The y axis turns over here: a box with y0 -45 and h 45 runs from 0 to 45 above the
            // baseline.
            g.y1 = static_cast<float>(-p.y0);
            g.y0 = static_cast<float>(-p.y0 - p.h);
        } else {
            full = true;
        }
        if (p.codePoint == 0) {
            font->missing_ = g;
        } else {
            font->codes_.push_back(p.codePoint);  // Latin-1, then the rest ascending
            font->glyphs_.push_back(g);
        }
    }
    if (full) Log::Warning("RENDER", "font atlas too small; some glyphs are missing");

    // The bitmap runs top-down; the texture keeps row 0 at the bottom.
    font->atlas_ = std::make_unique<Texture>(kW, kH);
    std::vector<Color32> pixels(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            pixels[static_cast<size_t>(kH - 1 - y) * kW + x] = {255, 255, 255,
                                                                bitmap[static_cast<size_t>(y) * kW + x]};
    font->atlas_->SetPixels32(pixels);
    font->atlas_->Apply();
    return font;
}

// Null when `c` was not baked. The pointer stays good for the font's life, as glyphs_ does not
// grow after Load.
const Font::Glyph* Font::Find(char32_t c) const {
    auto it = std::lower_bound(codes_.begin(), codes_.end(), c);
    return it != codes_.end() && *it == c ? &glyphs_[static_cast<size_t>(it - codes_.begin())] : nullptr;
}

bool Font::Has(char32_t c) const {
    const Glyph* g = Find(c);
    // Finding it is not enough: a Latin-1 character no face has is stored too, with the primary
    // face's box.
    return g && g->own;
}

const Font::Glyph& Font::GlyphFor(char32_t c) const {
    if (const Glyph* g = Find(c)) return *g;
    // The exchange lets one caller through, even with several threads, so a font warns once and
    // names only the first such character.
    if (!missingLogged_.exchange(true))
        Log::Warning("RENDER", "a text has a character the font has no glyph for (" + CodePointName(c) +
                                   "); it draws as a box");
    return missing_;
}

float Font::LineWidth(const std::u32string& line, float scale) const {
    float w = 0;
    for (char32_t c : line) w += GlyphFor(c).advance * scale;
    return w;
}

std::vector<std::u32string> Font::Lines(std::string_view text, float maxWidth, float scale) const {
    return BreakLines(DecodeUtf8(text), maxWidth,
                      [&](const std::u32string& l) { return LineWidth(l, scale); });
}

Vec2 Font::Measure(std::string_view text, float fontSize) const {
    return Measure(text, fontSize, 0);
}

Vec2 Font::Measure(std::string_view text, float fontSize, float maxWidth) const {
    float scale = fontSize / bakeSize_;
    auto lines = Lines(text, maxWidth, scale);
    float w = 0;
    for (const auto& l : lines) w = std::max(w, LineWidth(l, scale));
    // Empty text still makes one empty line, so its size is 0 by one line height.
    return {w, lines.size() * lineHeight_ * scale};
}

void Font::Layout(std::string_view text, Rect rect, float fontSize, TextAlign align, Color color,
                  std::vector<UiVertex>& out) const {
    float scale = fontSize / bakeSize_;
    auto lines = Lines(text, rect.width, scale);
    float lineH = lineHeight_ * scale, total = lineH * lines.size();
    // Values run along the rows: 5 is column 2 (right) of row 1 (middle).
    int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;  // row 0 is upper
    // Two lines of 20 in a rectangle from y 0 to 100 have their top at 100, 70 or 40. Text taller
    // than the rectangle runs out of it; nothing is cut here.
    float top = row == 0   ? rect.yMax()
                : row == 1 ? rect.y + rect.height * 0.5f + total * 0.5f
                           : rect.y + total;
    float baseline = top - ascent_ * scale;
    for (const auto& line : lines) {
        float w = LineWidth(line, scale);
        float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) * 0.5f : rect.xMax() - w;
        for (char32_t c : line) {
            const Glyph& g = GlyphFor(c);
            // Blank glyphs, and those that found no room in the atlas, have no box and only move
            // the pen.
            if (g.x1 > g.x0) {
                UiVertex a{{x + g.x0 * scale, baseline + g.y0 * scale}, {g.u0, g.v0}, color};
                UiVertex b{{x + g.x1 * scale, baseline + g.y0 * scale}, {g.u1, g.v0}, color};
                UiVertex d{{x + g.x0 * scale, baseline + g.y1 * scale}, {g.u0, g.v1}, color};
                UiVertex e{{x + g.x1 * scale, baseline + g.y1 * scale}, {g.u1, g.v1}, color};
                // Two counter-clockwise triangles with y up, sharing the diagonal from a to e.
                out.insert(out.end(), {a, b, e, a, e, d});
            }
            x += g.advance * scale;
        }
        baseline -= lineH;
    }
}

}  // namespace engine
