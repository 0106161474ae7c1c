// Play positions follow the frame loop: rate, pitch, the end of a clip, loops, pauses and activation.
#include <cmath>

#include "AudioFixture.h"

using namespace engine;
using namespace audiotest;

namespace {

class AudioSourceTest : public AudioTest {};

// One row of the position check. expectedTime is frames / 60 * pitch and does not depend on
// clipRate: half_speed runs 60 frames at 0.5 and ends 0.5 s in, which is sample 22050 of a 44100
// Hz clip. A negative pitch does not play backwards but holds the position at 0.
struct AdvanceCase {
    const char* name;
    int clipRate;
    float pitch;
    int frames;
    float expectedTime;  // seconds into the clip
};

class AudioSourceAdvanceTest : public AudioTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AudioSourceAdvanceTest, PositionFollowsFramesRateAndPitch) {
    const AdvanceCase& c = GetParam();
    // Ten seconds is far beyond the longest expected position of 1 s, so no case reaches the end
    // and isPlaying must stay true.
    AudioSource* s = MakeSource(ConstantClip(0.1f, 10.f, c.clipRate));
    s->pitch = c.pitch;
    s->Play();
    Frames(c.frames);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), c.expectedTime, 1e-3f);
    // Two samples of slack cover the rounding when the clip's rate differs from the mixer's.
    EXPECT_NEAR(s->timeSamples(), c.expectedTime * c.clipRate, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceAdvanceTest,
                         ::testing::Values(AdvanceCase{"same_rate", kRate, 1.f, 30, 0.5f},
                                           AdvanceCase{"clip_at_22k", 22050, 1.f, 60, 1.f},
                                           AdvanceCase{"octave_up", kRate, 2.f, 30, 1.f},
                                           AdvanceCase{"half_speed", 44100, 0.5f, 60, 0.5f},
                                           AdvanceCase{"negative_pitch_holds", kRate, -1.f, 30, 0.f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioSourceTest, OneShotStopsAtTheEndOfItsClip) {
    AudioSource* s = MakeSource(ConstantClip(0.1f, 0.5f));  // 30 frames' worth
    s->Play();
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    // 30 frames of 800 samples are exactly the clip's 24000, so the frame that plays the last
    // sample also stops the source and rewinds it to 0.
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.f);
    // A stopped one-shot must not start again by itself.
    Frames(5);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SilenceFollowsTheEndWithinTheSameBuffer) {
    // 1000 frames of sound, then the rest of the 1600 rendered in two game frames is silent.
    AudioSource* s = MakeSource(ConstantClip(0.5f, 1000.f / kRate));
    s->Play();
    Frames(2);
    std::vector<float> out = DrainRing();
    ASSERT_EQ(out.size(), 2u * 1600);
    // The output is interleaved, so 2 * 999 is the left side of the clip's last frame and 2 * 1000
    // the first silent one, 200 frames into the second game frame. The last index is the right
    // side of the final frame.
    EXPECT_FLOAT_EQ(out[2 * 999], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 1000], 0.f);
    EXPECT_FLOAT_EQ(out[2 * 1599 + 1], 0.f);
}

TEST_F(AudioSourceTest, LoopWrapsAndKeepsPlaying) {
    AudioSource* s = MakeSource(ConstantClip(0.1f, 0.25f));
    s->loop = true;
    s->Play();
    Frames(20);  // 1/3 s into a 1/4 s loop
    EXPECT_TRUE(s->isPlaying());
    // 20 frames render 16000 samples; one pass of the loop takes 12000, which leaves 4000, or
    // 0.083 s. The remainder is kept at the wrap, so loops do not drift.
    EXPECT_NEAR(s->time(), 1.f / 3.f - 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseResumes) {
    AudioSource* s = MakeSource(ConstantClip(0.1f, 2.f));
    s->Play();
    Frames(6);
    s->Pause();
    // Half a second of paused frames must add nothing: the position stays at 0.1 s and the six
    // frames after UnPause bring it to 0.2 s.
    Frames(30);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    s->UnPause();
    Frames(6);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource* s = MakeSource(ConstantClip(0.1f, 2.f));
    s->Play();
    Frames(30);
    // Play on a source that is already playing rewinds it within the call, before another frame is
    // mixed.
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.f);
    Frames(6);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, RunsOnRealTimeWhateverTheTimeScale) {
    AudioSource* s = MakeSource(ConstantClip(0.1f, 2.f));
    s->Play();
    // Game time stands still, but the mixer goes by the frame's real length, so 30 frames still
    // move the source 0.5 s.
    Time::SetTimeScale(0.f);
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    // With a null clip Play has no effect, and time() must give 0 although there is no sample rate
    // to divide by.
    AudioSource* s = MakeSource(nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSource) {
    AudioSource* s = MakeSource(ConstantClip(0.1f, 2.f));
    s->Play();
    Frames(3);
    // Deactivation stops the source rather than pausing it: the position is lost, and activating
    // the object again does not bring the sound back.
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().SetActive(true);
    Frames(3);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnActivationOnly) {
    GameObject* holder = GameObject::Create("holder");
    // Deactivated before the source is added, so the clip and playOnAwake are in place by the time
    // activation reads them.
    holder->SetActive(false);
    auto* s = holder->AddComponent<AudioSource>();
    s->clip = ConstantClip(0.1f, 2.f);
    s->playOnAwake = true;
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    holder->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    auto* quiet = MakeSource(ConstantClip(0.1f, 2.f), "quiet");
    Frames(1);
    EXPECT_FALSE(quiet->isPlaying());  // playOnAwake is off by default
}

TEST_F(AudioSourceTest, InstantiatedCopyKeepsSettingsButStartsStopped) {
    AudioSource* s = MakeSource(ConstantClip(0.1f, 2.f));
    s->loop = true;
    s->pitch = 1.5f;
    s->volume = 0.25f;
    s->Play();
    Frames(3);
    AudioSource* copy = engine::Instantiate(*s);
    EXPECT_FALSE(copy->isPlaying());
    // The copy shares the same clip object; the samples are not duplicated.
    EXPECT_EQ(copy->clip, s->clip);
    EXPECT_TRUE(copy->loop);
    EXPECT_FLOAT_EQ(copy->pitch, 1.5f);
    EXPECT_FLOAT_EQ(copy->volume, 0.25f);
}

TEST_F(AudioSourceTest, GameCodeSeesProgressInItsOwnUpdate) {
    // Stores the position once per Update, which turns the order of Update and mixing into values
    // that can be compared.
    struct Watcher : Behaviour {
        INKDUEL_COMPONENT(Watcher)
        Ref<AudioSource> source;
        std::vector<float> seen;
        void Update() override { seen.push_back(source->time()); }
    };
    AudioSource* s = MakeSource(ConstantClip(0.1f, 2.f));
    auto* w = GameObject::Create("watcher")->AddComponent<Watcher>();
    w->source = s;
    s->Play();
    Frames(4);
    // Sound is mixed after Update, so each Update sees the frames before its own.
    ASSERT_EQ(w->seen.size(), 4u);
    // seen[0] is 0 although Play came before the first frame, and seen[3] is 3/60 s, not 4/60 s.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(w->seen[i], i * kFrame, 1e-5f) << "frame " << i + 1;
}

TEST_F(AudioSourceTest, SetTimeIsClampedToTheClip) {
    AudioSource* s = MakeSource(ConstantClip(0.1f, 1.f));
    s->SetTime(0.25f);
    EXPECT_EQ(s->timeSamples(), kRate / 4);
    // A time past the end stops at the clip's length and does not wrap, and a negative sample
    // position becomes 0. The source is not playing here, so the position can be set while
    // stopped.
    s->SetTime(5.f);
    EXPECT_FLOAT_EQ(s->time(), 1.f);
    s->SetTimeSamples(-10);
    EXPECT_EQ(s->timeSamples(), 0);
}

}  // namespace
