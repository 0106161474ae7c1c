/*
 * Holds an image's pixel buffer and the rules for reaching it: reads outside the image are clamped
 * to its edge, single-pixel writes outside are dropped. A lazy texture has an empty buffer until
 * Painted() runs its painter, so reads and writes go through Painted() first. Writes tell the
 * watch before they touch the pixels, and need Apply to be marked for upload.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace engine {

Texture::Texture(int width, int height, bool mipmaps)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      mipmaps_(mipmaps),
      pixels_(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 255}) {}

Texture::Texture(int width, int height, std::vector<Color32> pixels)
    : width_(std::max(1, width)), height_(std::max(1, height)), mipmaps_(false), pixels_(std::move(pixels)) {
    INKDUEL_ASSERT(pixels_.size() == static_cast<size_t>(width_) * height_, "RENDER",
                   "pixels of the texture's own size");
}

std::shared_ptr<Texture> Texture::CreateLazy(int width, int height,
                                             std::function<std::shared_ptr<Texture>()> paint) {
    INKDUEL_ASSERT(paint != nullptr, "RENDER", "a lazy texture needs its painter");
    // The pixels wait for the painter; until then the texture holds none.
    auto t = std::make_shared<Texture>(0, 0);
    // Built as a 1 by 1 texture and given its size afterwards, so no full-size buffer is allocated
    // before painting.
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->pixels_.clear();
    t->pixels_.shrink_to_fit();
    t->paint_ = std::move(paint);
    return t;
}

void Texture::Paint() const {
    // Taken out first: the painter may read other textures, never this one.
    auto paint = std::move(paint_);
    // A moved-from std::function has unspecified content, and painted() tests this one, so it is
    // emptied explicitly.
    paint_ = nullptr;
    std::shared_ptr<Texture> made = paint();
    INKDUEL_ASSERT(made && made->painted() && made->width_ == width_ && made->height_ == height_, "RENDER",
                   "a lazy texture's painter gives a painted texture of its size");
    // Nothing has seen the pixels before, so no drawn frame changes: the watch is not told.
    if (made.use_count() == 1)
        pixels_ = std::move(made->pixels_);
    else
        pixels_ = made->pixels_;
}

Color32 Texture::GetPixel32(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return Painted().pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Without this a lazy texture's buffer would still be empty at the write below.
    Painted();
    watch.BeforeChange();
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

Color Texture::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}
void Texture::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, Color32::From(c));
}

Color Texture::GetPixelBilinear(float u, float v) const {
    // Texel centres sit at (i + 0.5) / size, as a GPU samples with clamp-to-edge.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // Rounds down where a cast would round toward zero: at u = 0, fx is -0.5, so x0 is -1, tx is
    // 0.5 and both columns clamp to texel 0. At u = 0.5 and width 4, fx is 1.5, an even mix of
    // texels 1 and 2.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
    Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
    return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

void Texture::SetPixels32(const std::vector<Color32>& pixels) {
    // Gives a lazy texture its full buffer for the size check, and uses up the painter, which
    // would otherwise overwrite these pixels later.
    Painted();
    INKDUEL_ASSERT(pixels.size() == pixels_.size(), "RENDER", "pixels of the texture's own size");
    watch.BeforeChange();
    pixels_ = pixels;
}

}  // namespace engine
