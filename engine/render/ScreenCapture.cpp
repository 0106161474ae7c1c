#include "engine/render/ScreenCapture.h"

#include <stb_image_write.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"

namespace engine::ScreenCapture {

namespace {

// The rectangle's pixels into `pixels`; false (logged once) without a GPU renderer.
bool ReadScreen(Rect screenRect, bool alpha, std::vector<Color32>& pixels) {
    RenderModule* module = RenderModule::Find();
    int x = static_cast<int>(std::floor(screenRect.x)), y = static_cast<int>(std::floor(screenRect.y));
    int w = static_cast<int>(screenRect.width), h = static_cast<int>(screenRect.height);
    if (!module || !module->ReadScreenPixels(x, y, w, h, pixels)) {
        static bool logged = false;
        if (!logged) Log::Warning("RENDER", "no GPU renderer: the screen cannot be read back");
        logged = true;
        return false;
    }
    if (!alpha)
        for (Color32& c : pixels) c.a = 255;
    return true;
}

}  // namespace

bool ReadPixels(Texture& dest, Rect screenRect, int destX, int destY, bool alpha) {
    int w = static_cast<int>(screenRect.width), h = static_cast<int>(screenRect.height);
    std::vector<Color32> pixels;
    if (!ReadScreen(screenRect, alpha, pixels)) return false;
    // A read that fills the whole texture goes in at once; per pixel, every write would check again
    // that the texture is painted and not waited on by a frame.
    if (destX == 0 && destY == 0 && w == dest.width() && h == dest.height()) {
        dest.SetPixels32(pixels);
        dest.Apply();
        return true;
    }
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            dest.SetPixel32(destX + col, destY + row, pixels[static_cast<size_t>(row) * w + col]);
        }
    dest.Apply();
    return true;
}

std::shared_ptr<Texture> Capture(Rect screenRect, bool alpha) {
    int w = static_cast<int>(screenRect.width), h = static_cast<int>(screenRect.height);
    if (w <= 0 || h <= 0) return nullptr;
    // The read buffer becomes the texture's: no second screen-sized buffer to fault in and fill.
    std::vector<Color32> pixels;
    if (!ReadScreen(screenRect, alpha, pixels)) return nullptr;
    auto tex = std::make_shared<Texture>(w, h, std::move(pixels));
    tex->Apply();
    return tex;
}

bool SaveScreenshot(const std::filesystem::path& path) {
    RenderModule* module = RenderModule::Find();
    std::vector<Color32> pixels;
    // The size comes from the last built frame, so before any frame has been built it is 0 and the
    // call fails.
    int w = module ? module->frame().width : 0, h = module ? module->frame().height : 0;
    if (!module || w <= 0 || h <= 0 || !module->ReadScreenPixels(0, 0, w, h, pixels)) {
        Log::Error("RENDER", "screenshot " + path.string() + ": nothing rendered to read");
        return false;
    }
    // PNG rows run top-down; the screen's run bottom-up.
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With a height of 3, file row 0 takes screen row 2 and file row 2 takes screen row 0.
            // Alpha is dropped.
            const Color32& c = pixels[static_cast<size_t>(h - 1 - y) * w + x];
            uint8_t* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            o[0] = c.r;
            o[1] = c.g;
            o[2] = c.b;
        }
    std::string png;
    // The encoder delivers its output in pieces, which are gathered in memory so the file can be
    // written in one go.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // The encoder returns 0 on failure, and the short circuit then keeps an incomplete image from
    // being written.
    if (!stbi_write_png_to_func(append, &png, w, h, 3, rgb.data(), w * 3) ||
        !Files::WriteAtomic(path, png, false)) {
        Log::Error("RENDER", "screenshot " + path.string() + ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace engine::ScreenCapture
