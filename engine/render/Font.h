// Font: one TrueType or OpenType face (and a fallback face for what it lacks) baked once into a glyph atlas
// (Latin-1, white with coverage in alpha) and text layout over it. Layout works in pixels with y up, inside a
// rectangle, with word wrap and the nine alignments of TextAlign; it needs no GL context. The font owns its
// atlas texture.
#pragma once
#include <array>
#include <filesystem>
#include <memory>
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

    // Appends two triangles a glyph for `text` (UTF-8) laid out in `rect` at `fontSize` pixels.
    // A rectangle of width 0 does not wrap; its alignment point is then the rectangle's corner/edge.
    void Layout(std::string_view text, Rect rect, float fontSize, TextAlign align, Color color,
                std::vector<UiVertex>& out) const;
    // Width of the widest line and the height of all lines, unwrapped.
    Vec2 Measure(std::string_view text, float fontSize) const;
    float LineHeight(float fontSize) const { return lineHeight_ * fontSize / bakeSize_; }

    const Texture& atlas() const { return *atlas_; }

private:
    struct Glyph {
        float u0, v0, u1, v1;  // atlas, v up
        float x0, y0, x1, y1;  // box relative to the pen on the baseline, y up, bake pixels
        float advance;
    };
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;  // through U+00FF

    const Glyph& GlyphFor(char32_t c) const;
    float LineWidth(const std::u32string& line, float scale) const;

    std::unique_ptr<Texture> atlas_;
    std::array<Glyph, kCount> glyphs_{};
    float bakeSize_ = 64.f;
    float ascent_ = 0, lineHeight_ = 0;  // bake pixels
};

}  // namespace engine
