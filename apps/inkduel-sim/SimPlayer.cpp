#include "apps/inkduel-sim/SimPlayer.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>

#include "apps/autoplay/Battle.h"
#include "apps/autoplay/Finger.h"
#include "apps/autoplay/HandTrace.h"
#include "apps/inkduel-sim/BattleClock.h"
#include "apps/inkduel/ContentDir.h"
#include "apps/inkduel/StateDump.h"
#include "content/Content.h"
#include "content/sketches/SketchOutlines.h"
#include "content/templates/Templates.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "game/combat/Player.h"
#include "game/core/EnumNames.h"
#include "game/data/DataManager.h"
#include "game/data/TableError.h"
#include "game/drawing/DrawLine.h"
#include "game/hub/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "game/services/LocalAdService.h"
#include "game/services/LocalRemoteConfigService.h"
#include "game/services/RemoteConfigData.h"
#include "game/ui/LaunchState.h"

namespace {

using autoplay::Finger;
using autoplay::Game;
using autoplay::InState;
using engine::Vec2;

constexpr int kFps = 60;
// Turns of the finger (a frame or a press) after which a player gives a battle up as going nowhere.
constexpr int kBattleTurns = 60 * kFps;

struct UpgradeButton {
    const char* kind;
    E_UPGRADE_TYPE type;
    const char* handler;
};
constexpr UpgradeButton kUpgrades[] = {
    {"ATTACK", E_UPGRADE_TYPE::ATTACK, "OnTouchUpgradeAttack"},
    {"HP", E_UPGRADE_TYPE::HP, "OnTouchUpgradeBuyHP"},
    {"INK", E_UPGRADE_TYPE::INK, "OnTouchUpgradeBuyInk"},
    {"OFF_COIN", E_UPGRADE_TYPE::OFF_COIN, "OnTouchUpgradeBuyOffCoin"},
};

const UpgradeButton* FindUpgrade(const std::string& kind) {
    for (const auto& u : kUpgrades)
        if (kind == u.kind) return &u;
    return nullptr;
}

class Session {
public:
    Session(const PlayerRun& run, engine::Engine& engine, engine::HeadlessBackend& backend,
            LocalAdService& ads, const BattleClock& battles)
        : run_(run),
          p_(run.policy),
          engine_(engine),
          backend_(backend),
          ads_(ads),
          battles_(battles),
          finger_(engine, [this] { Frame(); }),
          rng_(static_cast<uint32_t>(PlayerSeed(run.runSeed, run.player, 2))) {}

    void Play(const std::function<void(const AttemptRow&)>& onAttempt) {
        int stage = 0, attempt = 0, fails = 0;
        while (true) {
            if (!AtHome()) {
                onAttempt(Stuck(stage, attempt + 1));
                return DumpStuck();
            }
            int now = Profile().CurrentStage();
            if (now > run_.stages) return;
            if (now != stage) stage = now, attempt = 0, fails = 0;
            int ended = battles_.BattlesEnded();
            AttemptRow row = PlayAttempt(stage, ++attempt);
            // The log's own battle time, so attempts.csv and the report mean one thing by it.
            if (battles_.BattlesEnded() > ended) row.battleSeconds = battles_.LastBattleSeconds();
            onAttempt(row);
            if (row.result == "stuck") return DumpStuck();
            if ((row.result == "fail" || row.result == "back") && ++fails >= p_.giveUpAfterFails) return;
        }
    }

private:
    UserInfo& Profile() { return Game()->UserData(); }
    bool Chance(float rate) { return std::uniform_real_distribution<float>(0, 1)(rng_) < rate; }
    float Scatter() { return std::normal_distribution<float>(0, 1)(rng_) * p_.aimNoise; }

    // One frame as the desktop loop runs it: the ad service first, then the engine. A card on screen is
    // watched to its end (a rewarded video) or for its countdown (an interstitial) and closed.
    void Frame() {
        if (ads_.IsCardShown()) {
            if (++cardFrames_ >= (expectRewarded_ ? 5 : 3) * kFps + 6) {
                ads_.CloseCard();
                expectRewarded_ = false;
            }
        } else {
            cardFrames_ = 0;
        }
        ads_.BeforeFrame(engine_, 1.f / kFps);
        backend_.Step();
    }

    bool AtHome() {
        return finger_.RunUntil([&] { return InState(E_GAME_STATE::DRAW) && !ads_.IsCardShown(); },
                                40 * kFps);
    }

    // Where the game was when the player could go no further, for whoever reads the run.
    void DumpStuck() { std::ofstream(run_.dataDir / "stuck.json") << BuildStateDump().dump(2) << "\n"; }

    AttemptRow Stuck(int stage, int attempt) {
        AttemptRow row;
        row.player = run_.player;
        row.stage = stage;
        row.attempt = attempt;
        row.result = "stuck";
        if (Game()) row.coinsBefore = row.coinsAfter = Profile().Coin();
        return row;
    }

    // Buys by the policy's rule until the rule's pick is out of reach: the cheapest wanted kind, the
    // first wanted kind, or the wanted kind of the lowest level (ties in the policy's order).
    void Spend() {
        for (int round = 0; round < 40; ++round) {
            const UpgradeButton* pick = nullptr;
            int pickPrice = 0, pickLevel = 0;
            for (const std::string& kind : p_.spendOrder) {
                const UpgradeButton* u = FindUpgrade(kind);
                int level = Profile().GetUpgradeLevel(u->type);
                int price = DataManager::Instance()->GetUpgradePrice(u->type, level);
                if (price <= 0 || !finger_.CanTap(u->handler)) continue;
                bool better = !pick || (p_.spendRule == SpendRule::Cheapest && price < pickPrice) ||
                              (p_.spendRule == SpendRule::LowestLevel && level < pickLevel);
                if (better) pick = u, pickPrice = price, pickLevel = level;
                if (p_.spendRule == SpendRule::InOrder) break;
            }
            if (!pick || Profile().Coin() - pickPrice < p_.keepCoins) return;
            finger_.Tap(pick->handler);
            finger_.Frames(2);
        }
    }

    void MaybeBuySkin() {
        if (!Chance(p_.skinRate) || !finger_.CanTap("OnTouchSkin")) return;
        const SkinObtainData* price = DataManager::Instance()->GetSkinObtainData(Profile().BuySkinCount());
        if (!price || Profile().Coin() - price->price < p_.keepCoins) return;
        finger_.Tap("OnTouchSkin");
        finger_.Frames(30);
        if (finger_.CanTap("OnTouchSkinRandomBuy")) {
            finger_.Tap("OnTouchSkinRandomBuy");
            finger_.Frames(5 * kFps);  // the shuffle through the slots
        }
        if (finger_.Shows("OnTouchClose")) finger_.Tap("OnTouchClose");
        finger_.Frames(30);
    }

    // Strokes from props over the weapon base, as many props as the policy links, each end scattered.
    bool BaseLinked() {
        DrawLine* draw = Game()->drawLine().Get();
        return draw && draw->IsWeaponBaseLink();
    }

    void DrawWeapon(float care = 1) {
        auto dump = BuildStateDump();
        const auto& props = dump["drawing"]["props"];
        const auto& base = dump["drawing"]["weaponBase"];
        if (base.is_null()) return;
        Vec2 to{base["screen"][0].get<float>(), base["screen"][1].get<float>()};
        int strokes = std::min<int>(p_.propsLinked, static_cast<int>(props.size()));
        for (int i = 0; i < strokes; ++i) {
            Vec2 from{props[i]["screen"][0].get<float>(), props[i]["screen"][1].get<float>()};
            Vec2 a = from + Vec2{Scatter(), Scatter()} * care, b = to + Vec2{Scatter(), Scatter()} * care;
            finger_.Stroke(a, b, p_.strokeSteps);
            finger_.Frames(1);
        }
    }

    // The armed sketch traced stroke by stroke with the hand's noise, one pointer sample a frame.
    void DrawPower() {
        DrawLine* draw = Game()->drawLine().Get();
        engine::Camera* camera = Game()->GetCamera(E_CAMERA_TYPE::DRAW);
        auto dump = BuildStateDump();
        if (!draw || !camera || dump["drawing"]["sketch"].is_null()) return;
        std::string name = dump["drawing"]["sketch"]["type"].get<std::string>();
        std::optional<E_SKETCH_TYPE> type;
        for (int i = 0; i < static_cast<int>(E_SKETCH_TYPE::MAX) && !type; ++i)
            if (name == ToString(static_cast<E_SKETCH_TYPE>(i))) type = static_cast<E_SKETCH_TYPE>(i);
        if (!type) return;
        engine::Rect area = draw->GetDrawArea();
        Vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
        auto screen = [&](Vec2 local) {
            engine::Vec3 s = camera->WorldToScreenPoint({centre.x + local.x, centre.y + local.y, 0});
            return Vec2{s.x, s.y};
        };
        using Type = engine::InputEvent::Type;
        for (const auto& stroke : content::sketches::GetSketchOutline(*type).strokes) {
            if (Game()->IsWeaponSummon()) return;  // drawing stops on a match
            auto traced = autoplay::HandTrace(stroke, rng_, 0.1f, p_.powerWander, p_.powerTremble);
            if (traced.empty()) continue;
            finger_.SendScreen(Type::PointerDown, screen(traced.front()));
            for (size_t i = 1; i < traced.size(); ++i)
                finger_.SendScreen(Type::PointerMove, screen(traced[i]));
            finger_.SendScreen(Type::PointerUp, screen(traced.back()));
            finger_.Frames(1);
        }
    }

    AttemptRow PlayAttempt(int stage, int attempt) {
        AttemptRow row = Stuck(stage, attempt);
        finger_.Frames(1);
        Spend();
        MaybeBuySkin();
        if (!AtHome()) return row;
        bool power = Profile().Fever() >= 3 && finger_.CanTap("OnTouchFever") && Chance(p_.powerRate);
        if (power) {
            finger_.Tap("OnTouchFever");
            finger_.Frames(2);
            DrawPower();
            finger_.Frames(kFps / 2);  // the summoned weapon flies in
        }
        if (!Game()->IsWeaponSummon()) {
            if (Game()->IsFeverUse() && finger_.CanTap("OnTouchFever"))
                finger_.Tap("OnTouchFever"), finger_.Frames(2);
            DrawWeapon();
            // A drawing that missed the weapon base is plain to see; the player wipes it and draws again
            // with more care, the last time with a steady hand, rather than fight with a loose weapon.
            for (float care : {0.5f, 0.f}) {
                if (BaseLinked() || !finger_.CanTap("OnTouchReset")) break;
                finger_.Tap("OnTouchReset");
                finger_.Frames(2);
                DrawWeapon(care);
            }
        }
        row.attackLevel = Profile().GetUpgradeLevel(E_UPGRADE_TYPE::ATTACK);
        row.hpLevel = Profile().GetUpgradeLevel(E_UPGRADE_TYPE::HP);
        row.inkLevel = Profile().GetUpgradeLevel(E_UPGRADE_TYPE::INK);
        row.offCoinLevel = Profile().GetUpgradeLevel(E_UPGRADE_TYPE::OFF_COIN);
        row.fever = Profile().Fever();
        if (!finger_.RunUntil([&] { return finger_.CanTap("OnTouchFight"); }, kFps)) {
            // Nothing linked (a stroke missed): wipe the drawing and draw again with a steady hand.
            if (finger_.CanTap("OnTouchReset")) finger_.Tap("OnTouchReset"), finger_.Frames(2);
            float noise = p_.aimNoise;
            p_.aimNoise = 0;
            DrawWeapon();
            p_.aimNoise = noise;
        }
        if (!finger_.RunUntil([&] { return finger_.CanTap("OnTouchFight"); }, kFps)) return row;
        finger_.Tap("OnTouchFight");
        finger_.Frames(1);
        if (!InState(E_GAME_STATE::BATTLE)) return row;
        if (Player* player = Game()->GetPlayer(); player && player->IsSummonWeapon())
            row.summoned = ToString(player->GetSketchType());
        autoplay::FightBattle(finger_, p_.battle, kBattleTurns);
        if (Player* player = Game()->GetPlayer())
            row.hpLeft = player->data.hp, row.hpMax = player->data.maxHp;
        if (InState(E_GAME_STATE::BATTLE) && finger_.CanTap("OnTouchHome")) {
            // A battle that never ends (neither side can land a hit any more): a player leaves it home.
            row.result = "back";
            finger_.Tap("OnTouchHome");
            finger_.Frames(1);
            row.coinsAfter = Profile().Coin();
            return row;
        }
        if (!InState(E_GAME_STATE::END)) return row;
        return Result(row);
    }

    AttemptRow Result(AttemptRow row) {
        bool decided = finger_.RunUntil(
            [&] { return finger_.Shows("OnTouchWin") || finger_.Shows("OnTouchFail"); }, 20 * kFps);
        if (!decided) return row;
        if (finger_.Shows("OnTouchFail")) {
            row.result = "fail";
            finger_.Frames(kFps);
            row.coinsAfter = Profile().Coin();
            finger_.Tap("OnTouchFail");
            finger_.Frames(1);
            return row;
        }
        row.result = "win";
        // The reward panels, then the coins count up before the buttons take a tap.
        for (int i = 0; i < 8 * kFps; ++i) {
            if (finger_.CanTap("OnTouchWeaponGet")) finger_.Tap("OnTouchWeaponGet");
            if (finger_.CanTap("OnTouchGetSketch")) finger_.Tap("OnTouchGetSketch");
            finger_.Frames(1);
            if (i > 2 * kFps && !finger_.Shows("OnTouchWeaponGet") && !finger_.Shows("OnTouchGetSketch"))
                break;
        }
        if (finger_.CanTap("OnTouchAdsCoin") && Chance(p_.rewardedRate)) {
            expectRewarded_ = true;
            finger_.Tap("OnTouchAdsCoin");
            finger_.RunUntil([&] { return !expectRewarded_ && !ads_.IsCardShown(); }, 10 * kFps);
            finger_.Frames(2 * kFps);  // the rewarded coins fly in
        }
        finger_.RunUntil([&] { return finger_.CanTap("OnTouchWin"); }, 4 * kFps);
        row.coinsAfter = Profile().Coin();
        finger_.Tap("OnTouchWin");
        finger_.Frames(2);
        if (finger_.CanTap("OnTouchBonusOk")) finger_.Tap("OnTouchBonusOk");
        finger_.Frames(1);
        return row;
    }

    const PlayerRun& run_;
    SimPolicy p_;
    engine::Engine& engine_;
    engine::HeadlessBackend& backend_;
    LocalAdService& ads_;
    const BattleClock& battles_;
    Finger finger_;
    std::mt19937 rng_;
    int cardFrames_ = 0;
    bool expectRewarded_ = false;
};

}  // namespace

uint64_t PlayerSeed(uint64_t runSeed, int player, uint64_t stream) {
    // splitmix64 over the three numbers: nearby players and streams get unrelated seeds.
    uint64_t z = runSeed + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(player) * 4 + stream + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

engine::PlatformDesc SimPlatformDesc(const PlayerRun& run) {
    engine::PlatformDesc desc;
    desc.dataDir = run.dataDir;
    desc.contentDir = FindContentDir({});
    desc.tablesDir = run.tables;
    desc.screenWidth = run.screenWidth;
    desc.screenHeight = run.screenHeight;
    desc.flushSaves = false;  // a simulated installation outlives no power cut
    return desc;
}

}  // namespace

std::unique_ptr<engine::Engine> PrepareSimEngine(const PlayerRun& run) {
    auto engine = std::make_unique<engine::Engine>();
    engine::PlatformDesc desc = SimPlatformDesc(run);
    desc.dataDir.clear();  // no player's folder: each player brings its own
    engine->SetPlatform(std::make_unique<engine::Platform>(desc));
    // The templates now, instead of at each player's first game scene. Their sounds stay unmade: no
    // simulated player hears them, and a sound's timing needs only its length, known without them.
    content::RegisterContent(*engine)->Library();
    if (auto* render = dynamic_cast<engine::RenderModule*>(engine->renderModule())) render->font();
    return engine;
}

int PlaySimPlayer(const PlayerRun& run, const std::function<void(const AttemptRow&)>& onAttempt, int* frames,
                  std::unique_ptr<engine::Engine> prepared) {
    LaunchState::Reset();
    std::error_code ec;
    std::filesystem::create_directories(run.dataDir, ec);
    if (ec) {
        std::cerr << "SIM: cannot create " << run.dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    if (run.table)
        std::ofstream(run.dataDir / "remote_config.json")
            << nlohmann::json{{"table_select", run.table == 'B' ? 1 : 0}}.dump();

    bool built = prepared != nullptr;
    std::unique_ptr<engine::Engine> owned = built ? std::move(prepared) : std::make_unique<engine::Engine>();
    engine::Engine& engine = *owned;
    engine.MakeCurrent();
    engine.SetPlatform(std::make_unique<engine::Platform>(SimPlatformDesc(run)));
    engine::Random::InitState(PlayerSeed(run.runSeed, run.player, 1));
    // The game's calendar clock steps with the frames from the run's start, so every log repeats.
    engine.wallClock().SetStepped(run.clockStart);
    RemoteConfigData::SetService(
        std::make_shared<LocalRemoteConfigService>(run.dataDir / "remote_config.json", true));
    auto battles = std::make_shared<BattleClock>(
        std::make_shared<JsonLinesAnalyticsService>(run.dataDir / "analytics.jsonl"));
    EventManager::SetService(battles);
    auto ads = std::make_shared<LocalAdService>(LocalAdSettings::FromConfig(engine.platform()));
    ads->SetScriptedFill(true);  // every ad loads at once, so a player's ads do not hang on timing
    AdsManager::SetService(ads);
    int status = 0;
    try {
        if (!built) content::RegisterContent(engine);
        // No one hears a simulated player: its sounds still start and end on time, unmixed.
        if (auto* mixer = dynamic_cast<engine::AudioMixer*>(engine.audioModule())) mixer->SetUnheard(true);
        engine::HeadlessDesc headless;
        headless.width = run.screenWidth;
        headless.height = run.screenHeight;
        headless.fixedDt = true;
        // No one watches either: only the frames the sketch capture reads are built and drawn.
        headless.buildOnlyReadFrames = true;
        engine::HeadlessBackend backend(engine, headless);
        engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
        Session(run, engine, backend, *ads, *battles).Play(onAttempt);
        if (frames) *frames = static_cast<int>(engine.time().frameCount);
    } catch (const TableError& e) {
        std::cerr << e.what() << "\n";
        status = 3;
    }
    EventManager::SetService(nullptr);
    AdsManager::SetService(nullptr);
    return status;
}
