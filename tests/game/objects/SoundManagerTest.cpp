// The sound manager through the frame loop: its channels, the choice of an effect channel, music and
// the volumes kept in the settings store across restarts.
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/platform/Platform.h"
#include "game/objects/SoundManager.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using namespace audiotest;
namespace fs = std::filesystem;

namespace {

// Runs a step in its Update on a given frame, as game code would.
class FrameScript : public Behaviour {
public:
    INKDUEL_COMPONENT(FrameScript)
    std::vector<std::pair<int64_t, std::function<void()>>> steps;
    // A step runs when its frame number equals the current one, and steps for the same frame run
    // in the order they were added. A step set for a frame that has already passed never runs.
    // Steps must not add further steps, because that could move the vector while it is being
    // walked.
    void Update() override {
        for (auto& [frame, step] : steps)
            if (frame == Time::frameCount()) step();
    }
};

class SoundManagerTest : public AudioTest {
protected:
    SoundManager* sound = nullptr;
    FrameScript* script = nullptr;

    // ConstantClip takes a level and a length in seconds. Every sample of such a clip has the same
    // value, so the level heard tells directly which volume was applied.
    SoundManagerTest() {
        sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        sound->sfxs = {ConstantClip(0.1f, 1.f), ConstantClip(0.2f, 2.f)};
        sound->bgms = {ConstantClip(0.05f, 4.f)};
        sound->summonWeaponSfxs = {ConstantClip(0.3f, 1.f), ConstantClip(0.4f, 0.5f)};
        script = GameObject::Create("script")->AddComponent<FrameScript>();
    }
    // Frames count from 1, so At(2) followed by Frames(2) runs the step in the last of those
    // frames. Steps often capture locals by reference; these must live until the frames have run.
    void At(int64_t frame, std::function<void()> step) { script->steps.emplace_back(frame, std::move(step)); }
    AudioSource* Channel(int i) { return sound->sfxSource[i].Get(); }
};

// The channels do not exist until the manager's first frame, so tests that look at them either run
// a frame or play an effect first.
TEST_F(SoundManagerTest, FirstFrameCreatesTheChannelsAsChildren) {
    EXPECT_FALSE(sound->bgmSource);
    Frames(1);
    ASSERT_TRUE(sound->bgmSource);
    EXPECT_EQ(sound->bgmSource->gameObject().name, "bgmSource");
    EXPECT_TRUE(sound->bgmSource->loop);
    EXPECT_FALSE(sound->bgmSource->isPlaying());
    const char* names[] = {"sfxAudioSource1", "sfxAudioSource2", "sfxAudioSource3"};
    for (int i = 0; i < SoundManager::SFX_SOURCE_COUNT; ++i) {
        ASSERT_TRUE(sound->sfxSource[i]) << i;
        EXPECT_EQ(Channel(i)->gameObject().name, names[i]);
        EXPECT_EQ(Channel(i)->transform().parent(), &sound->gameObject());
        EXPECT_FALSE(Channel(i)->loop);
        EXPECT_FALSE(Channel(i)->playOnAwake);
        EXPECT_FALSE(Channel(i)->isPlaying());
    }
}

TEST_F(SoundManagerTest, DefaultVolumesWithNoStoredSettings) {
    Frames(1);
    EXPECT_FLOAT_EQ(sound->bgmSource->volume, 0.7f);
    for (int i = 0; i < SoundManager::SFX_SOURCE_COUNT; ++i) EXPECT_FLOAT_EQ(Channel(i)->volume, 1.f);
    At(2, [&] { sound->PlayBGM(E_BGM::BGM_ONE); });
    // What the first frame produced is thrown away. The music then starts in frame 2, and the last
    // sample of frame 3 is taken, when the level has settled at 0.05 * 0.7 = 0.035.
    DrainRing();
    Frames(2);
    EXPECT_NEAR(DrainRing().back(), 0.05f * 0.7f, 1e-6f);  // the music is heard at 0.7, once faded in
}

// Both effects are asked for within one frame, before any sound has been mixed. The second must
// therefore see channel 0 as taken from the moment its sound was started.
TEST_F(SoundManagerTest, EffectTakesTheFirstFreeChannelWithItsClipLoopAndPitch) {
    At(2, [&] {
        sound->PlaySFX(E_SFX::BATTLE_INTRO);
        sound->PlaySFX(E_SFX::GAME_CLEAR, true, 1.5f);
    });
    Frames(2);
    EXPECT_EQ(Channel(0)->clip, sound->sfxs[0]);
    EXPECT_FALSE(Channel(0)->loop);
    EXPECT_FLOAT_EQ(Channel(0)->pitch, 1.f);
    EXPECT_EQ(Channel(1)->clip, sound->sfxs[1]);
    EXPECT_TRUE(Channel(1)->loop);
    EXPECT_FLOAT_EQ(Channel(1)->pitch, 1.5f);
    // One frame has been mixed since the start, and pitch 1.5 moves through the clip 1.5 times as
    // fast: 1.5 / 60 = 0.025 s.
    EXPECT_NEAR(Channel(1)->time(), 1.5f * kFrame, 1e-5f);
    EXPECT_FALSE(Channel(2)->isPlaying());
}

// Within one frame no channel has advanced, so all three are equally far along and the tie goes to
// the lowest index. The last effect therefore replaces weapon sound 0, and the other two channels
// keep theirs.
TEST_F(SoundManagerTest, FourthEffectInOneFrameInterruptsChannelZero) {
    At(2, [&] {
        sound->PlayWeaponSfx(0);
        sound->PlayWeaponSfx(1);
        sound->PlaySFX(E_SFX::GAME_CLEAR);
        sound->PlaySFX(E_SFX::BATTLE_INTRO);
    });
    Frames(2);
    EXPECT_EQ(Channel(0)->clip, sound->sfxs[0]);
    EXPECT_EQ(Channel(1)->clip, sound->summonWeaponSfxs[1]);
    EXPECT_EQ(Channel(2)->clip, sound->sfxs[1]);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Channel(i)->isPlaying()) << i;
}

TEST_F(SoundManagerTest, BusyChannelsGiveWayToTheOneFurthestAlong) {
    // One second in: 1/5 of a 5 s sound, 4/5 of two 1.25 s sounds.
    auto longClip = ConstantClip(0.1f, 5.f);
    auto shortClip = ConstantClip(0.1f, 1.25f);
    sound->summonWeaponSfxs = {longClip, shortClip, shortClip};
    // The sounds start in frame 2 and the choice is made in frame 62, sixty frames or one second
    // later. All three have then played for equally long, so only the share of the clip, 1 / 5
    // against 1 / 1.25, can tell them apart.
    At(2, [&] {
        for (int i = 0; i < 3; ++i) sound->PlayWeaponSfx(i);
    });
    AudioSource* chosen = nullptr;
    float progress[3] = {};
    At(62, [&] {
        for (int i = 0; i < 3; ++i) progress[i] = Channel(i)->time() / Channel(i)->clip->length();
        chosen = sound->GetEmptySource();
    });
    Frames(62);
    ASSERT_NEAR(progress[0], 0.2f, 1e-4f);
    ASSERT_NEAR(progress[1], 0.8f, 1e-4f);
    // Channels 1 and 2 must tie exactly for the next check to mean anything: it shows that the
    // lower index wins.
    ASSERT_EQ(progress[1], progress[2]);
    EXPECT_EQ(chosen, Channel(1));
}

// The 0.1 s effect lasts six frames, so begun in frame 2 it is over well before frame 12, while
// the 2 s effects still hold the other channels.
TEST_F(SoundManagerTest, AFinishedChannelIsFreeAgain) {
    sound->sfxs = {ConstantClip(0.1f, 0.1f), ConstantClip(0.1f, 2.f)};
    At(2, [&] {
        sound->PlaySFX(E_SFX::BATTLE_INTRO);
        sound->PlaySFX(E_SFX::GAME_CLEAR);
        sound->PlaySFX(E_SFX::GAME_CLEAR);
    });
    AudioSource* chosen = nullptr;
    At(12, [&] { chosen = sound->GetEmptySource(); });
    Frames(12);
    EXPECT_FALSE(Channel(0)->isPlaying());
    EXPECT_EQ(chosen, Channel(0));
}

TEST_F(SoundManagerTest, MusicStartsFromTheBeginningStopsAndTakesPitch) {
    At(2, [&] { sound->PlayBGM(E_BGM::BGM_ONE); });
    // The tune has been playing since frame 2 when it is asked for again. Had the second call been
    // ignored, the position after frame 20 would be 19 frames; a restart leaves just one.
    At(20, [&] { sound->PlayBGM(E_BGM::BGM_ONE); });
    Frames(20);
    ASSERT_TRUE(sound->bgmSource->isPlaying());
    EXPECT_EQ(sound->bgmSource->clip, sound->bgms[0]);
    EXPECT_NEAR(sound->bgmSource->time(), kFrame, 1e-5f);
    sound->SetPitch(2.f);
    Frames(1);
    // One frame had been played at normal speed, and the next at double pitch counts for two,
    // which makes three.
    EXPECT_NEAR(sound->bgmSource->time(), 3 * kFrame, 1e-5f);
    sound->StopBGM();
    EXPECT_FALSE(sound->bgmSource->isPlaying());
}

// Covers both ways a slot can be empty: a null entry in the list, and a list too short to have the
// entry. No frame runs between the checks, so the position has to be exactly what it was.
TEST_F(SoundManagerTest, PlayBgmWithAnEmptySlotLeavesTheMusicAsItWas) {
    At(2, [&] { sound->PlayBGM(E_BGM::BGM_ONE); });
    Frames(30);
    float before = sound->bgmSource->time();
    for (auto& bgms :
         {std::vector<std::shared_ptr<AudioClip>>{nullptr}, std::vector<std::shared_ptr<AudioClip>>{}}) {
        sound->bgms = bgms;
        sound->PlayBGM(E_BGM::BGM_ONE);
        EXPECT_TRUE(sound->bgmSource->isPlaying());
        EXPECT_FLOAT_EQ(sound->bgmSource->time(), before);
        // The channel holds its own shared pointer to the clip, so replacing the manager's list
        // does not take the playing tune away.
        EXPECT_NE(sound->bgmSource->clip, nullptr);
    }
}

// Index 12 lies outside the emptied list, so the call must check the size before it reads a slot.
TEST_F(SoundManagerTest, MissingEffectClipPlaysNothingAndDoesNotCrash) {
    sound->summonWeaponSfxs.clear();
    At(2, [&] { sound->PlayWeaponSfx(12); });
    Frames(2);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Channel(i)->isPlaying());
}

// Playing an effect before the manager's first frame has to create the channels on the spot.
TEST_F(SoundManagerTest, AnEffectBeforeTheFirstFrameStillPlays) {
    sound->PlaySFX(E_SFX::BATTLE_INTRO);
    ASSERT_TRUE(sound->sfxSource[0]);
    EXPECT_TRUE(Channel(0)->isPlaying());
    Frames(1);
    EXPECT_TRUE(sound->bgmSource);  // set-up at the first frame does not run twice
    // One music channel and three effect channels make four children; a second set-up would have
    // doubled them.
    EXPECT_EQ(sound->gameObject().transform().children().size(), 4u);
}

// A change has to reach two places: the channels that already exist, idle ones included, and the
// settings store that the next start reads.
TEST_F(SoundManagerTest, VolumeChangesReachTheChannels) {
    Frames(1);
    sound->ChangeBGMVolume(0.2f);
    sound->ChangeSFXVolume(0.4f);
    EXPECT_FLOAT_EQ(sound->bgmSource->volume, 0.2f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Channel(i)->volume, 0.4f);
    EXPECT_FLOAT_EQ(Settings().GetFloat("volumeBGM"), 0.2f);
    EXPECT_FLOAT_EQ(Settings().GetFloat("volumeSFX"), 0.4f);
}

// A restart is a new engine over the same data folder.
class SoundSettingsTest : public ::testing::Test {
protected:
    fs::path dir;
    // The process id in the name keeps test runs side by side out of each other's folder. Anything
    // left under the same name is removed first, since old settings would change the default
    // volumes the test expects.
    SoundSettingsTest() {
        dir = fs::temp_directory_path() / ("inkduel-audio-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SoundSettingsTest() override { fs::remove_all(dir); }

    // The engine owns the mixer and the manager; the two raw pointers are valid only as long as
    // this object lives.
    struct Process {
        Engine engine;
        AudioMixer* mixer = nullptr;
        SoundManager* sound = nullptr;
        explicit Process(const fs::path& dataDir) {
            PlatformDesc desc;
            desc.dataDir = dataDir;
            engine.SetPlatform(std::make_unique<Platform>(desc));
            auto m =
                std::make_unique<AudioMixer>(engine, AudioMixerDesc{.sampleRate = kRate, .masterBus = false});
            // The raw pointer is taken before the move, because m is null afterwards.
            mixer = m.get();
            engine.SetAudioModule(std::move(m));
            sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
            sound->sfxs = {ConstantClip(1.f, 1.f)};
            // The first frame lets the manager create its channels and apply the stored volumes.
            engine.Frame(kFrame);
        }
        // The clip is a constant 1, so the sample read back is the effect volume itself. The order
        // matters: channels are stopped, their fade-out gets two frames, and the ring is cleared,
        // so that only the new effect is left to read.
        float HeardLevel() {
            for (auto& channel : sound->sfxSource) channel->Stop();
            engine.Frame(kFrame);  // what was cut short fades away
            engine.Frame(kFrame);
            mixer->ring().Clear();
            sound->PlaySFX(E_SFX::BATTLE_INTRO);
            engine.Frame(kFrame);
            float lr[2] = {};
            mixer->ring().Read(lr, 1);
            return lr[0];
        }
    };
};

TEST_F(SoundSettingsTest, EffectVolumeSurvivesARestart) {
    {
        // The inner scope destroys the first engine before the second one opens the same folder,
        // as a real restart would.
        Process first(dir);
        EXPECT_NEAR(first.HeardLevel(), 1.f, 1e-6f);
        first.sound->ChangeSFXVolume(0.3f);
        EXPECT_NEAR(first.HeardLevel(), 0.3f, 1e-6f);
    }
    Process second(dir);
    EXPECT_NEAR(second.HeardLevel(), 0.3f, 1e-6f);
    EXPECT_FLOAT_EQ(second.sound->bgmSource->volume, 0.7f);  // only the effects were changed
}

}  // namespace
