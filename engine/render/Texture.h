// Texture: an RGBA8 image kept on the CPU, read and written pixel by pixel, sampled bilinearly, and
// uploaded to the GPU by the renderer when changed (Apply). Pixel (0, 0) is the lower-left corner.
// A lazy texture paints its pixels the first time anything reads or writes them (drawing it
// included), so a picture nobody has shown yet costs nothing at start-up; it then holds the same
// pixels as one painted at once.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawWatch.h"
#include "engine/render/Serial.h"

namespace engine {

class Texture {
public:
    Texture(int width, int height, bool mipmaps = false);
    // Takes `pixels` (rows from the bottom, width times height of them) as its own.
    Texture(int width, int height, std::vector<Color32> pixels);
    // `paint` makes the texture, of this size, when its pixels are first needed.
    static std::shared_ptr<Texture> CreateLazy(int width, int height,
                                               std::function<std::shared_ptr<Texture>()> paint);
    ~Texture() { watch.BeforeChange(); }
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool mipmaps() const { return mipmaps_; }

    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, Color c);
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 c);
    // Bilinear sample at normalised coordinates (0..1 across the texture, clamped).
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color32> GetPixels32() const { return Painted().pixels_; }
    void SetPixels32(const std::vector<Color32>& pixels);
    const std::vector<Color32>& pixels() const { return Painted().pixels_; }
    // False for a lazy texture whose pixels are not painted yet.
    bool painted() const { return !paint_; }

    // Marks the pixels for upload before the next draw.
    void Apply() {
        watch.BeforeChange();
        ++version_;
    }
    uint64_t version() const { return version_; }
    // Unique per texture (copies included); the renderer's GPU cache is keyed by it.
    uint64_t serial() const { return serial_.value(); }

    // Not used by the GL renderer, which keeps its GPU copies by serial(); kept for callers.
    uint32_t gpuName = 0;
    uint64_t uploadedVersion = 0;
    // Set while a built frame that draws this texture waits to be rasterized.
    mutable DrawWatch watch;

private:
    const Texture& Painted() const {
        if (paint_) Paint();
        return *this;
    }
    Texture& Painted() {
        if (paint_) Paint();
        return *this;
    }
    void Paint() const;

    mutable std::function<std::shared_ptr<Texture>()> paint_;
    int width_, height_;
    bool mipmaps_;
    mutable std::vector<Color32> pixels_;
    uint64_t version_ = 1;
    UniqueSerial serial_;
};

}  // namespace engine
