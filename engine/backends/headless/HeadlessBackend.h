// Headless backend: runs the engine's frames with a fixed or measured dt and no window. Scripted input
// is queued by the caller before each frame.
#pragma once
#include <functional>

namespace engine {

class Engine;

struct HeadlessDesc {
    int width = 720;
    int height = 1280;
    bool fixedDt = true;  // 1/60 s a frame
};

class HeadlessBackend {
public:
    HeadlessBackend(Engine& engine, HeadlessDesc desc);
    // Runs until `frames` frames have run or `keepGoing` says stop; before each frame `beforeFrame` is
    // called with the number of the frame about to run (1-based).
    void Run(int frames, const std::function<void(int)>& beforeFrame);

private:
    Engine& engine_;
    HeadlessDesc desc_;
};

}  // namespace engine
