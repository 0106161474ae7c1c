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
    // `samples` > 1: drawing goes to a multisampled framebuffer that Resolve copies into the plain one,
    // where the driver has GL ES 3 blits (else the plain one is drawn, and samples() answers 0).
    static std::unique_ptr<EglContext> Create(int width, int height, std::string& error, int samples = 0);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    void MakeCurrent();
    uint32_t framebuffer() const { return fbo_; }  // what is read back
    uint32_t drawFramebuffer() const { return msFbo_ ? msFbo_ : fbo_; }
    int samples() const { return msFbo_ ? samples_ : 0; }
    // Copies the multisampled picture into the framebuffer that is read; nothing without one.
    void Resolve();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    bool CreateMultisampled(int samples);
    uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    uint32_t msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    int samples_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
