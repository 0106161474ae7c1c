// Texture: an RGBA8 image kept on the CPU, read and written pixel by pixel, sampled bilinearly, and
// uploaded to the GPU by the renderer when changed (Apply). Pixel (0, 0) is the lower-left corner.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawWatch.h"
#include "engine/render/Serial.h"

namespace engine {

class Texture {
public:
    Texture(int width, int height, bool mipmaps = false);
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
    std::vector<Color32> GetPixels32() const { return pixels_; }
    void SetPixels32(const std::vector<Color32>& pixels);
    const std::vector<Color32>& pixels() const { return pixels_; }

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
    int width_, height_;
    bool mipmaps_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
    UniqueSerial serial_;
};

}  // namespace engine
