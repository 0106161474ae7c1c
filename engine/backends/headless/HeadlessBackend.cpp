#include "engine/backends/headless/HeadlessBackend.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Engine& engine, HeadlessDesc desc) : engine_(engine), desc_(desc) {
    engine_.platform().SetScreenSize(desc_.width, desc_.height);
}

void HeadlessBackend::Run(int frames, const std::function<void(int)>& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 1; frame <= frames; ++frame) {
        if (beforeFrame) beforeFrame(frame);
        float dt = 1.f / 60.f;
        if (!desc_.fixedDt) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine_.Frame(dt);
    }
}

}  // namespace engine
