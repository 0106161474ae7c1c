// The mixer's own stages through the frame loop: the master bus keeps every sample under its ceiling
// and takes a steady offset away; the voices play feedback where they are panned, a held voice
// sounds only while fed, and a cut-short channel's tail hands its place back to the channel that
// carries the same clip on.
#include "AudioFixture.h"
#include "engine/audio/MasterBus.h"
#include "engine/audio/VoicePool.h"

using namespace engine;
using namespace audiotest;

namespace {

// An engine whose mixer runs its master bus.
struct BusRig {
    Engine engine;
    AudioMixer* mixer = nullptr;
    BusRig() {
        auto m = std::make_unique<AudioMixer>(engine, AudioMixerDesc{.sampleRate = kRate});
        mixer = m.get();
        engine.SetAudioModule(std::move(m));
    }
    std::vector<float> Heard(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
        std::vector<float> out(2 * mixer->ring().bufferedFrames());
        mixer->ring().Read(out.data(), out.size() / 2);
        return out;
    }
};

std::shared_ptr<AudioClip> Sine(float amplitude, float hz, float seconds, float offset = 0) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = offset + amplitude * std::sin(2.f * 3.14159265f * hz * static_cast<float>(i) / kRate);
    return AudioClip::Create("sine", std::move(s), 1, kRate);
}

TEST(MasterBusTest, LoudSumsAreLimitedBelowTheCeilingAndQuietOnesPassAsTheyAre) {
    struct Case {
        float amplitude;
        int sources;
        bool limited;
    };
    for (Case c : {Case{0.3f, 1, false}, Case{0.6f, 3, true}, Case{0.9f, 3, true}}) {
        SCOPED_TRACE(c.amplitude * c.sources);
        BusRig fresh;
        for (int i = 0; i < c.sources; ++i) {
            auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
            s->clip = Sine(c.amplitude, 220.f, 2.f);
            s->Play();
        }
        std::vector<float> out = fresh.Heard(60);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, MasterBus::kCeiling + 1e-6f);
        if (c.limited)
            EXPECT_GT(peak, 0.8f * MasterBus::kCeiling);
        else
            EXPECT_NEAR(peak, c.amplitude * c.sources, 0.01f);
    }
}

TEST(MasterBusTest, ASteadyOffsetIsTakenAway) {
    BusRig rig;
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->clip = Sine(0.3f, 440.f, 3.f, -0.1f);
    s->Play();
    rig.Heard(60);  // the filter settles within a second
    std::vector<float> out = rig.Heard(60);
    double sum = 0;
    for (size_t f = 0; f < out.size() / 2; ++f) sum += out[2 * f];
    EXPECT_LT(std::abs(sum / (out.size() / 2)), 0.002);
}

class VoicePoolTest : public AudioTest {};

TEST_F(VoicePoolTest, FeedbackIsPannedAndLeavesTheScenesAlone) {
    size_t objects = engine.activeScene()->objects().size();
    mixer->voices().Play({.clip = ConstantClip(0.4f, 0.5f), .gain = 0.5f, .pan = 0.3f});
    Frames(1);
    std::vector<float> out = DrainRing();
    EXPECT_NEAR(out[0], 0.2f * 0.7f, 1e-6f);  // leaning right: the left side is quieter
    EXPECT_NEAR(out[1], 0.2f, 1e-6f);
    EXPECT_EQ(engine.activeScene()->objects().size(), objects);
    Frames(30);
    EXPECT_EQ(mixer->voices().soundingCount(), 0);
    DrainRing();
    Frames(1);
    for (float v : DrainRing()) ASSERT_EQ(v, 0.f);
}

TEST_F(VoicePoolTest, AHeldVoiceSoundsWhileFedAndFadesOnceNot) {
    VoiceId ink =
        mixer->voices().Play({.clip = ConstantClip(0.5f, 0.25f), .gain = 0, .loop = true, .held = true});
    for (int i = 0; i < 3; ++i) {
        mixer->voices().Feed(ink, 1.f, 0.f);
        Frames(1);
    }
    std::vector<float> fed = DrainRing();
    EXPECT_LT(fed[0], 0.001f);  // fades in
    EXPECT_NEAR(fed.back(), 0.5f, 1e-6f);
    Frames(3);
    std::vector<float> left = DrainRing();
    EXPECT_GT(left[2 * 400], 0.f);  // still fading
    EXPECT_EQ(left.back(), 0.f);
    EXPECT_FALSE(mixer->voices().IsSounding(ink));
}

TEST_F(VoicePoolTest, AStoppedLoopsTailIsTakenOverWhereItWas) {
    auto clip = ConstantClip(0.25f, 1.f);
    AudioSource* old = MakeSource(clip, "old");
    old->loop = true;
    old->Play();
    Frames(6);
    double at = old->timeSamples();
    old->Stop();
    std::optional<double> taken = mixer->voices().TakeOverTail(*clip);
    ASSERT_TRUE(taken);
    EXPECT_NEAR(*taken, at, 1.0);
    EXPECT_FALSE(mixer->voices().TakeOverTail(*clip)) << "taken once";
    AudioSource* next = MakeSource(clip, "next");
    next->loop = true;
    next->ContinueFrom(*taken);
    DrainRing();
    Frames(1);
    std::vector<float> out = DrainRing();
    EXPECT_NEAR(out[0], 0.25f, 1e-6f);  // at full level at once: nothing faded
    EXPECT_NEAR(out.back(), 0.25f, 1e-6f);
}

}  // namespace
