/*
 * Runs the engine in an SDL window with a GL ES 2 context. The constructor chooses a size and
 * sample count, opens the window and starts the renderer; window_ stays null if that fails, and
 * Run, PresentScene and SaveScreenshot then do nothing. Each pass of Run drains SDL's events into
 * the engine's input queue, runs one frame, writes the screenshots asked for and swaps the
 * buffers. Window and application events also feed the pause state, which reaches the engine only
 * when it changes.
 */
#include "engine/backends/sdl/SdlBackend.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshOcclusion.h"
#include "engine/render/Multisample.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

namespace {
SDL_Window* Win(void* w) {
    return static_cast<SDL_Window*>(w);
}

// GL_RENDERER of the current context.
std::string RendererName() {
    // Null when no context is current, and a std::string must not be built from null.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// A window of `samples` per pixel (fewer when the display has none) with its current context; false
// with error_ set when neither could be made.
bool OpenWindow(const std::string& title, int w, int h, int samples, Uint32 flags, SDL_Window*& window,
                SDL_GLContext& context, std::string& error) {
    // SDL reads these attributes when it creates a window, so they are set again before a retry.
    // One sample per pixel counts as none.
    auto multisample = [](int n) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, n > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, n > 1 ? n : 0);
    };
    multisample(samples);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    auto open = [&] {
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    };
    window = open();
    // Asked for 4 samples, the attempts are 4 with 24-bit depth, none with 24, then none with 16.
    // Each step keeps what the previous one gave up.
    if (!window && samples > 1) {
        // No multisampled visual: plain edges rather than no window.
        multisample(0);
        window = open();
    }
    if (!window) {
        // Some displays offer no 24-bit depth with GL ES; 16 bits still draw the scene.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        window = open();
    }
    if (!window) {
        error = std::string("SDL_CreateWindow: ") + SDL_GetError();
        Log::Error("SDL", error);
        return false;
    }
    // The new context is also made current, so the caller can query GL straight away.
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
        Log::Error("SDL", error);
        SDL_DestroyWindow(window);
        // Callers tell success by the window pointer too, so it must not keep a destroyed window.
        window = nullptr;
        return false;
    }
    return true;
}

bool IsBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}
}  // namespace

// Returns early with error_ set when SDL or the window cannot be had. A renderer that does not
// start is only logged, and the window stays open.
SdlBackend::SdlBackend(Engine& engine, SdlDesc desc) : engine_(engine), desc_(std::move(desc)) {
    engine_.MakeCurrent();
    // From here on the module is known to be a RenderModule, which the static_casts below depend
    // on.
    if (!dynamic_cast<RenderModule*>(engine_.renderModule()))
        engine_.SetRenderModule(std::make_unique<RenderModule>());
    // Touches are read as touches; SDL's mouse copies of them would press the pointer twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL_Init: ") + SDL_GetError();
        Log::Error("SDL", error_);
        return;
    }
    int w = desc_.width, h = desc_.height;
    // Either dimension at zero or below discards both, and the size is taken from the display.
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{0, 0, 720, 1280};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
        // The tallest 9:16 window that fits, with a margin for the window frame.
        h = static_cast<int>(usable.h * 0.92f);
        // With 1040 usable rows h is 956 and w is 537, rounded down.
        w = h * 9 / 16;
        // The height alone can give too wide a window. A usable area of 600 by 1200 gives 1104
        // rows and 621 columns; the width then leads, for 552 by 981.
        if (w > usable.w) {
            w = static_cast<int>(usable.w * 0.92f);
            h = w * 16 / 9;
        }
    }
    // These hold for every window opened below; OpenWindow itself sets only samples and depth.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const RenderSettings& settings = static_cast<RenderModule*>(engine_.renderModule())->settings();
    int samples = settings.multisample;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    if (samples > 1 && !settings.multisampleOnSoftwareGl) {
        // The driver is known only from a context: a hidden window without samples asks it, and stays
        // when the driver is a software one.
        if (OpenWindow(desc_.title, w, h, 0, flags | SDL_WINDOW_HIDDEN, window, context, error_)) {
            // Zero means the driver should go without multisampling, which this window already
            // does, so it is shown as it is. Otherwise it is thrown away, because the sample count
            // of a window is fixed when it is created.
            if (ChooseSamples(samples, false, RendererName()) == 0) {
                SDL_ShowWindow(window);
            } else {
                SDL_GL_DeleteContext(context);
                SDL_DestroyWindow(window);
                window = nullptr;
                context = nullptr;
            }
        }
    }
    // Reached without a window when no probe was needed, when the probe failed, or when it found a
    // driver that should get samples.
    if (!window && !OpenWindow(desc_.title, w, h, samples, flags, window, context, error_)) {
        SDL_Quit();
        return;
    }
    window_ = window;
    glContext_ = context;
    glRenderer_ = RendererName();
    // The display may have given fewer samples than requested, so the count is read back from the
    // context.
    int buffers = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0)
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
    SDL_GL_SetSwapInterval(desc_.vsync ? 1 : 0);
    // The engine learns the drawable size before the renderer is created.
    UpdateScreenSize();
    auto* module = static_cast<RenderModule*>(engine_.renderModule());
    // Framebuffer 0 is the window's own back buffer.
    if (!module->CreateGpuRenderer(0)) {
        Log::Error("SDL", "the renderer did not start; the window stays empty");
    } else if (IsSoftwareGlRenderer(glRenderer_)) {
        // A software driver pays for every hidden row it fills; a GPU fills them for less than
        // finding them costs.
        occlusion_ = std::make_unique<MeshOcclusion>();
        module->SetMeshRows(occlusion_->Finder());
    }
    // SDL sends SDL_TEXTINPUT events only while text input is started.
    SDL_StartTextInput();
}

// The renderer's GL objects go first, while their context is current, then the context, the window
// and SDL itself. Without a window there is nothing here to undo.
SdlBackend::~SdlBackend() {
    if (!window_) return;
    SDL_GL_MakeCurrent(Win(window_), static_cast<SDL_GLContext>(glContext_));
    if (auto* module = dynamic_cast<RenderModule*>(engine_.renderModule())) module->DestroyGpuRenderer();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    SDL_DestroyWindow(Win(window_));
    SDL_Quit();
}

// Uses drawable pixels, which outnumber window units on a high-density display. The lower bound of
// 1 keeps a zero size from reaching the engine.
void SdlBackend::UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Win(window_), &w, &h);
    engine_.platform().SetScreenSize(std::max(1, w), std::max(1, h));
}

// Passes on changes only, so callers may repeat the same state without the engine hearing of it
// twice.
void SdlBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine_.SendApplicationPause(paused);
}

// Drains the whole SDL queue and returns false once a quit has been seen. Mouse and touch share
// one pointer: whichever goes down first holds it until released, and presses from the other are
// ignored meanwhile.
bool SdlBackend::PumpEvents() {
    InputState& input = engine_.input();
    int winW = 1, winH = 1, drawW = 1, drawH = 1;
    SDL_GetWindowSize(Win(window_), &winW, &winH);
    SDL_GL_GetDrawableSize(Win(window_), &drawW, &drawH);
    // Window points to drawable pixels, y flipped so the origin is the lower left.
    auto fromWindow = [&](int x, int y) {
        // In a 360 by 640 window with a 720 by 1280 drawable both scales are 2, so a click at (90,
        // 160) becomes (180, 960).
        float sx = static_cast<float>(drawW) / std::max(1, winW),
              sy = static_cast<float>(drawH) / std::max(1, winH);
        return Vec2{x * sx, drawH - y * sy};
    };
    // SDL gives touch positions as fractions of the window, so (0.25, 0.25) on a 720 by 1280
    // drawable is also (180, 960).
    auto fromTouch = [&](float nx, float ny) { return Vec2{nx * drawW, drawH - ny * drawH}; };
    // Key::Escape only fills the key field here; a pointer event carries no key.
    auto pointer = [&](InputEvent::Type type, Vec2 p) { input.Queue({type, p, Key::Escape, {}}); };

    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on, so events behind the quit are still handled.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateScreenSize();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    default:
                        break;
                }
                // Both conditions must clear before the game resumes: a restored window stays
                // paused until it also has the focus.
                SetPaused(minimised_ || !focused_);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // Pauses whatever the window flags say; coming back to the foreground goes by the
                // flags again.
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(minimised_ || !focused_);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    touchFinger_ >= 0)
                    break;
                // Remembered so that a release is queued only for a press that was queued. A press
                // ignored during a touch leaves no stray PointerUp.
                mouseDown_ = true;
                pointer(InputEvent::Type::PointerDown, fromWindow(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || touchFinger_ >= 0) break;
                // Sent whether or not a button is held, so hovering moves the pointer too.
                pointer(InputEvent::Type::PointerMove, fromWindow(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                    break;
                mouseDown_ = false;
                pointer(InputEvent::Type::PointerUp, fromWindow(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
                // The first finger down is the primary pointer until it lifts.
                if (touchFinger_ >= 0 || mouseDown_) break;
                touchFinger_ = static_cast<long long>(e.tfinger.fingerId);
                pointer(InputEvent::Type::PointerDown, fromTouch(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                // Other fingers have no effect while the primary one is down.
                if (static_cast<long long>(e.tfinger.fingerId) != touchFinger_) break;
                pointer(InputEvent::Type::PointerMove, fromTouch(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (static_cast<long long>(e.tfinger.fingerId) != touchFinger_) break;
                // A finger still resting on the screen does not take over; the next FINGERDOWN
                // does.
                touchFinger_ = -1;
                pointer(InputEvent::Type::PointerUp, fromTouch(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
                // Key repeats are dropped, so holding the key gives one press.
                if (IsBackKey(e.key.keysym.sym) && !e.key.repeat)
                    input.Queue({InputEvent::Type::KeyDown, {}, Key::Escape, {}});
                break;
            case SDL_KEYUP:
                // Popups act on the release, so the back key arrives as a press and a release.
                if (IsBackKey(e.key.keysym.sym)) input.Queue({InputEvent::Type::KeyUp, {}, Key::Escape, {}});
                break;
            case SDL_TEXTINPUT:
                // One event may carry several characters, as UTF-8.
                input.Queue({InputEvent::Type::Text, {}, Key::Escape, e.text.text});
                break;
            default:
                break;
        }
    }
    return open;
}

// Runs until the window is closed when maxFrames is zero or less, otherwise at most that many
// frames. Returns the number of frames run.
int SdlBackend::Run(int maxFrames, const std::function<void(int)>& beforeFrame) {
    if (!window_) return 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    int frame = 0;
    while (maxFrames <= 0 || frame < maxFrames) {
        // Events come before the frame so that it sees their input. A quit ends the loop before
        // the frame is counted.
        if (!PumpEvents()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        // The first measured step covers only the time since Run began. A difference of 20000
        // ticks at 1000000 a second gives 0.02 s.
        float dt = desc_.fixedDt ? 1.f / 60.f : static_cast<float>((now - last) / freq);
        last = now;
        ++frame;
        // Made current before beforeFrame, so the callback may use both GL and the engine.
        SDL_GL_MakeCurrent(Win(window_), static_cast<SDL_GLContext>(glContext_));
        engine_.MakeCurrent();
        if (beforeFrame) beforeFrame(frame);
        engine_.Frame(dt);
        // The back buffer still holds this frame here; after the swap its contents are undefined.
        for (const auto& path : pendingShots_) ScreenCapture::SaveScreenshot(path);
        pendingShots_.clear();
        // Swapped only after the frame's end-of-frame readers have read the back buffer.
        SDL_GL_SwapWindow(Win(window_));
        if (minimised_) SDL_Delay(16);  // no vsync to wait on while hidden
    }
    return frame;
}

// Draws and shows the scene without advancing the engine: no events are read, no time passes and
// waiting screenshots stay queued.
void SdlBackend::PresentScene() {
    if (!window_ || !engine_.renderModule()) return;
    SDL_GL_MakeCurrent(Win(window_), static_cast<SDL_GLContext>(glContext_));
    engine_.MakeCurrent();
    engine_.renderModule()->Render();
    SDL_GL_SwapWindow(Win(window_));
}

// Only queues the path, so true means accepted and not yet written. Run writes it after its next
// engine frame; a call from beforeFrame gets the frame about to run.
bool SdlBackend::SaveScreenshot(const std::filesystem::path& path) {
    if (!window_) return false;
    pendingShots_.push_back(path);
    return true;
}

}  // namespace engine
