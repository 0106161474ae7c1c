// EglContext: a GL ES 2 context with no window (EGL surfaceless; Mesa llvmpipe on machines without
// a GPU) drawing into an offscreen framebuffer of a fixed size. It owns the display connection, the
// context and the framebuffer, and keeps the context current on this thread while it lives.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class EglContext {
public:
    // Null, with the reason in `error`, when no context can be made.
    static std::unique_ptr<EglContext> Create(int width, int height, std::string& error);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    void MakeCurrent();
    uint32_t framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
