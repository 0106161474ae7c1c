/*
 * Turns a set of command-line arguments into a running game and drives it by script. Setup parses
 * the options, locks the data folder, builds the engine and plugs in the services; a returned
 * status ends the run, while no value means go on. A host then calls Start, BeforeFrame ahead of
 * each frame and Finish at the end. Script actions pass through Apply, and the first that fails
 * sets a flag which stops the script and decides the exit status.
 */
#include "apps/inkduel/App.h"

#include <cstdio>
#include <cstdlib>

#include "apps/inkduel/AsideWork.h"
#include "apps/inkduel/ContentDir.h"
#include "apps/inkduel/DataDirLock.h"
#include "apps/inkduel/Options.h"
#include "apps/inkduel/Script.h"
#include "apps/inkduel/StateDump.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/data/Strings.h"
#include "game/data/TableError.h"
#include "game/hub/HubEnums.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "game/services/LocalAdService.h"
#include "game/services/LocalRemoteConfigService.h"
#include "game/services/RemoteConfigData.h"
#include "game/ui/AccessOptions.h"
#include "game/ui/PopupDebug.h"

namespace {

// Serves both the script's dump action and the dump at the end of a run. A failed write ends the
// run with the bad-arguments status in the first case and with 1 in the second.
bool WriteDump(const std::filesystem::path& file) {
    std::string text = BuildStateDump().dump(2) + "\n";
    if (!engine::Files::WriteAtomic(file, text)) {
        engine::Log::Error("APP", "cannot write the state dump " + engine::Log::Quote(file.string()));
        return false;
    }
    return true;
}

// Script points are reference pixels (720 x 1280, lower-left origin) inside the letterboxed canvas.
engine::Vec2 ReferenceToScreen(engine::Vec2 p) {
    return engine::UiSystem::ReferenceToScreen(p);
}

// Returns false in every case, so that a branch of Apply can report its error and stop the script
// in one statement.
bool Fail(const ScriptAction& a, const std::string& message) {
    std::fprintf(stderr, "inkduel: script line %d: %s\n", a.line, message.c_str());
    return false;
}

// Applies one script action; false stops the run with status 2.
bool Apply(const ScriptAction& a, engine::Engine& engine, LocalAdService& ads,
           const App::ScreenshotFn& screenshot) {
    using Kind = ScriptAction::Kind;
    using Type = engine::InputEvent::Type;
    // The event is only queued here, and the game meets it when the engine handles its input. The
    // result is always true, so the && of the key action queues both halves. Escape is filled in
    // for pointer events too, and it is the one key a script can press.
    auto queue = [&](Type type) {
        engine::InputEvent e{};
        e.type = type;
        e.position = ReferenceToScreen(a.point);
        e.key = engine::Key::Escape;
        engine.input().Queue(std::move(e));
        return true;
    };
    switch (a.kind) {
        case Kind::Down:
            return queue(Type::PointerDown);
        case Kind::Move:
            return queue(Type::PointerMove);
        case Kind::Up:
            return queue(Type::PointerUp);
        case Kind::Key:
            return queue(Type::KeyDown) && queue(Type::KeyUp);  // a press is a down and an up
        case Kind::Dump:
            return WriteDump(a.value);
        case Kind::Tap: {
            engine::UiSystem* ui = engine::UiSystem::Of(engine);
            // The button is looked up first because the press itself reports nothing here; a tap
            // on a missing or hidden button must stop the run and not pass unnoticed.
            if (!ui || !ui->FindActiveButton(a.value))
                return Fail(a, "no active, visible button is bound to " + engine::Log::Quote(a.value));
            ui->PressButton(a.value);
            return true;
        }
        case Kind::Text: {
            engine::UiSystem* ui = engine::UiSystem::Of(engine);
            engine::InputField* field = ui ? ui->FindInputField(a.value) : nullptr;
            if (!field) return Fail(a, "no active input field named " + engine::Log::Quote(a.value));
            field->SubmitText(a.text);
            return true;
        }
        case Kind::Screenshot:
            // A host that has set no screenshot function fails the action just as a failed write
            // does.
            if (!screenshot || !screenshot(a.value))
                return Fail(a, "cannot write the screenshot " + engine::Log::Quote(a.value));
            return true;
        case Kind::Ads:
            // Only the exact word "fill" turns the fill on; another value turns it off.
            ads.SetScriptedFill(a.value == "fill");
            return true;
        case Kind::Close:
            if (!ads.CloseCard()) return Fail(a, "no ad card is on screen");
            return true;
    }
    return false;
}

// A folder that can't be created is logged and its path still returned, so the caller can't tell
// from the result.
std::filesystem::path MakeDataDir(const AppOptions& o) {
    std::filesystem::path dir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) engine::Log::Error("APP", "cannot create the data folder " + dir.string() + ": " + ec.message());
    return dir;
}

std::unique_ptr<engine::Platform> MakePlatform(const AppOptions& o, const AppEnvironment& env,
                                               const std::filesystem::path& dataDir) {
    engine::PlatformDesc desc;
    desc.dataDir = dataDir;
    // The host's content folder wins, as the web page's /content does; otherwise it is searched
    // for with the data folder, which must therefore be set in the description first.
    desc.contentDir = env.contentDir.empty() ? FindContentDir(desc.dataDir) : env.contentDir;
    desc.tablesDir = o.tables;
    // The width alone decides: above 0 both sizes are taken from the options, otherwise both keep
    // the platform's defaults.
    if (o.windowWidth > 0) desc.screenWidth = o.windowWidth, desc.screenHeight = o.windowHeight;
    return std::make_unique<engine::Platform>(desc);
}

}  // namespace

App::App() = default;
App::~App() = default;

std::optional<int> App::Setup(const std::vector<std::string>& args, const AppEnvironment& env) {
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "inkduel: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return kAppExitBadArguments;
    }
    options_ = parsed.options;
    const AppOptions& options = options_;
    // After this return engine_ is still null, so the caller must look at the options before it
    // calls Start or another method that uses the engine.
    if (options.hasWindowQuery) return std::nullopt;  // the caller answers it; nothing is built

    if (!options.script.empty()) {
        ScriptLoadResult loaded = LoadScript(options.script);
        if (!loaded.error.empty()) {
            std::fprintf(stderr, "inkduel: %s\n", loaded.error.c_str());
            return kAppExitBadArguments;
        }
        script_ = std::move(loaded.script);
    }

    // A second instance on the same folder would interleave its saves with the first one's.
    std::filesystem::path dataDir = MakeDataDir(options);
    std::string lockError;
    // The lock is kept in a member, so it lasts beyond Setup. It is taken before the engine and
    // the services exist, so a refused start has opened none of their files.
    dataDirLock_ = DataDirLock::Take(dataDir, lockError);
    if (!dataDirLock_) {
        std::fprintf(stderr, "inkduel: %s\n", lockError.c_str());
        return kAppExitDataDirInUse;
    }

    engine_ = std::make_unique<engine::Engine>();
    engine::Engine& engine = *engine_;
    // The platform comes before the services, since the default file paths and the ad settings
    // below are read from it.
    engine.SetPlatform(MakePlatform(options, env, dataDir));
    if (options.seedGiven)
        engine::Random::InitState(options.seed);
    else
        engine::Random::InitFromEntropy();
    // Headless runs always step a fixed dt, so the fetch answers at once there to keep runs repeatable.
    bool repeatable = options.fixedDt || options.headless;
    // Repeatable runs read a wall clock that the frames advance, from one reading at start-up or the
    // given start; a given start steps the clock in a live window too.
    if (repeatable || options.startTime)
        engine.wallClock().SetStepped(options.startTime.value_or(std::chrono::system_clock::now()));
    std::filesystem::path remoteFile = options.remoteConfig.empty()
                                           ? engine.platform().dataDir() / "remote_config.json"
                                           : options.remoteConfig;
    // A host may bring its own service, as the web build does to wait for the page's request;
    // without one the local file is read.
    RemoteConfigData::SetService(env.remoteConfig
                                     ? env.remoteConfig(remoteFile, repeatable)
                                     : std::make_shared<LocalRemoteConfigService>(remoteFile, repeatable));
    std::filesystem::path analyticsFile =
        options.analytics.empty() ? engine.platform().dataDir() / "analytics.jsonl" : options.analytics;
    EventManager::SetService(std::make_shared<JsonLinesAnalyticsService>(analyticsFile));
    // The same object is shared with AdsManager, so the script's ads and close actions act on the
    // service the game itself uses.
    ads_ = std::make_shared<LocalAdService>(LocalAdSettings::FromConfig(engine.platform()));
    AdsManager::SetService(ads_);
    PopupDebug::enabled = options.debugPanel;  // the scene also honours `debug_panel` in config.json
    strings::ChooseAtStart(options.lang);      // before the screens and templates are built
    templates_ = content::RegisterContent(engine);
    if (auto* render = dynamic_cast<engine::RenderModule*>(engine.renderModule())) {
        // `multisample` in config.json (or INKDUEL_MULTISAMPLE): samples per pixel of the window.
        constexpr const char* kKey = "multisample";
        constexpr const char* kEnv = "INKDUEL_MULTISAMPLE";
        engine::Platform& platform = engine.platform();
        render->settings().multisample =
            static_cast<int>(platform.ConfigNumber(kKey, kEnv, render->settings().multisample));
        // Unless set, a software GL driver draws without it: its samples cost more than the first
        // frame is worth there.
        render->settings().multisampleOnSoftwareGl = std::getenv(kEnv) || platform.config().contains(kKey);
        // Calmer motion wins: with both options set the effects stay off.
        render->settings().renderOnlyEffects = options.renderOnlyEffects && !options.calmerMotion;
        if (options.largerText) render->settings().textScale = accessibility::kLargerTextScale;
        // The ad banner and cards cover the game's own screens.
        engine::Engine* owner = &engine;
        // The callback holds its own share of the ad service but only a plain pointer to the
        // engine, so it must not be called once the engine is gone. The interface is added to the
        // list before the ads, which puts the ads on top.
        std::shared_ptr<LocalAdService> ads = ads_;
        render->SetOverlayFill([owner, ads](engine::DrawList2D& list) {
            if (engine::UiSystem* ui = engine::UiSystem::Of(*owner)) ui->BuildDrawList(list);
            auto& p = owner->platform();
            ads->Draw(list, {static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())});
        });
    }
    return std::nullopt;
}

// An explicit frame count wins even if it cuts the script short. Otherwise a script ending at
// frame 200 gives 200 frames, and one ending at frame 12 gives 60.
int App::HeadlessFrames() const {
    return options_.frames.value_or(std::max(60, script_.LastFrame()));
}

void App::Start() {
    engine_->LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
}

// Builds one part of the templates and returns true once they are all built, so a host can spread
// the work over several calls.
bool App::PrepareStep() {
    engine_->MakeCurrent();
    return templates_->BuildStep();
}

std::function<bool()> App::MusicStep() {
    return templates_->MusicStep();
}

void App::PrepareAside() {
    if (auto* render = dynamic_cast<engine::RenderModule*>(engine_->renderModule())) render->LoadFontAside();
    templates_->PaintHomePicturesAside(PaintOnAThreadOfItsOwn);
}

// The ad service lives outside the scenes; it runs its clocks and takes the card's input first.
void App::BeforeFrame(int frame) {
    engine::Engine& engine = *engine_;
    // Frame 1 has no earlier frame to measure, so the ad clocks get a nominal sixtieth of a
    // second.
    ads_->BeforeFrame(engine, frame == 1 ? 1.f / 60.f : engine.time().unscaledDeltaTime);
    // Several actions on one frame run in script order until one fails. The match is exact and
    // next_ waits at the first action that doesn't fit, so the actions must be sorted by frame and
    // no frame number may be skipped.
    while (!failed_ && next_ < script_.actions.size() && script_.actions[next_].frame == frame)
        failed_ = !Apply(script_.actions[next_++], engine, *ads_, screenshot_);
}

// Tells whether the picture of this frame will be read back. Actions run before their frame is
// drawn, so a screenshot scripted for frame 31 shows frame 30, and the answer for 30 is true. The
// last headless frame also counts when a final screenshot was asked for.
bool App::ReadsPictureOf(int frame) const {
    if (frame == HeadlessFrames() && !options_.screenshot.empty()) return true;
    for (size_t i = next_; i < script_.actions.size() && script_.actions[i].frame <= frame + 1; ++i)
        if (script_.actions[i].frame == frame + 1 &&
            script_.actions[i].kind == ScriptAction::Kind::Screenshot)
            return true;
    return false;
}

int App::Finish() {
    // The process may end right after: every save is on the disk first.
    engine_->platform().WaitForDiskSync();
    // A failed script skips the final screenshot and dump. Otherwise the screenshot comes first,
    // and if it fails no dump is written.
    if (failed_) return kAppExitBadArguments;
    if (!options_.screenshot.empty() && !(screenshot_ && screenshot_(options_.screenshot))) return 1;
    if (!options_.dumpState.empty() && !WriteDump(options_.dumpState)) return 1;
    return kAppExitOk;
}
