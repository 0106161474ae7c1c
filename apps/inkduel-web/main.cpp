// The game in the page: the page has mounted the data folder, fetched the remote answer and the script
// and passes the run's options as arguments; main sets the program up and hands the frames to the
// browser's animation frame. The page reads the run's state through the exported functions below.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/inkduel-web/WebRemoteConfigService.h"
#include "apps/inkduel/App.h"
#include "apps/inkduel/StateDump.h"
#include "engine/backends/web/WebAudioDevice.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/Strings.h"
#include "game/data/TableError.h"
#include "game/hub/GameManager.h"

namespace {

struct WebRun {
    App app;
    std::unique_ptr<engine::WebBackend> backend;
    std::shared_ptr<WebRemoteConfigService> remoteConfig;
    std::string dump;         // the last state dump handed to the page
    double frameMsTotal = 0;  // CPU time spent in frames since the last read, for the benchmark
    int frameMsCount = 0;
    int status = -1;                        // the exit status once the run has ended
    bool pictureShown = false;              // the start-up picture is on the canvas
    bool audioOpened = false;               // the Web Audio device is open
    bool prepared = false;                  // the game scene's templates are built
    bool stopped = false;                   // another tab took the game: no more frames
    int backPresses = 0, backReleases = 0;  // back-key frames the game saw, for the tests
};

WebRun& Run() {
    static WebRun run;
    return run;
}

// Tells the page how the run ended; a content error arrives with its one line.
void End(int status, const std::string& message = {}) {
    WebRun& run = Run();
    run.status = status;
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    EM_ASM(
        {
            if (Module.inkduelEnded) Module.inkduelEnded($0, UTF8ToString($1));
        },
        status, message.c_str());
}

// How long one animation frame may spend on the templates before it yields to the browser (a part
// that takes longer still finishes in its frame).
constexpr double kPrepareBudgetMs = 10;

// Between the start-up picture and the first frame: the audio device, then the game scene's templates,
// as many parts an animation frame as the budget allows.
void Prepare(WebRun& run) {
    if (!run.audioOpened) {
        // Making the audio context takes a while in some browsers: only once the picture is up.
        engine::WebAudioDevice::Open(run.app.engine());
        run.audioOpened = true;
        return;
    }
    double begin = emscripten_get_now();
    do {
        run.prepared = run.app.PrepareStep();
    } while (!run.prepared && emscripten_get_now() - begin < kPrepareBudgetMs);
}

EM_BOOL OnFrame(double timeMs, void*) {
    WebRun& run = Run();
    if (run.stopped) return EM_FALSE;
    try {
        // The start-up picture first, as the desktop shows it, then the preparation over the next
        // animation frames; the game's frames follow, so their numbers and times are as natively.
        if (!run.pictureShown) {
            run.backend->PresentScene();
            run.pictureShown = true;
            return EM_TRUE;
        }
        if (!run.prepared) {
            Prepare(run);
            return EM_TRUE;
        }
        if (run.remoteConfig) run.remoteConfig->Poll();
        double begin = emscripten_get_now();
        run.backend->OnAnimationFrame(timeMs);
        run.backPresses += engine::Input::GetKeyDown(engine::Key::Escape) ? 1 : 0;
        run.backReleases += engine::Input::GetKeyUp(engine::Key::Escape) ? 1 : 0;
        run.frameMsTotal += emscripten_get_now() - begin;
        ++run.frameMsCount;
        std::optional<int> limit = run.app.options().frames;
        if (run.app.failed() || (limit && run.backend->frame() >= *limit)) {
            End(run.app.Finish());
            return EM_FALSE;
        }
    } catch (const TableError& e) {
        End(kAppExitContentError, e.what());
        return EM_FALSE;
    }
    return EM_TRUE;
}

}  // namespace

extern "C" {

// The current state as JSON text, the same object as the native state dump.
EMSCRIPTEN_KEEPALIVE const char* inkduel_state_dump() {
    WebRun& run = Run();
    run.dump = BuildStateDump().dump();
    return run.dump.c_str();
}

// 1 once the start-up picture has been drawn (before the first frame), else 0.
EMSCRIPTEN_KEEPALIVE int inkduel_picture_shown() {
    return Run().pictureShown ? 1 : 0;
}

// Frames run so far.
EMSCRIPTEN_KEEPALIVE int inkduel_frame() {
    return Run().backend ? Run().backend->frame() : 0;
}

// Where the active, visible button bound to `name` (or else the input field of that name) is, as JSON
// [x, y, width, height] in reference pixels (a button's touch area) from the lower left (as script points),
// or null; tests touch it where a player would.
EMSCRIPTEN_KEEPALIVE const char* inkduel_widget_rect(const char* name) {
    WebRun& run = Run();
    run.dump = "null";
    engine::UiSystem* ui = engine::UiSystem::Of(run.app.engine());
    engine::GameObject* widget = nullptr;
    engine::Button* button = ui ? ui->FindActiveButton(name) : nullptr;
    if (button)
        widget = &button->gameObject();
    else if (engine::InputField* field = ui ? ui->FindInputField(name) : nullptr)
        widget = &field->gameObject();
    auto* rect = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) {
        // A button answers the area that takes a touch, which may be larger than its picture.
        engine::Rect r = button ? button->TouchRect(rect->rectInReference()) : rect->rectInReference();
        run.dump = nlohmann::json::array({r.x, r.y, r.width, r.height}).dump();
    }
    return run.dump.c_str();
}

// A reference point (720 x 1280, lower left) in canvas pixels from the lower left, as JSON [x, y]: where
// on the letterboxed canvas a script point lies.
EMSCRIPTEN_KEEPALIVE const char* inkduel_reference_to_screen(float x, float y) {
    WebRun& run = Run();
    engine::Vec2 p = engine::UiSystem::ReferenceToScreen({x, y});
    run.dump = nlohmann::json::array({p.x, p.y}).dump();
    return run.dump.c_str();
}

// The mean time a frame took on the main thread since the last call, in milliseconds.
EMSCRIPTEN_KEEPALIVE double inkduel_take_frame_ms() {
    WebRun& run = Run();
    double mean = run.frameMsCount ? run.frameMsTotal / run.frameMsCount : 0;
    run.frameMsTotal = 0;
    run.frameMsCount = 0;
    return mean;
}

// What the game was told outside the pointer, as JSON: the frames that saw the back key pressed and
// released, and whether the game manager holds the application paused.
EMSCRIPTEN_KEEPALIVE const char* inkduel_app_signals() {
    WebRun& run = Run();
    GameManager* gm = run.app.engine().FindObjectOfType<GameManager>();
    run.dump = nlohmann::json{{"backPresses", run.backPresses},
                              {"backReleases", run.backReleases},
                              {"paused", gm ? nlohmann::json(gm->IsApplicationPause()) : nlohmann::json()}}
                   .dump();
    return run.dump.c_str();
}

// What the reading and motion choices hand the renderer, as JSON: the texts' scale and whether the
// drawn-only effects run (the page's font size and reduced-motion wish are their defaults).
EMSCRIPTEN_KEEPALIVE const char* inkduel_reading() {
    WebRun& run = Run();
    auto* render = dynamic_cast<engine::RenderModule*>(run.app.engine().renderModule());
    run.dump = render ? nlohmann::json{{"textScale", render->settings().textScale},
                                       {"renderOnlyEffects", render->settings().renderOnlyEffects}}
                            .dump()
                      : "null";
    return run.dump.c_str();
}

// Another tab takes the game: the game is paused as when the tab is hidden (which hands the data folder
// to the page's sync) and no frame runs after this one.
EMSCRIPTEN_KEEPALIVE void inkduel_stop() {
    WebRun& run = Run();
    run.stopped = true;
    if (run.backend) run.backend->OnVisibility(true);
}

// The exit status once the run has ended, -1 while it runs.
EMSCRIPTEN_KEEPALIVE int inkduel_status() {
    return Run().status;
}
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    WebRun& run = Run();
    try {
        AppEnvironment env;
        env.contentDir = "/content";
        env.remoteConfig = [&run](const std::filesystem::path& file, bool) {
            run.remoteConfig = std::make_shared<WebRemoteConfigService>(
                file, [] { return EM_ASM_INT({ return Module.inkduelRemoteSettled ? 1 : 0; }) != 0; });
            return run.remoteConfig;
        };
        if (std::optional<int> status = run.app.Setup(args, env)) {
            End(*status);
            return *status;
        }
        // The page carries one language's texts and glyphs: another one chosen is fetched by a new start.
        strings::SetOnLanguageChange("page", [] {
            EM_ASM(
                {
                    if (Module.inkduelLanguageChosen) Module.inkduelLanguageChosen(UTF8ToString($0));
                },
                strings::Current().c_str());
        });
        engine::WebDesc desc;
        desc.fixedDt = run.app.options().fixedDt;
        run.backend = std::make_unique<engine::WebBackend>(run.app.engine(), desc);
        engine::WebBackend* backend = run.backend.get();
        run.app.SetScreenshot(
            [backend](const std::filesystem::path& p) { return backend->SaveScreenshot(p); });
        run.backend->SetBeforeFrame([](int frame) { Run().app.BeforeFrame(frame); });
        run.app.Start();
    } catch (const TableError& e) {
        End(kAppExitContentError, e.what());
        return kAppExitContentError;
    }
    emscripten_request_animation_frame_loop(OnFrame, nullptr);
    return 0;
}
