// Browser backend: the page's canvas with a WebGL 1 context for the GL ES 2 renderer, driven by the
// browser's animation frame (no loop of its own). The canvas fills the window at devicePixelRatio and
// the engine letterboxes it to 9:16 as on the desktop. Touch (first finger only) and the mouse are the
// one pointer, Escape and the browser's back key are the back key, the page's visibility pauses the
// application, and every change to the data folder is flushed to IndexedDB (one sync at a time,
// another one after it when more changed).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace engine {

class Engine;

struct WebDesc {
    const char* canvas = "#canvas";
    bool fixedDt = false;  // 1/60 s a frame instead of the measured time
};

class WebBackend {
public:
    WebBackend(Engine& engine, WebDesc desc);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    bool IsOpen() const { return context_ != 0; }
    // Before each frame `beforeFrame` gets the number of the frame about to run (1-based).
    void SetBeforeFrame(std::function<void(int)> beforeFrame) { beforeFrame_ = std::move(beforeFrame); }
    int frame() const { return frame_; }
    bool paused() const { return paused_; }
    // The rendered frame as PNG, written right after the frame while its picture is still there.
    bool SaveScreenshot(const std::filesystem::path& path);

    // One frame at the browser's animation-frame time; the program requests the frames (so it can
    // wrap each in its own error handling) and calls this from the callback.
    void OnAnimationFrame(double timeMs);
    // Draws the scene as it stands, outside the frame order: no time passes and no game code runs.
    // Called from the first animation frame, so the start-up picture shows before the first frame.
    void PresentScene();
    void OnVisibility(bool hidden);
    void QueuePointer(int type, float cssX, float cssY);
    void QueueBack(bool down);

private:
    void UpdateCanvasSize();
    void SyncStorageIfChanged();

    Engine& engine_;
    WebDesc desc_;
    intptr_t context_ = 0;
    std::function<void(int)> beforeFrame_;
    std::vector<std::filesystem::path> pendingShots_;
    bool paused_ = false;
    int frame_ = 0;
    double lastMs_ = -1;
    double cssWidth_ = 1, cssHeight_ = 1;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    uint64_t syncedChanges_ = 0;
    int touchId_ = -1;  // the finger that drives the pointer, -1 when none
    bool mouseDown_ = false;

    friend struct WebInput;
};

}  // namespace engine
