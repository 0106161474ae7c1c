// Headless backend: runs the engine's frames with a fixed or measured dt and no window, drawing into
// an offscreen GL ES 2 framebuffer of the run size (EGL surfaceless). Scripted input is queued by the
// caller before each frame. It installs a RenderModule when the engine has none and gives it the
// GPU renderer; it owns the context, and must be destroyed before its engine.
// Without an EGL context (gpu off, or none to be had) frames still run and rendering only builds.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;
class EglContext;
class MeshOcclusion;

struct HeadlessDesc {
    int width = 720;
    int height = 1280;
    bool fixedDt = true;  // 1/60 s a frame
    bool gpu = true;
    // Draw every frame instead of only those whose pixels are read (for comparisons).
    bool rasterizeEveryFrame = false;
    // Build only the frames whose pixels an end-of-frame wait may read (runs nobody watches).
    bool buildOnlyReadFrames = false;
    // Samples per pixel (4: smoothed 3D edges) where the driver offers multisampling; 0: none.
    int multisample = 0;
    // Worker threads of a software GL driver that reads LP_NUM_THREADS (llvmpipe), for the whole
    // process: 0 rasterizes on the calling thread, which costs the least CPU a frame (runs go side by
    // side, and the workers' hand-offs cost more than they save); -1 leaves the driver's own choice.
    // A value already in the environment wins.
    int softwareGlThreads = 0;
};

class HeadlessBackend {
public:
    HeadlessBackend(Engine& engine, HeadlessDesc desc);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // Runs `frames` frames; before each one `beforeFrame` is called with the number of the frame
    // about to run (1-based).
    void Run(int frames, const std::function<void(int)>& beforeFrame);
    // One frame with the backend's dt.
    void Step();

    bool HasGpu() const { return gpuReady_; }
    int multisample() const;  // what the driver gave: 0 without multisampling
    // Why there is no GPU, when there is none.
    const std::string& gpuError() const { return gpuError_; }
    // The last rendered frame as PNG; false (logged) without a GPU or when the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path);

private:
    float NextDt();

    Engine& engine_;
    HeadlessDesc desc_;
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<MeshOcclusion> occlusion_;  // a software driver fills hidden rows slowly
    bool gpuReady_ = false;
    std::string gpuError_;
    double lastTime_ = -1;
};

}  // namespace engine
