#include "apps/inkduel/App.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "apps/inkduel/ContentDir.h"
#include "apps/inkduel/Options.h"
#include "apps/inkduel/Script.h"
#include "apps/inkduel/StateDump.h"
#include "content/Content.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Enums.h"
#include "game/data/TableError.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "game/services/LocalAdService.h"
#include "game/services/LocalRemoteConfigService.h"
#include "game/services/RemoteConfigData.h"
#include "game/ui/PopupDebug.h"

#ifdef INKDUEL_HAS_SDL
#include <SDL2/SDL.h>

#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/backends/sdl/SdlBackend.h"
#endif

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadArguments = 2;
constexpr int kExitContentError = 3;

bool WriteDump(const std::filesystem::path& file) {
    std::string text = BuildStateDump().dump(2) + "\n";
    if (!engine::Files::WriteAtomic(file, text)) {
        engine::Log::Error("APP", "cannot write the state dump " + file.string());
        return false;
    }
    return true;
}

// Script points are reference pixels (720 x 1280, lower-left origin) inside the letterboxed canvas.
engine::Vec2 ReferenceToScreen(engine::Vec2 p) {
    return engine::UiSystem::ReferenceToScreen(p);
}

bool Fail(const ScriptAction& a, const std::string& message) {
    std::cerr << "inkduel: script line " << a.line << ": " << message << "\n";
    return false;
}

// Saves the last rendered frame; the backend knows how.
using ScreenshotFn = std::function<bool(const std::filesystem::path&)>;

// Applies one script action; false stops the run with status 2.
bool Apply(const ScriptAction& a, engine::Engine& engine, LocalAdService& ads,
           const ScreenshotFn& screenshot) {
    using Kind = ScriptAction::Kind;
    using Type = engine::InputEvent::Type;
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
            if (!ui || !ui->FindActiveButton(a.value))
                return Fail(a, "no active, visible button is bound to \"" + a.value + "\"");
            ui->PressButton(a.value);
            return true;
        }
        case Kind::Text: {
            engine::UiSystem* ui = engine::UiSystem::Of(engine);
            engine::InputField* field = ui ? ui->FindInputField(a.value) : nullptr;
            if (!field) return Fail(a, "no active input field named \"" + a.value + "\"");
            field->SubmitText(a.text);
            return true;
        }
        case Kind::Screenshot:
            if (!screenshot(a.value)) return Fail(a, "cannot write the screenshot " + a.value);
            return true;
        case Kind::Ads:
            ads.SetScriptedFill(a.value == "fill");
            return true;
        case Kind::Close:
            if (!ads.CloseCard()) return Fail(a, "no ad card is on screen");
            return true;
    }
    return false;
}

std::unique_ptr<engine::Platform> MakePlatform(const AppOptions& o) {
    engine::PlatformDesc desc;
    desc.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    desc.contentDir = FindContentDir(desc.dataDir);
    desc.tablesDir = o.tables;
    if (o.windowWidth > 0) desc.screenWidth = o.windowWidth, desc.screenHeight = o.windowHeight;
    std::error_code ec;
    std::filesystem::create_directories(desc.dataDir, ec);
    if (ec)
        engine::Log::Error("APP",
                           "cannot create the data folder " + desc.dataDir.string() + ": " + ec.message());
    return std::make_unique<engine::Platform>(desc);
}

// Feeds the script's actions to the frames they belong to; remembers a failure.
class ScriptRunner {
public:
    // The ad service lives outside the scenes; it runs its clocks and takes the card's input first.
    ScriptRunner(const Script& script, engine::Engine& engine, LocalAdService& ads, ScreenshotFn screenshot)
        : script_(script), engine_(engine), ads_(ads), screenshot_(std::move(screenshot)) {}
    void BeforeFrame(int frame) {
        ads_.BeforeFrame(engine_, frame == 1 ? 1.f / 60.f : engine_.time().unscaledDeltaTime);
        while (!failed_ && next_ < script_.actions.size() && script_.actions[next_].frame == frame)
            failed_ = !Apply(script_.actions[next_++], engine_, ads_, screenshot_);
    }
    bool failed() const { return failed_; }

private:
    const Script& script_;
    engine::Engine& engine_;
    LocalAdService& ads_;
    ScreenshotFn screenshot_;
    size_t next_ = 0;
    bool failed_ = false;
};

int Finish(const AppOptions& options, const ScriptRunner& runner, const ScreenshotFn& screenshot) {
    if (runner.failed()) return kExitBadArguments;
    if (!options.screenshot.empty() && !screenshot(options.screenshot)) return 1;
    if (!options.dumpState.empty() && !WriteDump(options.dumpState)) return 1;
    return kExitOk;
}

int RunHeadless(const AppOptions& options, const Script& script, engine::Engine& engine,
                LocalAdService& ads) {
    engine::HeadlessDesc desc;
    desc.width = engine.platform().screenWidth();
    desc.height = engine.platform().screenHeight();
    desc.fixedDt = true;
    engine::HeadlessBackend backend(engine, desc);
    ScreenshotFn screenshot = [&](const std::filesystem::path& p) { return backend.SaveScreenshot(p); };
    ScriptRunner runner(script, engine, ads, screenshot);
    int frames = options.frames.value_or(std::max(60, script.LastFrame()));
    engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
    backend.Run(frames, [&](int frame) { runner.BeforeFrame(frame); });
    return Finish(options, runner, screenshot);
}

#ifdef INKDUEL_HAS_SDL
bool CanOpenWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    bool ok = SDL_GetNumVideoDisplays() > 0;
    SDL_Quit();
    return ok;
}

// Answers -1 when no window can be opened, so the caller runs headless instead.
int RunWindow(const AppOptions& options, const Script& script, engine::Engine& engine, LocalAdService& ads) {
    engine::SdlDesc desc;
    desc.width = options.windowWidth;
    desc.height = options.windowHeight;
    desc.fixedDt = options.fixedDt;
    engine::SdlBackend backend(engine, desc);
    if (!backend.IsOpen()) {
        engine::Log::Warning("APP", "no desktop window (" + backend.error() + "); running headless");
        return -1;
    }
    engine::SdlAudioDevice::Open(engine);
    ScreenshotFn screenshot = [&](const std::filesystem::path& p) { return backend.SaveScreenshot(p); };
    ScriptRunner runner(script, engine, ads, screenshot);
    engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
    backend.Run(options.frames.value_or(0), [&](int frame) { runner.BeforeFrame(frame); });
    int status = Finish(options, runner, screenshot);
    if (!options.screenshot.empty()) backend.Run(1);  // the window saves the next frame it renders
    engine.SetAudioModule(nullptr);                   // the device closes before the window goes
    return status;
}
#else
bool CanOpenWindow() {
    return false;
}
int RunWindow(const AppOptions&, const Script&, engine::Engine&, LocalAdService&) {
    return -1;
}
#endif

}  // namespace

int RunApp(const std::vector<std::string>& args) {
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "inkduel: " << parsed.error << "\n" << UsageText();
        return kExitBadArguments;
    }
    const AppOptions& options = parsed.options;
    if (options.hasWindowQuery) return CanOpenWindow() ? 0 : 1;

    Script script;
    if (!options.script.empty()) {
        ScriptLoadResult loaded = LoadScript(options.script);
        if (!loaded.error.empty()) {
            std::cerr << "inkduel: " << loaded.error << "\n";
            return kExitBadArguments;
        }
        script = std::move(loaded.script);
    }

    engine::Engine engine;
    engine.SetPlatform(MakePlatform(options));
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
    RemoteConfigData::SetService(std::make_shared<LocalRemoteConfigService>(remoteFile, repeatable));
    std::filesystem::path analyticsFile =
        options.analytics.empty() ? engine.platform().dataDir() / "analytics.jsonl" : options.analytics;
    EventManager::SetService(std::make_shared<JsonLinesAnalyticsService>(analyticsFile));
    auto ads = std::make_shared<LocalAdService>(LocalAdSettings::FromConfig(engine.platform()));
    AdsManager::SetService(ads);
    PopupDebug::enabled = options.debugPanel;  // the scene also honours `debug_panel` in config.json
    try {
        content::RegisterContent(engine);
        if (auto* render = dynamic_cast<engine::RenderModule*>(engine.renderModule())) {
            // `multisample` in config.json (or INKDUEL_MULTISAMPLE): samples per pixel of the window.
            render->settings().multisample = static_cast<int>(engine.platform().ConfigNumber(
                "multisample", "INKDUEL_MULTISAMPLE", render->settings().multisample));
            // The ad banner and cards cover the game's own screens.
            engine::Engine* owner = &engine;
            render->SetOverlayFill([owner, ads](engine::DrawList2D& list) {
                if (engine::UiSystem* ui = engine::UiSystem::Of(*owner)) ui->BuildDrawList(list);
                auto& p = owner->platform();
                ads->Draw(list, {static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())});
            });
        }
        if (!options.headless) {
            int status = RunWindow(options, script, engine, *ads);
            if (status >= 0) return status;
        }
        return RunHeadless(options, script, engine, *ads);
    } catch (const TableError& e) {
        // A broken table arrives as one line naming the table, line, column and rule.
        std::cerr << e.what() << "\n";
        return kExitContentError;
    }
}
