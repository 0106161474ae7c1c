#include "engine/backends/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"

// The page makes the canvas's context while the program downloads (page.js), and the program's own
// request then gets that context back. When the render settings want other smoothing than the page
// guessed, the canvas is swapped for a fresh copy, since a canvas never takes a second context.
EM_JS(void, inkduel_fit_page_surface, (int antialias), {
    var surface = Module.inkduelSurface;
    if (!surface) return;
    surface.made = true;  // too late to make one now: the program makes its own
    if (!surface.context || surface.antialias == !!antialias) return;
    var old = Module.canvas, fresh = old.cloneNode(false);
    old.replaceWith(fresh);
    Module.canvas = fresh;
    surface.context = null;
});

namespace engine {

namespace {
enum PointerType { kDown, kMove, kUp };
}  // namespace

// Browser events, turned into the engine's primary pointer and back key.
struct WebInput {
    // The event lists all current touches, so those that did not change are skipped. Other fingers
    // are ignored while touchId_ or mouseDown_ holds the pointer.
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* user) {
        auto* b = static_cast<WebBackend*>(user);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            float x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                // The first finger down is the pointer until it lifts.
                if (b->touchId_ >= 0 || b->mouseDown_) continue;
                b->touchId_ = static_cast<int>(t.identifier);
                b->QueuePointer(kDown, x, y);
            } else if (static_cast<int>(t.identifier) == b->touchId_) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    b->QueuePointer(kMove, x, y);
                } else {
                    // Touch end and touch cancel both arrive here, so an interrupted touch also
                    // releases the pointer.
                    b->touchId_ = -1;
                    b->QueuePointer(kUp, x, y);
                }
            }
        }
        return EM_TRUE;  // no scrolling, zooming or mouse copies of the touch
    }
    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
        auto* b = static_cast<WebBackend*>(user);
        float x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (e->button != 0 || b->touchId_ >= 0) return EM_FALSE;
            b->mouseDown_ = true;
            b->QueuePointer(kDown, x, y);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            // Moves are queued with no button held too, so the engine also sees a hovering mouse.
            if (b->touchId_ >= 0) return EM_FALSE;
            b->QueuePointer(kMove, x, y);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
            // A release counts only if its press was accepted. A press ignored during a touch
            // therefore causes no stray PointerUp.
            if (e->button != 0 || !b->mouseDown_) return EM_FALSE;
            b->mouseDown_ = false;
            b->QueuePointer(kUp, x, y);
        }
        return EM_TRUE;
    }
    static EM_BOOL Key(int type, const EmscriptenKeyboardEvent* e, void* user) {
        auto* b = static_cast<WebBackend*>(user);
        const char* key = e->key;
        // Auto-repeat is dropped, so holding the key gives one press and one release.
        if (std::strcmp(key, "Escape") == 0 || std::strcmp(key, "GoBack") == 0 ||
            std::strcmp(key, "BrowserBack") == 0) {
            // Popups act on the release, so the back key arrives as a press and a release.
            if (type == EMSCRIPTEN_EVENT_KEYUP)
                b->QueueBack(false);
            else if (!e->repeat)
                b->QueueBack(true);
            return EM_TRUE;
        }
        if (type == EMSCRIPTEN_EVENT_KEYUP) return EM_FALSE;
        if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;  // the browser's own shortcuts
        // Typed text for a focused input field: one character (a named key is a longer word).
        std::string text;
        if (std::strcmp(key, "Backspace") == 0)
            text = "\b";
        else if (std::strcmp(key, "Enter") == 0)
            text = "\n";
        else if (IsOneCharacter(key))
            text = key;
        // Named keys such as "ArrowLeft" end up here and stay with the browser.
        if (text.empty()) return EM_FALSE;
        // Escape only fills the key field of a text event. The engine:: prefix is needed because
        // the function Key hides the enum inside this struct.
        b->engine_.input().Queue({InputEvent::Type::Text, {}, engine::Key::Escape, text});
        return EM_TRUE;
    }
    // The lead byte gives the length of the UTF-8 sequence, which must equal the whole string. For
    // "é" the lead is 0xC3, 0xC3 >> 5 is 6, so 2 bytes are expected. "Enter" starts with a 1-byte
    // lead but has 5 bytes and fails. Control characters and an empty string fail too.
    static bool IsOneCharacter(const char* utf8) {
        auto lead = static_cast<unsigned char>(utf8[0]);
        size_t len = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xe  ? 3
                     : (lead >> 3) == 0x1e ? 4
                                           : 0;
        return len > 0 && std::strlen(utf8) == len && lead >= 0x20;
    }
    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
        static_cast<WebBackend*>(user)->OnVisibility(e->hidden != 0);
        return EM_FALSE;
    }
};

WebBackend::WebBackend(Engine& engine, WebDesc desc) : engine_(engine), desc_(desc) {
    engine_.MakeCurrent();
    if (!dynamic_cast<RenderModule*>(engine_.renderModule()))
        engine_.SetRenderModule(std::make_unique<RenderModule>());
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    // Smoothed edges as the window has them, when the render settings ask for samples.
    attrs.antialias =
        static_cast<RenderModule*>(engine_.renderModule())->settings().multisample > 1 ? EM_TRUE : EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // The renderer draws with WebGL 1 alone; each extension switched on costs a round trip to the GPU
    // process before the first picture.
    attrs.enableExtensionsByDefault = EM_FALSE;
    inkduel_fit_page_surface(attrs.antialias);
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(desc_.canvas, &attrs);
    if (context <= 0) {
        Log::Error("WEB", "no WebGL context on " + std::string(desc_.canvas));
        return;
    }
    context_ = context;
    emscripten_webgl_make_context_current(context);
    UpdateCanvasSize();
    auto* module = static_cast<RenderModule*>(engine_.renderModule());
    if (!module->CreateGpuRenderer(0)) Log::Error("WEB", "the renderer did not start; the page stays empty");

    const char* c = desc_.canvas;
    emscripten_set_touchstart_callback(c, this, EM_TRUE, WebInput::Touch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, WebInput::Touch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, WebInput::Touch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, WebInput::Touch);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, WebInput::Mouse);
    emscripten_set_mousemove_callback(c, this, EM_TRUE, WebInput::Mouse);
    emscripten_set_mouseup_callback(c, this, EM_TRUE, WebInput::Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebInput::Key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebInput::Key);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, WebInput::Visibility);

    engine_.platform().vibrate = [] {
        EM_ASM({
            if (navigator.vibrate) navigator.vibrate(40);
        });
    };
}

WebBackend::~WebBackend() {
    if (!context_) return;
    // Listeners go first, so no event reaches a half-destroyed backend. The renderer follows, as
    // its GL objects belong to the context destroyed last. The call removes every HTML5 listener
    // of the module, not just those added here.
    emscripten_html5_remove_all_event_listeners();
    if (auto* module = dynamic_cast<RenderModule*>(engine_.renderModule())) module->DestroyGpuRenderer();
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

// True means the request was queued; the file is written at the end of the next OnAnimationFrame.
bool WebBackend::SaveScreenshot(const std::filesystem::path& path) {
    if (!context_) return false;
    pendingShots_.push_back(path);
    return true;
}

void WebBackend::UpdateCanvasSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(desc_.canvas, &w, &h);
    double ratio = emscripten_get_device_pixel_ratio();
    cssWidth_ = std::max(1.0, w);
    cssHeight_ = std::max(1.0, h);
    int pw = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    int ph = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    if (pw == pixelWidth_ && ph == pixelHeight_) return;
    pixelWidth_ = pw;
    pixelHeight_ = ph;
    // Setting a canvas's size clears and remakes its drawing buffer even when nothing changes, which
    // costs as much as a frame: the page may have given it this size already.
    int canvasWidth = 0, canvasHeight = 0;
    emscripten_get_canvas_element_size(desc_.canvas, &canvasWidth, &canvasHeight);
    if (canvasWidth != pw || canvasHeight != ph) emscripten_set_canvas_element_size(desc_.canvas, pw, ph);
    engine_.platform().SetScreenSize(pw, ph);
}

void WebBackend::QueuePointer(int type, float cssX, float cssY) {
    // CSS pixels from the upper left to canvas pixels from the lower left.
    float x = cssX * static_cast<float>(pixelWidth_ / cssWidth_);
    // With 1680 pixels for 640 CSS pixels, a cssY of 100 becomes 1680 - 262.5 = 1417.5.
    float y = static_cast<float>(pixelHeight_) - cssY * static_cast<float>(pixelHeight_ / cssHeight_);
    InputEvent::Type t = type == kDown   ? InputEvent::Type::PointerDown
                         : type == kMove ? InputEvent::Type::PointerMove
                                         : InputEvent::Type::PointerUp;
    engine_.input().Queue({t, Vec2{x, y}, Key::Escape, {}});
}

void WebBackend::QueueBack(bool down) {
    engine_.input().Queue({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, Key::Escape, {}});
}

void WebBackend::OnVisibility(bool hidden) {
    if (hidden) {
        // The tab may be closed from here on without another frame.
        EM_ASM({
            if (Module.inkduelStorage) Module.inkduelStorage.requestSync();
        });
        // Recording the count keeps the next frame from asking for the same sync again.
        syncedChanges_ = Files::ChangeCount();
    }
    // Repeated notices of the same state send no second pause or resume.
    if (hidden == paused_) return;
    paused_ = hidden;
    engine_.SendApplicationPause(hidden);
}

// Compares change counts, so many writes in one frame cause a single request.
void WebBackend::SyncStorageIfChanged() {
    uint64_t changes = Files::ChangeCount();
    if (changes == syncedChanges_) return;
    syncedChanges_ = changes;
    EM_ASM({
        if (Module.inkduelStorage) Module.inkduelStorage.requestSync();
    });
}

// frame_ and lastMs_ stay untouched, so the first real frame still counts as the first.
void WebBackend::PresentScene() {
    if (!context_ || !engine_.renderModule()) return;
    UpdateCanvasSize();
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    engine_.MakeCurrent();
    engine_.renderModule()->Render();
}

void WebBackend::OnAnimationFrame(double timeMs) {
    if (!context_) return;
    UpdateCanvasSize();
    // The first frame has no earlier timestamp and takes 1/60 s. Later ones use the difference, so
    // 1000 ms to 1020 ms gives 0.02 s.
    float dt = desc_.fixedDt || lastMs_ < 0 ? 1.f / 60.f : static_cast<float>((timeMs - lastMs_) / 1000.0);
    lastMs_ = timeMs;
    ++frame_;
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    engine_.MakeCurrent();
    // Runs before the engine frame, so a screenshot requested in this callback shows the frame
    // whose number it got.
    if (beforeFrame_) beforeFrame_(frame_);
    engine_.Frame(dt);
    // WebGL may discard the drawing buffer once the browser has composited it, so the picture must
    // be read before this callback returns.
    for (const auto& path : pendingShots_) ScreenCapture::SaveScreenshot(path);
    pendingShots_.clear();
    SyncStorageIfChanged();
}

}  // namespace engine
