// Desktop backend: an SDL2 window with a GL ES 2 context, opening in portrait 9:16 sized to fit the
// display, resizable. It turns the mouse and the first touch into the engine's primary pointer
// (screen pixels from the lower left), Escape and AC_Back into the back key (its press and its
// release) and typed text into text events; it pauses the application when the window is minimised
// or loses focus, and keeps the platform's screen size equal to the drawable size. Run calls
// Engine::Frame once per vsync.
// It installs a RenderModule when the engine has none; it owns the window and the context and must
// be destroyed before its engine.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class MeshOcclusion;

struct SdlDesc {
    std::string title = "Inkduel";
    int width = 0;  // 0: 9:16 fitted to the display
    int height = 0;
    bool vsync = true;
    bool fixedDt = false;  // 1/60 s a frame instead of the measured time
};

class SdlBackend {
public:
    SdlBackend(Engine& engine, SdlDesc desc);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False, with the reason in error(), when no window or context could be made.
    // Samples per pixel the window got (0: no multisampling).
    int multisample() const { return samples_; }
    // GL_RENDERER of the window's context, which names the driver.
    const std::string& glRenderer() const { return glRenderer_; }
    bool IsOpen() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    // Runs until the window closes, or `maxFrames` frames have run (0: no limit). Before each frame
    // `beforeFrame` gets the number of the frame about to run (1-based). Answers the frames run.
    int Run(int maxFrames, const std::function<void(int)>& beforeFrame = nullptr);
    // The next rendered frame as PNG, written before it is shown (a shown back buffer is gone).
    // False when there is no window.
    bool SaveScreenshot(const std::filesystem::path& path);
    // Draws the scene as it stands and presents it, outside the frame order: no time passes and no
    // game code runs. Used once before the first frame, so the start-up picture shows at once.
    void PresentScene();

private:
    // Window events and input of this frame; false when the window asks to close.
    bool PumpEvents();
    void UpdateScreenSize();
    void SetPaused(bool paused);

    Engine& engine_;
    SdlDesc desc_;
    std::string error_;
    int samples_ = 0;
    std::string glRenderer_;
    void* window_ = nullptr;     // SDL_Window
    void* glContext_ = nullptr;  // SDL_GLContext
    bool paused_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    long long touchFinger_ = -1;  // the finger that drives the pointer, -1 when none
    bool mouseDown_ = false;
    std::vector<std::filesystem::path> pendingShots_;
    std::unique_ptr<MeshOcclusion> occlusion_;  // on a software GL driver only
};

}  // namespace engine
