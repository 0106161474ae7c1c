// Shared set-up of the render tests: an engine whose platform finds the built content (the font),
// and, for probes, a headless backend with its GL context at a small run size.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "tests/support/TestPaths.h"

namespace rendertest {

inline std::unique_ptr<engine::Platform> MakePlatform(int w, int h) {
    engine::PlatformDesc d;
    d.contentDir = inkduel_test::BinaryDir() / "content";
    d.screenWidth = w;
    d.screenHeight = h;
    return std::make_unique<engine::Platform>(d);
}

// An orthographic camera at z = -10 looking along +z, `size` units half-height.
inline engine::Camera* MakeOrthoCamera(float size, engine::Color background) {
    engine::GameObject* o = engine::GameObject::Create("Camera");
    o->transform().SetPosition({0, 0, -10});
    auto* cam = o->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    cam->backgroundColor = background;
    return cam;
}

// Text standing in the world on a new object at the origin, facing the camera above.
inline engine::TextMesh* MakeWorldText(const std::string& text, float fontSize, float characterSize,
                                       engine::Color color, float outlineWidth) {
    auto* t = engine::GameObject::Create("text")->AddComponent<engine::TextMesh>();
    t->text = text;
    t->fontSize = fontSize;
    t->characterSize = characterSize;
    t->color = color;
    t->outlineWidth = outlineWidth;
    return t;
}

class HeadlessProbe : public ::testing::Test {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetPlatform(MakePlatform(kWidth, kHeight));
        backend_ = std::make_unique<engine::HeadlessBackend>(*engine_, engine::HeadlessDesc{kWidth, kHeight});
        if (!backend_->HasGpu()) GTEST_SKIP() << "no EGL context on this machine: " << backend_->gpuError();
    }
    void TearDown() override {
        backend_.reset();
        engine_.reset();
    }
    void RunFrames(int n = 1) { backend_->Run(n, nullptr); }
    engine::RenderModule& module() { return *engine::RenderModule::Find(); }
    // One screen pixel of the last frame.
    engine::Color32 Pixel(int x, int y) {
        auto tex = engine::ScreenCapture::Capture({static_cast<float>(x), static_cast<float>(y), 1, 1}, true);
        EXPECT_TRUE(tex);
        return tex ? tex->GetPixel32(0, 0) : engine::Color32{};
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
};

}  // namespace rendertest
