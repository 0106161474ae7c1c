// Headless drawing of only the frames whose pixels are read: a read sees what drawing every frame
// would have shown, even when a mesh or texture of the frame changes or goes between the frame and
// the read, and frames nobody reads are built but never rasterized.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 90, kHeight = 160;

class RasterOnRead : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        engine_->SetPlatform(rendertest::MakePlatform(kWidth, kHeight));
        HeadlessDesc desc{kWidth, kHeight};
        desc.rasterizeEveryFrame = GetParam();
        backend_ = std::make_unique<HeadlessBackend>(*engine_, desc);
        if (!backend_->HasGpu()) GTEST_SKIP() << "no EGL context on this machine: " << backend_->gpuError();
    }
    void TearDown() override {
        backend_.reset();
        engine_.reset();
    }
    bool EveryFrame() const { return GetParam(); }
    RenderModule& module() { return *RenderModule::Find(); }
    Color32 Pixel(int x, int y) {
        auto tex = ScreenCapture::Capture({static_cast<float>(x), static_cast<float>(y), 1, 1});
        EXPECT_TRUE(tex);
        return tex ? tex->GetPixel32(0, 0) : Color32{};
    }
    static std::shared_ptr<Texture> Plain(Color32 c) {
        auto t = std::make_shared<Texture>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, c);
        t->Apply();
        return t;
    }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessBackend> backend_;
};

const Color32 kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

TEST_P(RasterOnRead, OnlyReadFramesAreDrawnAndEachOnce) {
    rendertest::MakeOrthoCamera(5, Color::White());
    backend_->Run(10, nullptr);
    EXPECT_EQ(module().rasterizedFrames(), EveryFrame() ? 10 : 0);
    EXPECT_EQ(Pixel(45, 80), kWhite);
    EXPECT_EQ(Pixel(10, 10), kWhite);  // a second read of the same frame draws nothing again
    EXPECT_EQ(module().rasterizedFrames(), EveryFrame() ? 10 : 1);
    backend_->Run(5, nullptr);
    EXPECT_EQ(module().rasterizedFrames(), EveryFrame() ? 15 : 1);
}

TEST_P(RasterOnRead, TextureChangedAfterItsFrameReadsAsItWasDrawn) {
    rendertest::MakeOrthoCamera(5, Color::White());
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->size = {4, 4};
    sprite->sprite = Plain(kRed);
    backend_->Run(1, nullptr);
    // Between the frame and the read, the texture is freed for another.
    sprite->sprite = Plain(kBlue);
    EXPECT_EQ(Pixel(45, 80), kRed);
    // Between the frame and the read, the texture is repainted.
    backend_->Run(1, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) sprite->sprite->SetPixel32(x, y, kRed);
    sprite->sprite->Apply();
    EXPECT_EQ(Pixel(45, 80), kBlue);
    backend_->Run(1, nullptr);
    EXPECT_EQ(Pixel(45, 80), kRed);
}

TEST_P(RasterOnRead, MeshClearedOrFreedAfterItsFrameStillShows) {
    rendertest::MakeOrthoCamera(5, Color::White());
    GameObject* box = GameObject::Create("Box");
    auto* mr = box->AddComponent<MeshRenderer>();
    mr->mesh = MeshBuilder::Box({4, 4, 1});
    auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
    red->unlit = true;
    mr->SetSharedMaterial(red);
    backend_->Run(1, nullptr);
    mr->mesh->Clear();
    EXPECT_EQ(Pixel(45, 80), kRed);

    backend_->Run(1, nullptr);
    EXPECT_EQ(Pixel(45, 80), kWhite);  // cleared in the frame before: nothing drawn
    mr->mesh = MeshBuilder::Box({4, 4, 1});
    backend_->Run(1, nullptr);
    engine_->DestroyImmediate(box);  // the only owner of its mesh
    EXPECT_EQ(Pixel(45, 80), kRed);
}

TEST_P(RasterOnRead, FrameThatKeepsPartOfTheLastOneDrawsOverIt) {
    // The second frame's camera clears only depth, inside the left half: the rest of the screen is
    // whatever the frame before left there.
    Camera* cam = rendertest::MakeOrthoCamera(5, Color{1, 0, 0, 1});
    backend_->Run(1, nullptr);
    cam->clearFlags = CameraClearFlags::Depth;
    cam->rect = {0, 0, 0.5f, 1};
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->size = {20, 20};
    sprite->sprite = Plain(kBlue);
    backend_->Run(1, nullptr);
    EXPECT_EQ(Pixel(10, 80), kBlue);
    EXPECT_EQ(Pixel(80, 80), kRed);
}

TEST_P(RasterOnRead, ReadsOfPartsShowWhatTheWholeFrameShows) {
    // Each read of a frame's part must match the same part of the whole frame, whatever was read of the
    // frame before and whatever changed after it was built; a sprite straddles the parts' edges.
    const Rect lowerLeft{0, 0, 45, 80}, upperRight{45, 80, 45, 80}, insideLowerLeft{10, 10, 20, 20};
    const Rect whole{0, 0, kWidth, kHeight}, offEdge{70, 140, 40, 40};
    struct Read {
        Rect part;
        bool replaceTextureBefore;
    };
    const std::vector<std::vector<Read>> cases = {
        {{lowerLeft, false}, {whole, false}},
        {{lowerLeft, false}, {whole, true}},
        {{lowerLeft, false}, {upperRight, true}, {insideLowerLeft, false}},
        {{insideLowerLeft, false}, {lowerLeft, false}, {offEdge, true}},
    };
    rendertest::MakeOrthoCamera(5, Color::White());
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->size = {4, 4};
    for (size_t c = 0; c < cases.size(); ++c) {
        sprite->sprite = Plain(kRed);
        backend_->Run(1, nullptr);
        std::vector<Color32> reference;
        ASSERT_TRUE(module().ReadScreenPixels(0, 0, kWidth, kHeight, reference));
        ASSERT_EQ(reference[80 * kWidth + 45], kRed);
        ASSERT_EQ(reference[150 * kWidth + 5], kWhite);
        backend_->Run(1, nullptr);
        for (const Read& read : cases[c]) {
            if (read.replaceTextureBefore) sprite->sprite = Plain(kBlue);
            int x = static_cast<int>(read.part.x), y = static_cast<int>(read.part.y);
            int w = static_cast<int>(read.part.width), h = static_cast<int>(read.part.height);
            std::vector<Color32> got;
            ASSERT_TRUE(module().ReadScreenPixels(x, y, w, h, got));
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col) {
                    int sx = x + col, sy = y + row;
                    Color32 want = sx < kWidth && sy < kHeight ? reference[sy * kWidth + sx] : kWhite;
                    ASSERT_EQ(got[row * w + col], want) << "case " << c << " at " << sx << "," << sy;
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RasterOnRead, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "EveryFrame" : "OnRead"; });

}  // namespace
