// The SDL device on SDL's dummy driver: it opens at the mixer's rate and takes every frame mixed.
#ifdef INKDUEL_HAS_SDL
#include <cstdlib>

#include "AudioFixture.h"
#include "engine/backends/sdl/SdlAudioDevice.h"

using namespace engine;
using namespace audiotest;

namespace {

class SdlAudioDeviceTest : public AudioTest {
protected:
    SdlAudioDeviceTest() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioDeviceTest, OpensAndDrainsTheRingEveryFrame) {
    ASSERT_TRUE(SdlAudioDevice::Open(engine));
    EXPECT_NE(mixer->output(), nullptr);
    MakeSource(ConstantClip(0.5f, 1.f))->Play();
    Frames(3);
    EXPECT_EQ(mixer->ring().bufferedFrames(), 0u);
    EXPECT_EQ(mixer->renderedFrames(), 3 * 800);
}

TEST(SdlAudioDeviceNoMixerTest, WithoutAMixerItDoesNotOpen) {
    Engine bare;
    EXPECT_FALSE(SdlAudioDevice::Open(bare));
}

}  // namespace
#endif
