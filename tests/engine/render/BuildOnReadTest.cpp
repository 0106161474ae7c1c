// Building only the frames that an end-of-frame wait may read (runs nobody watches): the other frames
// are neither built nor drawn, and the frame a wait reads is built and drawn as it is at its end.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Coroutine.h"

namespace {

using namespace engine;

constexpr int kWidth = 90, kHeight = 160;
const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// Reads the middle pixel at the end of the frame it is armed in, as the sketch capture reads its
// frame at the end of a stroke.
class EndOfFrameReader : public Behaviour {
public:
    INKDUEL_COMPONENT(EndOfFrameReader)
    bool armed = false;
    std::vector<Color32> seen;
    void Update() override {
        if (armed) StartCoroutine(Read());
        armed = false;
    }
    Coroutine Read() {
        co_await WaitForEndOfFrame();
        auto tex = ScreenCapture::Capture({kWidth / 2, kHeight / 2, 1, 1});
        seen.push_back(tex ? tex->GetPixel32(0, 0) : Color32{});
    }
};

std::shared_ptr<Texture> Plain(Color32 c) {
    auto t = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, c);
    t->Apply();
    return t;
}

struct Played {
    std::vector<Color32> seen;
    int64_t built = 0, rasterized = 0;
};

// A sprite that turns blue, red and blue again, read once in each colour, with or without building the
// frames nobody reads.
Played Play(bool buildOnlyReadFrames) {
    Played out;
    Engine engine;
    engine.SetPlatform(rendertest::MakePlatform(kWidth, kHeight));
    HeadlessDesc desc{kWidth, kHeight};
    desc.buildOnlyReadFrames = buildOnlyReadFrames;
    HeadlessBackend backend(engine, desc);
    if (!backend.HasGpu()) return out;
    rendertest::MakeOrthoCamera(5, Color::White());
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->size = {4, 4};
    auto* reader = GameObject::Create("Reader")->AddComponent<EndOfFrameReader>();
    for (Color32 colour : {kBlue, kRed, kBlue}) {
        sprite->sprite = Plain(colour);
        backend.Run(7, nullptr);
        reader->armed = true;
        backend.Run(1, nullptr);
        // Changed after the read: what the read saw must not move.
        sprite->sprite = Plain(kRed);
        backend.Run(2, nullptr);
    }
    out.seen = reader->seen;
    out.built = RenderModule::Find()->builtFrames();
    out.rasterized = RenderModule::Find()->rasterizedFrames();
    return out;
}

TEST(BuildOnRead, OnlyTheFramesAnEndOfFrameWaitReadsAreBuiltAndTheySeeWhatEveryFrameShows) {
    Played every = Play(false);
    if (every.seen.empty()) GTEST_SKIP() << "no EGL context on this machine";
    Played onRead = Play(true);
    EXPECT_EQ(every.seen, (std::vector<Color32>{kBlue, kRed, kBlue}));
    EXPECT_EQ(onRead.seen, every.seen);
    EXPECT_EQ(every.built, 30);
    EXPECT_EQ(onRead.built, 3);  // the three read frames, and no other
    EXPECT_EQ(onRead.rasterized, 3);
}

}  // namespace
