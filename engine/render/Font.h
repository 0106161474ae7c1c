// Font: a TrueType or OpenType face (and fallback faces for what it lacks) baked once into a glyph atlas
// (Latin-1 and the extra code points it is given, white with coverage in alpha) and text layout over it.
// Layout works in pixels with y up, inside a rectangle, with word wrap (and breaks between characters in
// Chinese, Japanese and Korean) and the nine alignments of TextAlign; it needs no GL context. The font
// owns its atlas texture.
#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"

namespace engine {

class Font {
public:
    // Null (with one log line) when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path, float bakePixelHeight = 64.f);
    // The characters `path` lacks are baked from `fallback` (another script's face), metrics from `path`.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path,
                                      const std::filesystem::path& fallback, float bakePixelHeight = 64.f);
    // Latin-1 and `extra` (any code points, in any order, repeats allowed), each from the first of `path`
    // and then `fallbacks` that has it; a fallback that cannot be read is logged and skipped.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path,
                                      const std::vector<std::filesystem::path>& fallbacks,
                                      std::u32string_view extra, float bakePixelHeight = 64.f);

    // Appends two triangles a glyph for `text` (UTF-8) laid out in `rect` at `fontSize` pixels.
    // A rectangle of width 0 does not wrap; its alignment point is then the rectangle's corner/edge.
    // A character the font has no glyph for draws the face's box for missing glyphs.
    void Layout(std::string_view text, Rect rect, float fontSize, TextAlign align, Color color,
                std::vector<UiVertex>& out) const;
    // Width of the widest line and the height of all lines, unwrapped.
    Vec2 Measure(std::string_view text, float fontSize) const;
    // The same for the lines Layout makes in a rectangle `maxWidth` wide.
    Vec2 Measure(std::string_view text, float fontSize, float maxWidth) const;
    float LineHeight(float fontSize) const { return lineHeight_ * fontSize / bakeSize_; }
    // Whether `c` has a glyph of its own (not the box for missing glyphs).
    bool Has(char32_t c) const;

    const Texture& atlas() const { return *atlas_; }

private:
    struct Glyph {
        float u0, v0, u1, v1;  // atlas, v up
        float x0, y0, x1, y1;  // box relative to the pen on the baseline, y up, bake pixels
        float advance;
        bool own;  // false: a face's box for missing glyphs
    };

    const Glyph& GlyphFor(char32_t c) const;
    float LineWidth(const std::u32string& line, float scale) const;
    std::vector<std::u32string> Lines(std::string_view text, float maxWidth, float scale) const;

    std::unique_ptr<Texture> atlas_;
    const Glyph* Find(char32_t c) const;

    std::vector<char32_t> codes_;  // ascending
    std::vector<Glyph> glyphs_;    // one a code
    Glyph missing_{};
    mutable std::atomic<bool> missingLogged_{false};
    float bakeSize_ = 64.f;
    float ascent_ = 0, lineHeight_ = 0;  // bake pixels
};

}  // namespace engine
