// ScreenCapture: reads back the rendered screen (screen pixels from the lower left) into textures.
// Call it after this frame's render phase, from a coroutine waiting for the end of the frame.
// Without a GPU renderer there is no screen to read: Capture answers null and ReadPixels false.
// Captured textures belong to the caller.
#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/Rect.h"

namespace engine {

class Texture;

namespace ScreenCapture {

// A new texture of the rectangle (whole pixels); with `alpha` false every alpha reads as 1.
std::shared_ptr<Texture> Capture(Rect screenRect, bool alpha = false);
inline std::shared_ptr<Texture> ReadPixels(Rect screenRect, bool alpha = false) {
    return Capture(screenRect, alpha);
}
// Copies the rectangle into `dest` with its lower-left corner at (destX, destY), then applies it.
bool ReadPixels(Texture& dest, Rect screenRect, int destX = 0, int destY = 0, bool alpha = false);

// The whole screen as an RGB PNG file, written atomically; false (logged) when it cannot be.
bool SaveScreenshot(const std::filesystem::path& path);

}  // namespace ScreenCapture
}  // namespace engine
