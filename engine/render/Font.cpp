#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

namespace {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Splits into lines at '\n' and, when maxWidth > 0, at spaces so no line runs past it.
template <class WidthFn>
std::vector<std::u32string> BreakLines(const std::u32string& text, float maxWidth, WidthFn width) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        std::u32string para =
            text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (maxWidth <= 0 || width(para) <= maxWidth) {
            lines.push_back(para);
        } else {
            std::u32string line;
            size_t i = 0;
            while (i <= para.size()) {
                size_t sp = para.find(U' ', i);
                std::u32string word =
                    para.substr(i, sp == std::u32string::npos ? std::u32string::npos : sp - i);
                std::u32string trial = line.empty() ? word : line + U' ' + word;
                if (!line.empty() && width(trial) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = trial;
                }
                if (sp == std::u32string::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, float bakePixelHeight) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("RENDER", "font " + path.string() + " cannot be read; text is not drawn");
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font());
    font->bakeSize_ = bakePixelHeight;
    constexpr int kW = 1024, kH = 1024;
    std::vector<unsigned char> bitmap(static_cast<size_t>(kW) * kH);
    std::vector<stbtt_bakedchar> baked(kCount);
    int rows = stbtt_BakeFontBitmap(data.data(), 0, bakePixelHeight, bitmap.data(), kW, kH, kFirst, kCount,
                                    baked.data());
    if (rows <= 0) Log::Warning("RENDER", "font atlas too small; some glyphs are missing");
    float scale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = ascent * scale;
    font->lineHeight_ = (ascent - descent + gap) * scale;

    // The bitmap runs top-down; the texture keeps row 0 at the bottom.
    font->atlas_ = std::make_unique<Texture>(kW, kH);
    std::vector<Color32> pixels(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            pixels[static_cast<size_t>(kH - 1 - y) * kW + x] = {255, 255, 255,
                                                                bitmap[static_cast<size_t>(y) * kW + x]};
    font->atlas_->SetPixels32(pixels);
    font->atlas_->Apply();
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[i];
        Glyph& g = font->glyphs_[i];
        g.u0 = b.x0 / static_cast<float>(kW);
        g.u1 = b.x1 / static_cast<float>(kW);
        g.v1 = 1.f - b.y0 / static_cast<float>(kH);
        g.v0 = 1.f - b.y1 / static_cast<float>(kH);
        g.x0 = b.xoff;
        g.x1 = b.xoff + (b.x1 - b.x0);
        g.y1 = -b.yoff;
        g.y0 = -b.yoff - (b.y1 - b.y0);
        g.advance = b.xadvance;
    }
    return font;
}

const Font::Glyph& Font::GlyphFor(char32_t c) const {
    if (c < static_cast<char32_t>(kFirst) || c >= static_cast<char32_t>(kFirst + kCount)) c = U'?';
    return glyphs_[c - kFirst];
}

float Font::LineWidth(const std::u32string& line, float scale) const {
    float w = 0;
    for (char32_t c : line) w += GlyphFor(c).advance * scale;
    return w;
}

Vec2 Font::Measure(std::string_view text, float fontSize) const {
    float scale = fontSize / bakeSize_;
    auto lines = BreakLines(DecodeUtf8(text), 0, [](const std::u32string&) { return 0.f; });
    float w = 0;
    for (const auto& l : lines) w = std::max(w, LineWidth(l, scale));
    return {w, lines.size() * lineHeight_ * scale};
}

void Font::Layout(std::string_view text, Rect rect, float fontSize, TextAlign align, Color color,
                  std::vector<UiVertex>& out) const {
    float scale = fontSize / bakeSize_;
    auto lines = BreakLines(DecodeUtf8(text), rect.width,
                            [&](const std::u32string& l) { return LineWidth(l, scale); });
    float lineH = lineHeight_ * scale, total = lineH * lines.size();
    int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;  // row 0 is upper
    float top = row == 0   ? rect.yMax()
                : row == 1 ? rect.y + rect.height * 0.5f + total * 0.5f
                           : rect.y + total;
    float baseline = top - ascent_ * scale;
    for (const auto& line : lines) {
        float w = LineWidth(line, scale);
        float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) * 0.5f : rect.xMax() - w;
        for (char32_t c : line) {
            const Glyph& g = GlyphFor(c);
            if (g.x1 > g.x0) {
                UiVertex a{{x + g.x0 * scale, baseline + g.y0 * scale}, {g.u0, g.v0}, color};
                UiVertex b{{x + g.x1 * scale, baseline + g.y0 * scale}, {g.u1, g.v0}, color};
                UiVertex d{{x + g.x0 * scale, baseline + g.y1 * scale}, {g.u0, g.v1}, color};
                UiVertex e{{x + g.x1 * scale, baseline + g.y1 * scale}, {g.u1, g.v1}, color};
                out.insert(out.end(), {a, b, e, a, e, d});
            }
            x += g.advance * scale;
        }
        baseline -= lineH;
    }
}

}  // namespace engine
