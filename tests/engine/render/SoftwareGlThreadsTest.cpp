// The headless backend keeps a software GL driver's rasterizing on the calling thread: its worker
// threads cost more CPU a frame than they save in wall time, and headless runs go many side by side.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RenderFixture.h"

namespace {

using namespace engine;

// Threads of this process whose name starts with `prefix`.
int ThreadsNamed(const std::string& prefix) {
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "comm");
        std::string name;
        std::getline(in, name);
        if (name.rfind(prefix, 0) == 0) ++n;
    }
    return n;
}

TEST(SoftwareGlThreads, LlvmpipeRasterizesOnTheCallingThreadByDefault) {
    Engine engine;
    engine.SetPlatform(rendertest::MakePlatform(90, 160));
    HeadlessBackend backend(engine, HeadlessDesc{90, 160});
    if (!backend.HasGpu()) GTEST_SKIP() << "no EGL context on this machine: " << backend.gpuError();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || std::string(renderer).find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "not llvmpipe: " << (renderer ? renderer : "?");
    rendertest::MakeOrthoCamera(5, Color::White());
    backend.Run(1, nullptr);
    auto shot = ScreenCapture::Capture({0, 0, 90, 160});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetPixel32(45, 80), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(ThreadsNamed("llvmpipe-"), 0);
}

}  // namespace
