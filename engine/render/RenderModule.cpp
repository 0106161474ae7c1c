#include "engine/render/RenderModule.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"

namespace engine {

RenderModule::RenderModule(RenderSettings settings) : settings_(std::move(settings)) {}

RenderModule::~RenderModule() = default;

const Font* RenderModule::font() {
    if (!fontTried_) {
        fontTried_ = true;
        std::filesystem::path path = settings_.fontPath;
        if (path.empty() && Engine::HasCurrent())
            path = Engine::Current().platform().ContentPath("fonts/DejaVuSans.ttf");
        font_ = Font::Load(path);
    }
    return font_.get();
}

void RenderModule::Render() {
    Engine& engine = Engine::Current();
    if (overlayFill_) overlayFill_(overlay_);
    builder_.Build(
        engine, overlay_, [this] { return font(); }, settings_.light, frame_);
    if (gpu_) gpu_->Draw(frame_, framebuffer_);
    overlay_.Clear();
}

bool RenderModule::CreateGpuRenderer(uint32_t framebuffer) {
    framebuffer_ = framebuffer;
    gpu_ = std::make_unique<GlRenderer>();
    if (!gpu_->IsReady()) {
        gpu_.reset();
        return false;
    }
    return true;
}

void RenderModule::DestroyGpuRenderer() {
    gpu_.reset();
}

bool RenderModule::ReadScreenPixels(int x, int y, int width, int height, std::vector<Color32>& out) {
    width = std::max(0, width);
    height = std::max(0, height);
    out.assign(static_cast<size_t>(width) * height, Color32{255, 255, 255, 255});
    if (!gpu_) return false;
    int sw = frame_.width, sh = frame_.height;
    int x0 = std::clamp(x, 0, sw), y0 = std::clamp(y, 0, sh);
    int x1 = std::clamp(x + width, 0, sw), y1 = std::clamp(y + height, 0, sh);
    if (x1 <= x0 || y1 <= y0) return true;
    std::vector<Color32> part;
    gpu_->ReadPixels(x0, y0, x1 - x0, y1 - y0, framebuffer_, part);
    for (int row = 0; row < y1 - y0; ++row)
        for (int col = 0; col < x1 - x0; ++col)
            out[static_cast<size_t>(row + y0 - y) * width + (col + x0 - x)] =
                part[static_cast<size_t>(row) * (x1 - x0) + col];
    return true;
}

RenderModule* RenderModule::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return dynamic_cast<RenderModule*>(Engine::Current().renderModule());
}

}  // namespace engine
