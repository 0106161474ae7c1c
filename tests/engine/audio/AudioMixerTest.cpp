// The mixer through the frame loop: how much it renders, sums and clamps, channel layout, the ring
// and the output that drains it.
#include "AudioFixture.h"
#include "engine/audio/AudioRingBuffer.h"

using namespace engine;
using namespace audiotest;

namespace {

class AudioMixerTest : public AudioTest {};

struct SumCase {
    const char* name;
    float a, volumeA;
    float b, volumeB;
    float expected;
};

class AudioMixerSumTest : public AudioTest, public ::testing::WithParamInterface<SumCase> {};

TEST_P(AudioMixerSumTest, SourcesAreSummedScaledAndClamped) {
    const SumCase& c = GetParam();
    AudioSource* a = MakeSource(ConstantClip(c.a, 1.f), "a");
    AudioSource* b = MakeSource(ConstantClip(c.b, 1.f), "b");
    a->volume = c.volumeA;
    b->volume = c.volumeB;
    a->Play();
    b->Play();
    Frames(1);
    std::vector<float> out = DrainRing();
    ASSERT_EQ(out.size(), 2u * 800);
    for (size_t i : {size_t{0}, size_t{1}, out.size() / 2, out.size() - 1})
        EXPECT_NEAR(out[i], c.expected, 1e-6f) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioMixerSumTest,
                         ::testing::Values(SumCase{"sum", 0.3f, 1.f, 0.4f, 1.f, 0.7f},
                                           SumCase{"volumes", 0.8f, 0.5f, 0.4f, 0.25f, 0.5f},
                                           SumCase{"clamped_high", 0.8f, 1.f, 0.6f, 1.f, 1.f},
                                           SumCase{"clamped_low", -0.9f, 1.f, -0.5f, 1.f, -1.f},
                                           SumCase{"cancel", 0.5f, 1.f, -0.5f, 1.f, 0.f},
                                           SumCase{"volume_above_one_counts_as_one", 0.4f, 3.f, 0.f, 1.f,
                                                   0.4f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioMixerTest, RendersTheFrameTimeWorthOfFrames) {
    Frames(3);
    EXPECT_EQ(mixer->renderedFrames(), 3 * 800);
    engine.Frame(0.5f);  // a long frame is rendered in full, not capped like game time
    EXPECT_EQ(mixer->renderedFrames(), 3 * 800 + 24000);
    engine.Frame(1.f / 96000.f);  // half a frame is carried over...
    EXPECT_EQ(mixer->renderedFrames(), 3 * 800 + 24000);
    engine.Frame(1.f / 96000.f);  // ...and makes a whole one with the next
    EXPECT_EQ(mixer->renderedFrames(), 3 * 800 + 24001);
}

TEST_F(AudioMixerTest, AVeryLongFrameMovesSourcesOnAndKeepsItsNewestSound) {
    const int n = 10 * kRate;
    std::vector<float> ramp(n);
    for (int i = 0; i < n; ++i) ramp[i] = static_cast<float>(i) / n;
    AudioSource* ramped = MakeSource(AudioClip::Create("ramp", ramp, 1, kRate), "ramp");
    ramped->Play();
    AudioSource* oneShot = MakeSource(ConstantClip(0.f, 2.f), "oneShot");
    oneShot->Play();
    AudioSource* looped = MakeSource(ConstantClip(0.f, 1.f), "looped");
    looped->loop = true;
    looped->Play();
    engine.Frame(3.f);  // a window dragged or a machine asleep
    EXPECT_EQ(mixer->renderedFrames(), 3 * kRate);
    EXPECT_NEAR(ramped->time(), 3.f, 1e-4f);
    EXPECT_FALSE(oneShot->isPlaying());
    EXPECT_NEAR(looped->time(), 0.f, 1e-4f);
    // The ring holds the last half second: the ramp from 2.5 s on.
    std::vector<float> out = DrainRing();
    ASSERT_EQ(out.size(), 2u * kRate / 2);
    EXPECT_NEAR(out[0], 2.5f * kRate / n, 1e-6f);
    EXPECT_NEAR(out[out.size() - 2], (3.f * kRate - 1) / n, 1e-6f);
}

// The simulator's players are not heard: sounds keep their timing (a one-shot ends on the frame it
// would have), while nothing is mixed into the ring.
TEST_F(AudioMixerTest, AnUnheardMixerKeepsSoundsTimedAndWritesNothing) {
    mixer->SetUnheard(true);
    AudioSource* oneShot = MakeSource(ConstantClip(0.5f, 0.25f), "oneShot");
    oneShot->Play();
    AudioSource* looped = MakeSource(ConstantClip(0.5f, 0.1f), "looped");
    looped->loop = true;
    looped->Play();
    Frames(14);  // 14/60 s: still inside the quarter-second clip
    EXPECT_TRUE(oneShot->isPlaying());
    EXPECT_NEAR(oneShot->time(), 14.f / 60.f, 1e-4f);
    Frames(1);  // 15/60 s: the clip's last sample is played in this frame
    EXPECT_FALSE(oneShot->isPlaying());
    EXPECT_NEAR(looped->time(), 0.25f - 0.2f, 1e-4f);
    EXPECT_EQ(mixer->renderedFrames(), 15 * 800);
    EXPECT_TRUE(DrainRing().empty());
}

TEST_F(AudioMixerTest, MonoFeedsBothSidesAndStereoKeepsThem) {
    std::vector<float> lr;
    for (int i = 0; i < kRate; ++i) lr.insert(lr.end(), {0.2f, -0.3f});
    MakeSource(AudioClip::Create("stereo", lr, 2, kRate), "stereo")->Play();
    MakeSource(ConstantClip(0.1f, 1.f), "mono")->Play();
    Frames(1);
    std::vector<float> out = DrainRing();
    EXPECT_NEAR(out[10], 0.3f, 1e-6f);
    EXPECT_NEAR(out[11], -0.2f, 1e-6f);
}

TEST_F(AudioMixerTest, MutedSourcesAreSilentAndMoveOn) {
    AudioSource* muted = MakeSource(ConstantClip(0.5f, 1.f), "muted");
    muted->mute = true;
    muted->Play();
    Frames(1);
    for (float v : DrainRing()) ASSERT_EQ(v, 0.f);
    EXPECT_TRUE(muted->isPlaying());  // muted still moves on
    EXPECT_NEAR(muted->time(), kFrame, 1e-5f);
}

// A sound cut short, however, fades out over 20 to 30 ms and is then silent; its channel is stopped at
// once all the same.
TEST_F(AudioMixerTest, SourcesCutShortFadeOutThenFallSilent) {
    enum class Cut { Stop, Disable, Destroy, Replace };
    for (Cut cut : {Cut::Stop, Cut::Disable, Cut::Destroy, Cut::Replace}) {
        SCOPED_TRACE(static_cast<int>(cut));
        AudioSource* s = MakeSource(ConstantClip(0.5f, 1.f));
        s->Play();
        Frames(1);
        DrainRing();
        if (cut == Cut::Stop) s->Stop();
        if (cut == Cut::Disable) s->SetEnabled(false);
        if (cut == Cut::Destroy) engine::Destroy(&s->gameObject());
        if (cut == Cut::Replace) {
            s->clip = ConstantClip(0.f, 1.f);
            s->Play();
        }
        if (cut == Cut::Stop || cut == Cut::Disable) {
            EXPECT_FALSE(s->isPlaying());
        }
        Frames(2);
        std::vector<float> out = DrainRing();
        ASSERT_EQ(out.size(), 2u * 1600);
        EXPECT_NEAR(out[0], 0.5f, 0.01f);
        for (size_t f = 1; f < 1600; ++f) ASSERT_LE(out[2 * f], out[2 * (f - 1)]) << f;
        EXPECT_GT(out[2 * (kRate / 50)], 0.f) << "gone before 20 ms";
        EXPECT_EQ(out[2 * (kRate * 3 / 100)], 0.f) << "still there after 30 ms";
        if (cut != Cut::Destroy) engine::Destroy(&s->gameObject());
        Frames(2);
        DrainRing();
    }
}

TEST_F(AudioMixerTest, PitchedPlaybackInterpolatesBetweenSamples) {
    // A ramp 0, 1, 2, ... at half speed reads 0, 0.5, 1, 1.5, ...
    std::vector<float> ramp(kRate);
    for (int i = 0; i < kRate; ++i) ramp[i] = static_cast<float>(i) / kRate;
    AudioSource* s = MakeSource(AudioClip::Create("ramp", ramp, 1, kRate));
    s->pitch = 0.5f;
    s->Play();
    Frames(1);
    std::vector<float> out = DrainRing();
    EXPECT_NEAR(out[2 * 3], 1.5f / kRate, 1e-7f);
    EXPECT_NEAR(out[2 * 799], 399.5f / kRate, 1e-7f);
}

TEST_F(AudioMixerTest, MasterVolumeScalesBeforeClamping) {
    MakeSource(ConstantClip(0.8f, 1.f))->Play();
    mixer->SetMasterVolume(0.5f);
    Frames(1);
    EXPECT_NEAR(DrainRing()[0], 0.4f, 1e-6f);
}

TEST_F(AudioMixerTest, AnOutputDrainsTheRingEveryFrame) {
    struct Capture : IAudioOutput {
        std::vector<int16_t>* into;
        explicit Capture(std::vector<int16_t>* v) : into(v) {}
        void Drain(AudioRingBuffer& ring) override {
            size_t at = into->size();
            into->resize(at + 2 * ring.bufferedFrames());
            ring.ReadInt16(into->data() + at, ring.bufferedFrames());
        }
    };
    std::vector<int16_t> heard;
    mixer->SetOutput(std::make_unique<Capture>(&heard));
    MakeSource(ConstantClip(0.5f, 1.f))->Play();
    Frames(2);
    EXPECT_EQ(heard.size(), 2u * 1600);
    EXPECT_EQ(heard.front(), 16384);
    EXPECT_EQ(mixer->ring().bufferedFrames(), 0u);
}

TEST(AudioRingBufferTest, OverflowDropsTheOldestFrames) {
    AudioRingBuffer ring(4);
    const float first[] = {1, 1, 2, 2, 3, 3};
    const float second[] = {4, 4, 5, 5, 6, 6};
    ring.Write(first, 3);
    ring.Write(second, 3);
    EXPECT_EQ(ring.bufferedFrames(), 4u);
    EXPECT_EQ(ring.droppedFrames(), 2u);
    float out[8] = {};
    ASSERT_EQ(ring.Read(out, 8), 4u);
    EXPECT_EQ(out[0], 3.f);
    EXPECT_EQ(out[6], 6.f);
    EXPECT_EQ(ring.Read(out, 8), 0u);
}

TEST(AudioRingBufferTest, AWriteLargerThanTheRingKeepsItsNewestPart) {
    AudioRingBuffer ring(2);
    const float frames[] = {1, 1, 2, 2, 3, 3};
    ring.Write(frames, 3);
    float out[4] = {};
    ASSERT_EQ(ring.Read(out, 2), 2u);
    EXPECT_EQ(out[0], 2.f);
    EXPECT_EQ(out[2], 3.f);
}

// Keeping the newest frames works across the ring's wrap and leaves fewer frames alone.
TEST(AudioRingBufferTest, KeepNewestDropsTheOldestAcrossTheWrap) {
    struct Case {
        size_t keep, left;
        float firstLeft;
    };
    for (Case c : {Case{2, 2, 4}, Case{0, 0, 0}, Case{3, 3, 3}, Case{9, 3, 3}}) {
        AudioRingBuffer ring(4);
        const float frames[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
        ring.Write(frames, 3);
        float skip[2];
        ring.Read(skip, 1);         // the oldest frame now sits past the start of the storage
        ring.Write(frames + 6, 2);  // 2, 3, 4, 5: the newest frame wraps to the front
        ring.Read(skip, 1);         // 3, 4, 5
        ring.KeepNewest(c.keep);
        ASSERT_EQ(ring.bufferedFrames(), c.left) << "keep " << c.keep;
        float out[8] = {};
        ASSERT_EQ(ring.Read(out, 4), c.left);
        if (c.left) {
            EXPECT_EQ(out[0], c.firstLeft) << "keep " << c.keep;
            EXPECT_EQ(out[2 * (c.left - 1)], 5.f) << "keep " << c.keep;
        }
    }
}

TEST(AudioRingBufferTest, Int16ConversionClampsAndRounds) {
    struct Case {
        float in;
        int16_t out;
    };
    for (Case c : {Case{0.f, 0}, Case{1.f, 32767}, Case{-1.f, -32767}, Case{2.f, 32767}, Case{-7.f, -32767},
                   Case{0.5f, 16384}, Case{std::nanf(""), 0}})
        EXPECT_EQ(ToInt16Sample(c.in), c.out) << c.in;
}

}  // namespace

namespace audiotest {
namespace {

// A clip whose samples are made only when first needed, and one made at once from the same maker:
// the lazy one, played before its samples exist, is heard from its first sample just the same.
TEST_F(AudioMixerTest, ALazyClipPlayedBeforeItsSamplesExistPlaysFromItsStart) {
    int made = 0;
    auto maker = [&made] {
        ++made;
        std::vector<float> ramp(4000);
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 4000.f;
        return engine::AudioClip::Create("ramp", std::move(ramp), 1, kRate);
    };
    auto lazy = engine::AudioClip::CreateLazy(maker);
    EXPECT_FALSE(lazy->ready());
    EXPECT_EQ(made, 0);
    engine::AudioSource* source = MakeSource(lazy, "lazy");
    Frames(2);  // nothing asked for it yet
    EXPECT_EQ(made, 0);
    DrainRing();
    source->Play();
    Frames(2);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(lazy->ready());
    EXPECT_EQ(lazy->name(), "ramp");
    std::vector<float> heard = DrainRing();

    auto eager = maker();
    source->Stop();
    source->clip = eager;
    Frames(2);  // the stopped sound's fade is over
    DrainRing();
    source->Play();
    Frames(2);
    EXPECT_EQ(DrainRing(), heard);
    ASSERT_GE(heard.size(), 20u);
    EXPECT_FLOAT_EQ(heard[0], 0.f);  // the first sample of the ramp, left and right
    EXPECT_GT(heard[18], 0.f);
    EXPECT_EQ(made, 2);
}

// A lazy clip that says its length up front: played unheard, on a channel and on the mixer's voices, it
// ends on the frame the made clip ends and is never made; heard later, it is made as the eager clip is.
TEST_F(AudioMixerTest, ALazyClipOfKnownLengthIsTimedUnheardWithoutBeingMade) {
    const int frames = 12345;  // not a whole number of mixer frames a game frame
    int made = 0;
    auto maker = [&made, frames] {
        ++made;
        std::vector<float> ramp(frames);
        for (int i = 0; i < frames; ++i) ramp[i] = static_cast<float>(i) / frames;
        return engine::AudioClip::Create("ramp", std::move(ramp), 1, kRate);
    };
    auto lazy = engine::AudioClip::CreateLazy(
        {.name = "ramp", .channels = 1, .frequency = kRate, .frames = frames}, maker);
    auto eager = maker();
    made = 0;
    EXPECT_EQ(lazy->length(), eager->length());
    mixer->SetUnheard(true);
    AudioSource* timed = MakeSource(lazy, "lazy");
    AudioSource* reference = MakeSource(eager, "eager");
    timed->Play();
    reference->Play();
    const VoiceId voice = mixer->voices().Play({.clip = lazy});
    int frame = 0;
    for (; frame < 30 && (reference->isPlaying() || timed->isPlaying()); ++frame) {
        Frames(1);
        ASSERT_EQ(timed->isPlaying(), reference->isPlaying()) << "frame " << frame;
        ASSERT_EQ(timed->timeSamples(), reference->timeSamples()) << "frame " << frame;
        EXPECT_EQ(mixer->voices().IsSounding(voice), timed->isPlaying()) << "frame " << frame;
    }
    EXPECT_EQ(frame, frames / 800 + 1);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(lazy->ready());

    mixer->SetUnheard(false);
    timed->Play();
    Frames(1);
    EXPECT_EQ(made, 1) << "made for the first frame anyone hears";
    EXPECT_EQ(lazy->data(), eager->data());
    EXPECT_TRUE(timed->isPlaying());
}

}  // namespace
}  // namespace audiotest
