// The optional systems the frame loop drives at fixed points (see Engine::Frame). Each module is owned
// by the engine once installed; a missing module is simply skipped.
#pragma once

namespace engine {

struct InputState;
struct DrawList2D;

class IUiModule {
public:
    virtual ~IUiModule() = default;
    // Pointer and drag events of this frame's input, to the widgets under the pointer.
    virtual void DispatchInput(InputState& input) = 0;
    // What every canvas shows this frame, back to front; the render module calls it after LateUpdate.
    virtual void BuildDrawList(DrawList2D&) {}
};

class IPhysicsModule {
public:
    virtual ~IPhysicsModule() = default;
    // Trigger contacts after every FixedUpdate.
    virtual void Step(float fixedDeltaTime) = 0;
};

class IAnimationModule {
public:
    virtual ~IAnimationModule() = default;
    virtual void Advance(float deltaTime) = 0;
};

class IAudioModule {
public:
    virtual ~IAudioModule() = default;
    // Sound runs on real time: pausing or slowing the game does not stretch it.
    virtual void Advance(float unscaledDt) = 0;
};

class IRenderModule {
public:
    virtual ~IRenderModule() = default;
    virtual void Render() = 0;
};

}  // namespace engine
