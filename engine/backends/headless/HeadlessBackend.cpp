/*
 * Runs engine frames without a window, drawing through an EglContext when one can be had. The
 * constructor makes sure there is a RenderModule, then tries for a context and a GPU renderer;
 * each failure sets gpuError_ and returns early, and frames can still be run. Run calls Step for
 * each frame, and Step gets its time step from NextDt.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <stdlib.h>

#include <chrono>
#include <string>

#include "engine/backends/headless/EglContext.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshOcclusion.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

namespace {
double NowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}
}  // namespace

HeadlessBackend::HeadlessBackend(Engine& engine, HeadlessDesc desc) : engine_(engine), desc_(desc) {
    engine_.MakeCurrent();
    engine_.platform().SetScreenSize(desc_.width, desc_.height);
    // A module of another type is replaced, which is what makes the static_casts below valid.
    if (!dynamic_cast<RenderModule*>(engine_.renderModule()))
        engine_.SetRenderModule(std::make_unique<RenderModule>());
    static_cast<RenderModule*>(engine_.renderModule())->SetBuildOnlyReadFrames(desc_.buildOnlyReadFrames);
    if (!desc_.gpu) {
        gpuError_ = "GPU switched off";
        return;
    }
    // Set before the context is created, so that the driver finds it when it starts.
    if (desc_.softwareGlThreads >= 0)
        setenv("LP_NUM_THREADS", std::to_string(desc_.softwareGlThreads).c_str(), 0);
    context_ = EglContext::Create(desc_.width, desc_.height, gpuError_, desc_.multisample);
    if (!context_) {
        Log::Warning("RENDER", "headless without GPU: " + gpuError_);
        return;
    }
    auto* module = static_cast<RenderModule*>(engine_.renderModule());
    gpuReady_ = module->CreateGpuRenderer(context_->drawFramebuffer());
    // The callbacks hold a bare pointer, valid only while context_ lives.
    if (gpuReady_ && context_->samples() > 0)
        module->SetResolve(context_->framebuffer(), [context = context_.get()] { context->Resolve(); });
    if (!gpuReady_) {
        gpuError_ = "shaders did not build";
        return;
    }
    occlusion_ = std::make_unique<MeshOcclusion>();
    module->SetMeshRows(occlusion_->Finder());
    module->SetRasterMode(desc_.rasterizeEveryFrame ? RasterMode::EveryFrameFlushed : RasterMode::OnRead,
                          [context = context_.get()] { context->MakeCurrent(); });
}

HeadlessBackend::~HeadlessBackend() {
    if (!context_) return;
    context_->MakeCurrent();
    engine_.MakeCurrent();
    // The renderer's GL objects live in the context, so the renderer goes before it.
    if (auto* module = dynamic_cast<RenderModule*>(engine_.renderModule())) module->DestroyGpuRenderer();
    context_.reset();
}

int HeadlessBackend::multisample() const {
    return context_ ? context_->samples() : 0;
}

float HeadlessBackend::NextDt() {
    if (desc_.fixedDt) return 1.f / 60.f;
    // A negative lastTime_ marks the first measured frame, which has no earlier reading and gets
    // 1/60 s. Readings of 10.00 and 10.02 then give 0.02 s.
    double now = NowSeconds();
    float dt = lastTime_ < 0 ? 1.f / 60.f : static_cast<float>(now - lastTime_);
    lastTime_ = now;
    return dt;
}

void HeadlessBackend::Step() {
    if (context_) context_->MakeCurrent();
    engine_.Frame(NextDt());
}

void HeadlessBackend::Run(int frames, const std::function<void(int)>& beforeFrame) {
    for (int frame = 1; frame <= frames; ++frame) {
        // beforeFrame runs ahead of Step, so the engine is made current for it here.
        engine_.MakeCurrent();
        if (beforeFrame) beforeFrame(frame);
        Step();
    }
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& path) {
    if (context_) context_->MakeCurrent();
    engine_.MakeCurrent();
    return ScreenCapture::SaveScreenshot(path);
}

}  // namespace engine
