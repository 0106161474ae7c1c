// What a played stage sounds like, captured from the real mixer through the frame loop: every touch,
// link, hit, purchase and coin is heard right away, the mix never clips or drifts off centre, the
// effect channels are chosen as before, the feedback leaves the game's state alone, and the music goes
// on across a scene load without a cut. Whose sound is whose comes from playing the same seeded stage
// again with some feedback sounds left out: what differs is theirs.
// INKDUEL_SOUND_CAPTURE=file.wav keeps the captures for listening (the one with music as file.wav.music.wav).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "apps/inkduel/StateDump.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MasterBus.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/drawing/DrawLine.h"
#include "game/objects/SoundManager.h"
#include "game/objects/WeaponParts.h"
#include "tests/game/screens/ScreenFixture.h"

using namespace screentest;

namespace {

constexpr int kRate = 48000;
constexpr int kWindow = kRate / 20;  // 50 ms

// Keeps everything the mixer hands its output.
struct Capture : engine::IAudioOutput {
    std::vector<float>* into;
    explicit Capture(std::vector<float>* v) : into(v) {}
    void Drain(engine::AudioRingBuffer& ring) override {
        size_t at = into->size();
        into->resize(at + 2 * ring.bufferedFrames());
        ring.Read(into->data() + at, ring.bufferedFrames());
    }
};

void WriteWav(const std::string& path, const std::vector<float>& stereo) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(kRate),
        u32(kRate * 4), u16(4), u16(16), out.write("data", 4), u32(bytes);
    for (float v : stereo) u16(static_cast<uint16_t>(engine::ToInt16Sample(v)));
}

struct Event {
    FeedbackSound kind;
    int64_t frame;  // the capture's first frame of the frame it happened in
};

struct Played {
    std::vector<float> heard;  // interleaved L R
    std::vector<Event> events;
    std::string dump;  // the game's state at the end
    std::vector<std::string> analytics;
};

class StageSoundTest : public ScreenFixture {
protected:
    Played run;

    engine::AudioMixer& Mixer() { return *engine::AudioMixer::Of(*engine); }
    SoundManager& Sound() { return *SoundManager::Existing(); }
    int64_t Now() { return Mixer().renderedFrames() - listenedFrom_; }
    void Note(FeedbackSound kind, int64_t at) { run.events.push_back({kind, at}); }

    // A fresh launch on a fresh profile and seed, music at `musicVolume`, the capture listening; the
    // feedback sounds in `silenced` play nothing.
    void Launch(float musicVolume, const std::vector<FeedbackSound>& silenced = {}) {
        engine.reset();
        inkduel_test::ResetLaunchStatics();
        analytics->events.clear();
        engine = std::make_unique<engine::Engine>();
        inkduel_test::LaunchPlatform(*engine);
        engine::Settings().SetFloat(SoundManager::kVolumeBgmKey, musicVolume);
        engine::Random::InitState(11);
        run = Played{};
        Boot();
        ASSERT_EQ(Mixer().sampleRate(), kRate);
        silenced_ = silenced;
        Silence();
        Mixer().ring().Clear();
        Mixer().SetOutput(std::make_unique<Capture>(&run.heard));
        listenedFrom_ = Mixer().renderedFrames();
    }
    void Finish() {
        nlohmann::ordered_json dump = BuildStateDump();
        dump["profile"].erase("lastLoginTime");  // the wall clock's
        run.dump = dump.dump();
        for (const auto& e : analytics->events) run.analytics.push_back(e.name);
    }

    // The effect channels hold only the lists' own clips, never a feedback sound.
    void ExpectChannelsKeepTheirOwnSounds() {
        for (auto& channel : Sound().sfxSource) {
            ASSERT_TRUE(channel);
            for (auto& clip : Sound().feedbackSfxs) {
                if (!clip) continue;
                ASSERT_NE(channel->clip, clip) << clip->name();
            }
        }
    }

    // A stroke from the weapon's grip through each prop, a point a frame, noting the ink and links.
    void DrawThroughTheProps() {
        DrawLine& draw = *Game().drawLine();
        engine::Vec3 grip = draw.GetWeaponBase()->transform().position();
        std::vector<WeaponProp*> props = draw.GetWeaponBase()->GetComponentsInChildren<WeaponProp>(true);
        std::vector<engine::Vec2> path{{grip.x, grip.y + 0.3f}, {grip.x, grip.y + 0.6f}};
        for (WeaponProp* prop : props) {
            engine::Vec3 q = prop->transform().position();
            for (int step = 1; step <= 4; ++step)
                path.push_back({grip.x + (q.x - grip.x) * step / 4.f, grip.y + (q.y - grip.y) * step / 4.f});
        }
        std::vector<bool> linked(props.size(), false);
        bool baseLinked = false;
        // The sounds are due from the start of the frame that read the point.
        int64_t start = Now();
        Stroke(InsideDrawArea(path), [&](size_t i) {
            if (i == 1) Note(FeedbackSound::INK_FLOW, start);
            if (!baseLinked && draw.IsWeaponColliderCheck())
                Note(FeedbackSound::LINK_BASE, start), baseLinked = true;
            for (size_t p = 0; p < props.size(); ++p)
                if (!linked[p] && props[p]->IsLink) Note(FeedbackSound::LINK_PROP, start), linked[p] = true;
            start = Now();
        });
    }

    // The fight of stage 1 until the enemy falls, walking in for a second and a half of every four.
    // Once a hit has landed the enemy is left open to a counter, so one comes.
    void Fight() {
        Enemy& enemy = *Game().GetEnemy();
        Player& player = *Game().GetPlayer();
        int enemyHp = enemy.data.hp, playerHp = player.data.hp;
        int counters = player.counterAttackCount;
        for (int f = 0; f < 60 * 40 && Game().GetGameState() == E_GAME_STATE::BATTLE; ++f) {
            int64_t at = Now();
            int phase = f % 240;
            engine::InputEvent e{};
            e.position = {200.f + static_cast<float>(std::min(phase, 10)) * 20.f, 400};
            e.type = phase == 0 ? engine::InputEvent::Type::PointerDown
                                : (phase == 90 ? engine::InputEvent::Type::PointerUp
                                               : engine::InputEvent::Type::PointerMove);
            if (phase <= 90) engine->input().Queue(e);
            if (enemyHp < enemy.data.maxHp && player.counterAttackCount == 0) enemy.IsCounter = true;
            Frame();
            ExpectChannelsKeepTheirOwnSounds();
            if (player.counterAttackCount > counters)
                Note(FeedbackSound::COUNTER, at);
            else if (enemy.data.hp < enemyHp)
                Note(FeedbackSound::HIT_HAMMER, at);
            if (player.data.hp < playerHp) Note(FeedbackSound::HIT_TAKEN, at);
            if (enemy.data.hp == 0 && enemyHp > 0) Note(FeedbackSound::KNOCK_OUT, at);
            enemyHp = enemy.data.hp, playerHp = player.data.hp, counters = player.counterAttackCount;
        }
        ASSERT_EQ(enemy.data.hp, 0) << "the stage was not won";
    }

    // The scripted stage: purchases on the home screen, a stroke through the props, the fight and its
    // coins, the skin shop's roll, and a lost fight's fail screen.
    void PlayStage() {
        Profile().mutableUserData().coin = 0;
        Note(FeedbackSound::BUTTON, Now());
        Note(FeedbackSound::PURCHASE_REFUSED, Now());
        Tap("OnTouchUpgradeBuyOffCoin");
        Frame(20);
        Profile().mutableUserData().coin = 100000;
        Note(FeedbackSound::PURCHASE, Now());
        Tap("OnTouchUpgradeBuyOffCoin");
        Frame(40);

        DrawThroughTheProps();
        Frame(30);
        Tap("OnTouchFight");
        // The fanfare takes the first free effect channel, as it always has.
        EXPECT_TRUE(Sound().sfxSource[0]->isPlaying());
        EXPECT_EQ(Sound().sfxSource[0]->clip, Sound().sfxs[static_cast<int>(E_SFX::BATTLE_INTRO)]);
        Frame(80);
        Fight();
        for (int f = 0; f < 60 * 4; ++f) {
            int64_t at = Now();
            int coins = CountChildren(InGame().gameObject(), "Coin");
            Frame();
            if (CountChildren(InGame().gameObject(), "Coin") < coins) Note(FeedbackSound::COIN_ARRIVE, at);
            ExpectChannelsKeepTheirOwnSounds();
        }
        bool clearPlayed = false;
        for (auto& channel : Sound().sfxSource)
            clearPlayed |= channel->clip == Sound().sfxs[static_cast<int>(E_SFX::GAME_CLEAR)];
        EXPECT_TRUE(clearPlayed);

        ReloadHome();
        Frame(30);
        Profile().mutableUserData().coin = 100000;
        Tap("OnTouchSkin");
        Frame(30);
        Shop().RefeshUI();
        Tap("OnTouchSkinRandomBuy");
        for (int f = 0; f < 60 * 3; ++f) {
            int64_t at = Now();
            engine::Texture* shown = Shop().prevSkin->texture.get();
            Frame();
            if (Shop().prevSkin->texture.get() != shown && !Shop().isTouch)
                Note(FeedbackSound::SKIN_ROLL, at);
        }
        Tap("OnTouchClose");
        Frame(30);

        StartBattle();
        Frame(90);
        Note(FeedbackSound::FAIL, Now());
        PlayerDies();
        Frame(60);
        Finish();
    }

private:
    // Each scene's sound manager gets the clips anew.
    void Silence() {
        for (FeedbackSound k : silenced_) Sound().feedbackSfxs[static_cast<size_t>(k)] = nullptr;
    }
    void ReloadHome() {
        Reload();
        Silence();
    }

    int64_t listenedFrom_ = 0;
    std::vector<FeedbackSound> silenced_;
};

double Rms(const std::vector<float>& a, const std::vector<float>* minus, int64_t from, int64_t frames) {
    double sum = 0;
    int64_t n = 0;
    for (int64_t i = 2 * std::max<int64_t>(0, from); i < 2 * (from + frames) && i < int64_t(a.size()); ++i) {
        double v = a[i] - (minus && i < int64_t(minus->size()) ? (*minus)[i] : 0.f);
        sum += v * v;
        ++n;
    }
    return n ? std::sqrt(sum / double(n)) : 0;
}

TEST_F(StageSoundTest, EveryTouchHitAndCoinIsHeardAtOnceAndTheGameStaysTheSame) {
    Launch(0.f);
    PlayStage();
    const Played full = run;
    if (const char* path = std::getenv("INKDUEL_SOUND_CAPTURE")) WriteWav(path, full.heard);
    using K = FeedbackSound;
    const std::vector<K> noted = {K::BUTTON,    K::PURCHASE_REFUSED, K::PURCHASE,    K::INK_FLOW,
                                  K::LINK_BASE, K::LINK_PROP,        K::HIT_HAMMER,  K::HIT_TAKEN,
                                  K::COUNTER,   K::KNOCK_OUT,        K::COIN_ARRIVE, K::SKIN_ROLL,
                                  K::FAIL};
    for (K k : noted)
        EXPECT_TRUE(
            std::any_of(full.events.begin(), full.events.end(), [&](const Event& e) { return e.kind == k; }))
            << "event " << static_cast<int>(k) << " never happened in the scripted stage";
    // Sounds that may come together are in different groups, so each group's difference is its own.
    const std::vector<std::vector<K>> groups = {
        {K::INK_FLOW, K::PURCHASE, K::HIT_HAMMER, K::COIN_ARRIVE, K::FAIL},
        {K::LINK_BASE, K::PURCHASE_REFUSED, K::HIT_TAKEN, K::SKIN_ROLL, K::COUNTER},
        {K::LINK_PROP, K::BUTTON, K::KNOCK_OUT},
    };
    for (const auto& group : groups) {
        Launch(0.f, group);
        PlayStage();
        // Without these sounds the game ran exactly the same.
        ASSERT_EQ(run.dump, full.dump);
        ASSERT_EQ(run.analytics, full.analytics);
        ASSERT_EQ(run.heard.size(), full.heard.size());
        for (const Event& e : full.events) {
            if (std::find(group.begin(), group.end(), e.kind) == group.end()) continue;
            EXPECT_GT(Rms(full.heard, &run.heard, e.frame, kWindow), 0.01)
                << "sound " << static_cast<int>(e.kind) << " at " << double(e.frame) / kRate
                << " s is not heard";
        }
    }
}

// With the music on: no sample at full scale, centred over every second, and the music goes on across
// the scene load to the home screen, from where it was, without a step.
TEST_F(StageSoundTest, TheMixHasHeadroomNoOffsetAndMusicThatFlowsAcrossAScene) {
    Launch(SoundManager::kDefaultBgmVolume);
    Frame(60);
    StartBattle();
    Frame(120);
    float musicAt = Sound().bgmSource->time();
    engine::AudioSource* before = Sound().bgmSource.Get();
    int64_t loadAt = Now();
    Reload();
    ASSERT_NE(Sound().bgmSource.Get(), before) << "a new scene";
    EXPECT_NEAR(Sound().bgmSource->time(), musicAt + 2 * kFrame, 1.5f / kRate * 800)
        << "the music starts over";
    PlayStage();

    const std::vector<float>& heard = run.heard;
    if (const char* path = std::getenv("INKDUEL_SOUND_CAPTURE"))
        WriteWav(std::string(path) + ".music.wav", heard);
    float peak = 0;
    for (float v : heard) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, engine::MasterBus::kCeiling + 1e-4f);
    double worst = 0;
    for (size_t start = 0; start + kRate <= heard.size() / 2; start += kRate / 10)
        for (int ch = 0; ch < 2; ++ch) {
            double sum = 0;
            for (size_t f = start; f < start + kRate; ++f) sum += heard[2 * f + ch];
            worst = std::max(worst, std::abs(sum / kRate));
        }
    EXPECT_LE(worst, 0.002) << "offset over a second";
    // Around the load the wave moves no more from one sample to the next than the music does anyway.
    auto largestStep = [&](int64_t from, int64_t to) {
        float step = 0;
        for (int64_t f = std::max<int64_t>(1, from); f < to; ++f)
            for (int ch = 0; ch < 2; ++ch)
                step = std::max(step, std::abs(heard[2 * f + ch] - heard[2 * (f - 1) + ch]));
        return step;
    };
    EXPECT_LE(largestStep(loadAt - 800, loadAt + 2400), 1.5f * largestStep(loadAt - 48000, loadAt - 800));
}

}  // namespace
