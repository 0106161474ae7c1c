// The desktop window and the headless loop that drive App natively.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "apps/inkduel/App.h"
#include "apps/inkduel/AsideWork.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "game/data/TableError.h"
#include "game/hub/HubEnums.h"

#ifdef INKDUEL_HAS_SDL
#include <SDL2/SDL.h>

#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/time/Coroutine.h"
#endif

namespace {

int RunHeadless(App& app) {
    engine::Engine& engine = app.engine();
    engine::HeadlessDesc desc;
    desc.width = engine.platform().screenWidth();
    desc.height = engine.platform().screenHeight();
    desc.fixedDt = true;
    // Nobody watches: only the frames a screenshot or an end-of-frame wait reads are built, and the
    // sounds move on without being mixed.
    desc.buildOnlyReadFrames = true;
    engine::HeadlessBackend backend(engine, desc);
    if (auto* mixer = dynamic_cast<engine::AudioMixer*>(engine.audioModule())) mixer->SetUnheard(true);
    app.SetScreenshot([&](const std::filesystem::path& p) { return backend.SaveScreenshot(p); });
    app.Start();
    backend.Run(app.HeadlessFrames(), [&](int frame) {
        app.BeforeFrame(frame);
        if (app.ReadsPictureOf(frame))
            if (auto* render = engine::RenderModule::Find()) render->BuildNextFrame();
    });
    return app.Finish();
}

#ifdef INKDUEL_HAS_SDL
// Watches for the home screen; with INKDUEL_REPORT_STARTUP set, prints the monotonic clock when the
// start-up picture and the first frame of the game scene have been presented, for the start-up
// comparison (bench/compare).
class StartupReport {
public:
    explicit StartupReport(bool on) : on_(on) {}
    // The start-up picture is on the screen.
    void Presented() {
        if (on_) Print("first-frame");
    }
    // True once, before the frame after the game scene's first one: the home screen is up.
    bool BeforeFrame(int frame) {
        if (gameFrame_ < 0 &&
            engine::SceneManager::GetActiveSceneIndex() == static_cast<int>(E_SCENE_TYPE::MAIN))
            gameFrame_ = frame;
        else if (gameFrame_ > 0 && frame == gameFrame_ + 1) {
            if (on_) Print("home");
            return true;
        }
        return false;
    }

private:
    static void Print(const char* what) {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        std::printf("inkduel-startup %s %lld\n", what,
                    static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
        std::fflush(stdout);
    }
    bool on_;
    int gameFrame_ = -1;
};

// The frame before which the audio device opens at the latest.
constexpr int kLatestAudioFrame = 30;

bool CanOpenWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    bool ok = SDL_GetNumVideoDisplays() > 0;
    SDL_Quit();
    return ok;
}

// Answers -1 when no window can be opened, so the caller runs headless instead.
int RunWindow(App& app) {
    const AppOptions& options = app.options();
    engine::Engine& engine = app.engine();
    engine::SdlDesc desc;
    desc.width = options.windowWidth;
    desc.height = options.windowHeight;
    desc.fixedDt = options.fixedDt;
    engine::SdlBackend backend(engine, desc);
    if (!backend.IsOpen()) {
        engine::Log::Warning("APP", "no desktop window (" + backend.error() + "); running headless");
        return -1;
    }
    app.SetScreenshot([&](const std::filesystem::path& p) { return backend.SaveScreenshot(p); });
    app.Start();
    StartupReport report(std::getenv("INKDUEL_REPORT_STARTUP") != nullptr);
    // The start-up picture goes up before the first frame, which may already build the game scene.
    backend.PresentScene();
    report.Presented();
    // The programs the home screen draws with are compiled while the picture is up, not in its frames.
    if (auto* render = engine::RenderModule::Find())
        while (!render->BuildNextProgram()) {
        }
    bool audioTried = false;
    backend.Run(options.frames.value_or(0), [&](int frame) {
        // Opening the device waits on the sound server: only once the home screen is up (or, should
        // the game scene be slow to come, after half a second of the start-up picture). The sound of
        // the frame before, which started the music, is heard from its start.
        if ((report.BeforeFrame(frame) || frame == kLatestAudioFrame) && !audioTried) {
            audioTried = true;
            engine::SdlAudioDevice::Open(engine, engine.time().unscaledDeltaTime);
        }
        app.BeforeFrame(frame);
    });
    int status = app.Finish();
    if (!options.screenshot.empty()) backend.Run(1);  // the window saves the next frame it renders
    engine.SetAudioModule(nullptr);                   // the device closes before the window goes
    app.SetScreenshot(nullptr);
    return status;
}
#else
bool CanOpenWindow() {
    return false;
}
int RunWindow(App&) {
    return -1;
}
#endif

}  // namespace

int RunApp(const std::vector<std::string>& args) {
    App app;
    try {
        if (std::optional<int> status = app.Setup(args)) return *status;
        if (app.options().hasWindowQuery) return CanOpenWindow() ? 0 : 1;
        // The music's bars are made on a spare core while the window opens, the start-up picture
        // shows and the game scene is built, so its first play, on the home screen's first frame,
        // finds it made.
        AsideWork music(app.MusicStep());
        // The font and the home screen's pictures the same way, so neither the game scene's first
        // build nor its first frame waits for them.
        app.PrepareAside();
        if (!app.options().headless) {
            int status = RunWindow(app);
            if (status >= 0) return status;
        }
        return RunHeadless(app);
    } catch (const TableError& e) {
        // A broken table arrives as one line naming the table, line, column and rule.
        std::cerr << e.what() << "\n";
        return kAppExitContentError;
    }
}
