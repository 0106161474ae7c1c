// The real scenes on the headless GPU: a fresh launch of the given size, run through start-up until the
// game scene has drawn two frames. The engine and the backend belong to the caller's fixture.
#pragma once
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "tests/support/FreshLaunch.h"

namespace inkduel_test {

// Empty when the game scene runs; otherwise why there is no GPU (the caller skips the test).
inline std::string BootGameOnGpu(std::unique_ptr<engine::Engine>& engine,
                                 std::unique_ptr<engine::HeadlessBackend>& backend, int width, int height,
                                 bool rasterizeEveryFrame = false, int multisample = 0) {
    engine = std::make_unique<engine::Engine>();
    LaunchGame(*engine, width, height);
    engine::HeadlessDesc desc;
    desc.width = width;
    desc.height = height;
    desc.rasterizeEveryFrame = rasterizeEveryFrame;
    desc.multisample = multisample;
    backend = std::make_unique<engine::HeadlessBackend>(*engine, desc);
    if (!backend->HasGpu()) return "no EGL context: " + backend->gpuError();
    engine->LoadSceneNow(0);
    for (int i = 0; i < 60 && engine::SceneManager::GetActiveSceneIndex() != 1; ++i) backend->Run(1, nullptr);
    backend->Run(2, nullptr);
    return "";
}

}  // namespace inkduel_test
