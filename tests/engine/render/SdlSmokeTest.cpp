// The desktop window, when a display is there (run under xvfb-run); skipped otherwise.
#ifdef INKDUEL_HAS_SDL
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "RenderFixture.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Input.h"
#include "engine/time/Coroutine.h"

using namespace engine;

namespace {

// Reads one pixel at the end of every frame, after the render phase.
class PixelReader : public Behaviour {
public:
    INKDUEL_COMPONENT(PixelReader)
    Vec2 at;
    Color32 seen{};
    // Stays false until a capture has succeeded, so a test can tell a pixel really read from the
    // default value of seen.
    bool read = false;
    void Start() override { StartCoroutine(ReadLoop()); }
    Coroutine ReadLoop() {
        while (true) {
            co_await WaitForEndOfFrame();
            auto tex = ScreenCapture::Capture({at.x, at.y, 1, 1});
            if (tex) {
                seen = tex->GetPixel32(0, 0);
                read = true;
            }
            co_await NextFrame();
        }
    }
};

// Keeps the argument of each pause callback in order, so a test can check how many calls came as
// well as which way each one went.
class PauseRecorder : public Behaviour {
public:
    INKDUEL_COMPONENT(PauseRecorder)
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Counts the frames that saw the back key pressed and released, read in Update as a popup reads it.
class BackKeyReader : public Behaviour {
public:
    INKDUEL_COMPONENT(BackKeyReader)
    int presses = 0, releases = 0;
    void Update() override {
        presses += Input::GetKeyDown(Key::Escape) ? 1 : 0;
        releases += Input::GetKeyUp(Key::Escape) ? 1 : 0;
    }
};

// Queues a key event as SDL itself would. SDL_PushEvent copies the event, so the local may go out
// of scope; the engine's input changes only once a later Run handles the queue.
void PushKey(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// A 180 x 320 window on the display; the test is skipped when there is none.
class SdlWindow : public ::testing::Test {
protected:
    // The platform is set before the backend is built on the engine. A skip here also keeps the
    // test body from running, so the tests use backend without checking that it holds a value.
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (use xvfb-run)";
        engine.SetPlatform(rendertest::MakePlatform(180, 320));
        backend.emplace(engine, SdlDesc{"smoke", 180, 320, false, true});
        if (!backend->IsOpen()) GTEST_SKIP() << "no window: " << backend->error();
    }
    Engine engine;
    std::optional<SdlBackend> backend;  // destroyed before the engine
};

}  // namespace

TEST_F(SdlWindow, OpensDrawsAndMapsThePointerFromTheLowerLeft) {
    EXPECT_EQ(engine.platform().screenWidth(), 180);
    EXPECT_EQ(engine.platform().screenHeight(), 320);
    rendertest::MakeOrthoCamera(5, {1, 0, 0, 1});
    auto* reader = GameObject::Create("reader")->AddComponent<PixelReader>();
    // The middle of the 180 x 320 window. The scene has no meshes or sprites, so the pixel read
    // there is the camera's red background.
    reader->at = {90, 160};

    backend->Run(2, [&](int frame) {
        if (frame != 2) return;
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        // An ordinary mouse id; SDL marks clicks it makes up from touches with SDL_TOUCH_MOUSEID
        // instead.
        e.button.which = 0;
        e.button.x = 10;
        e.button.y = 20;
        SDL_PushEvent(&e);
    });
    ASSERT_TRUE(reader->read);
    EXPECT_EQ(reader->seen, (Color32{255, 0, 0, 255}));
    // The push lands in the next frame's events.
    backend->Run(1);
    EXPECT_TRUE(engine.input().pointerHeld);
    EXPECT_FLOAT_EQ(engine.input().pointerPosition.x, 10);
    // SDL counts y down from the top and the engine up from the bottom: 320 - 20 = 300.
    EXPECT_FLOAT_EQ(engine.input().pointerPosition.y, 300);

    // A finger does not take over while the mouse holds the pointer; after release it does.
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    up.button.x = 10;
    up.button.y = 20;
    SDL_PushEvent(&up);
    backend->Run(1);
    EXPECT_FALSE(engine.input().pointerHeld);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, again from the top left: x is 0.5 *
    // 180 = 90, y is 320 - 0.25 * 320 = 240.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    // A second finger at x = 0.9 * 180 = 162, queued for the same frame. The pointer is still
    // expected at 90, so the finger that came first keeps it.
    SDL_Event second = finger;
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.9f;
    SDL_PushEvent(&second);
    backend->Run(1);
    EXPECT_TRUE(engine.input().pointerHeld);
    EXPECT_FLOAT_EQ(engine.input().pointerPosition.x, 90);
    EXPECT_FLOAT_EQ(engine.input().pointerPosition.y, 240);
}

TEST_F(SdlWindow, FocusLossPausesAndEscapeIsTheBackKey) {
    auto* rec = GameObject::Create("rec")->AddComponent<PauseRecorder>();
    backend->Run(1);
    // Drops whatever was recorded during the first frame, so the counts below come from the pushed
    // events alone.
    rec->calls.clear();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    backend->Run(1);
    EXPECT_EQ(rec->calls, (std::vector<bool>{true}));  // once, however many reasons
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    backend->Run(1);
    EXPECT_EQ(rec->calls.size(), 1u);  // still without focus
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    backend->Run(1);
    EXPECT_EQ(rec->calls, (std::vector<bool>{true, false}));

    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    backend->Run(1);
    EXPECT_TRUE(engine.input().escapeDown);
    backend->Run(1);
    // The press lasts one frame, even though no key-up has been pushed.
    EXPECT_FALSE(engine.input().escapeDown);
}

TEST_F(SdlWindow, TheBackKeyArrivesPressedAndReleasedAsPopupsReadIt) {
    auto* reader = GameObject::Create("reader")->AddComponent<BackKeyReader>();
    backend->Run(1);
    // SDLK_AC_BACK is the key SDL reports for Android's back button; both keys must behave alike.
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(sym));
        // One reader serves both keys, so its counts start again for each.
        reader->presses = reader->releases = 0;
        PushKey(SDL_KEYDOWN, sym);
        backend->Run(1);
        EXPECT_TRUE(engine.input().escapeDown);
        EXPECT_FALSE(engine.input().escapeUp);
        // The key held down repeats: still one press.
        PushKey(SDL_KEYDOWN, sym, true);
        backend->Run(1);
        EXPECT_EQ(reader->presses, 1);
        EXPECT_EQ(reader->releases, 0);
        PushKey(SDL_KEYUP, sym);
        backend->Run(1);
        EXPECT_TRUE(engine.input().escapeUp);
        EXPECT_EQ(reader->releases, 1);
        // One more frame with no events shows that the release, too, is reported once.
        backend->Run(1);
        EXPECT_FALSE(engine.input().escapeUp);
        EXPECT_EQ(reader->presses, 1);
        EXPECT_EQ(reader->releases, 1);
    }
    // Other keys are not the back key.
    reader->presses = reader->releases = 0;
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushKey(SDL_KEYUP, SDLK_a);
    // Two frames, so that a press or release reported a frame late would be counted too.
    backend->Run(2);
    EXPECT_EQ(reader->presses, 0);
    EXPECT_EQ(reader->releases, 0);
}
#endif
