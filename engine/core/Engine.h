// Engine: the world one game process runs in. It holds the scenes (played, persistent, templates), the
// update lists, delayed calls, coroutines, tweens, time, input and the platform, and runs one frame per
// Frame(dt) call. It never owns a loop: a backend (window, browser, headless) calls Frame.
// Game code reaches it through the static facades (Time, Input, SceneManager) or Engine::Current().
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Modules.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/time/CoroutineFwd.h"
#include "engine/time/Tween.h"
#include "engine/time/WallClock.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Platform;

struct TimeState {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    float deltaTime = 0;      // scaled; the fixed step inside FixedUpdate
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

using SceneBuilder = std::function<void()>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the running code belongs to; set on construction.
    static Engine& Current();
    static bool HasCurrent();
    void MakeCurrent();

    // One frame, in the fixed order written out in FrameLoop.cpp. A call from inside a frame (a
    // behaviour calling Frame) is a fault: it asserts, and is refused where asserts are off.
    void Frame(float dt);
    bool InFrame() const { return inFrame_; }

    // Scenes are built by index by content builders.
    void RegisterScene(int buildIndex, SceneBuilder builder);
    // Deferred to the end of the frame; everything not kept across loads is destroyed first.
    void LoadScene(int buildIndex);
    // Loads at once; for start-up and tests.
    void LoadSceneNow(int buildIndex);
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    Scene& templateStore() { return *templates_; }
    int sceneLoadCount() const { return sceneLoadCount_; }

    // Objects created between Begin and End go to the template store and never update.
    void BeginTemplates();
    void EndTemplates();
    bool BuildingTemplates() const { return creationTarget_ == templates_.get(); }

    void Destroy(GameObject* o);
    // Destroys the object once `delay` scaled seconds have passed (at the end of that frame).
    void Destroy(GameObject* o, float delay);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* o);
    void DontDestroyOnLoad(GameObject* o);
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                            bool worldPositionStays = false);

    TimeState& time() { return time_; }
    // The calendar clock; stepped by the frames when runs must repeat (see WallClock).
    WallClock& wallClock() { return wallClock_; }
    WallClock::Clock::time_point WallNow() const { return wallClock_.Now(time_.unscaledTime); }
    InputState& input() { return input_; }
    Platform& platform() { return *platform_; }
    void SetPlatform(std::unique_ptr<Platform> platform);
    TweenSystem& tweens() { return tweens_; }

    void SetUiModule(std::unique_ptr<IUiModule> m) { ui_ = std::move(m); }
    void SetPhysicsModule(std::unique_ptr<IPhysicsModule> m) { physics_ = std::move(m); }
    void SetAnimationModule(std::unique_ptr<IAnimationModule> m) { animation_ = std::move(m); }
    void SetRenderModule(std::unique_ptr<IRenderModule> m) { render_ = std::move(m); }
    void SetAudioModule(std::unique_ptr<IAudioModule> m) { audio_ = std::move(m); }
    IUiModule* uiModule() const { return ui_.get(); }
    IPhysicsModule* physicsModule() const { return physics_.get(); }
    IAnimationModule* animationModule() const { return animation_.get(); }
    IRenderModule* renderModule() const { return render_.get(); }
    IAudioModule* audioModule() const { return audio_.get(); }

    // Sent to every live behaviour (application pause or resume).
    void SendApplicationPause(bool paused);

    // Every live object of the played and persistent scenes, in creation order.
    template <class Fn>
    void ForEachLiveObject(Fn&& fn);
    // Every component of the kind on a live object, in the order ForEachLiveObject and each
    // object's component list meet them, from the scenes' registries instead of a scan.
    template <class T, class Fn>
    void ForEachLiveComponent(ComponentKind kind, Fn&& fn);
    // The first active component of type T in the played or persistent scene.
    template <class T>
    T* FindObjectOfType();

    // Used by GameObject, Behaviour and Instantiate.
    Scene* CreationTarget() const { return creationTarget_; }
    bool IsBuildingScene() const { return buildingScene_; }
    void OnBehaviourAttached(Behaviour& b);
    void OnActivationChanged(const std::vector<GameObject*>& changed);
    void AwakeTree(GameObject& root);
    void Adopt(GameObject* o, Scene* into);

    // Delayed calls and coroutines of behaviours.
    void AddInvoke(Behaviour& b, std::string_view method, float delay, float repeatRate);
    void CancelInvoke(Behaviour& b, std::string_view method);  // empty name: all of b's
    bool IsInvoking(const Behaviour& b, std::string_view method) const;
    uint64_t StartCoroutine(Behaviour& b, Coroutine routine);
    void StopCoroutine(Behaviour& b, uint64_t id);
    void StopAllCoroutines(Behaviour& b);
    size_t RunningCoroutineCount() const;
    // Whether a coroutine waits for the end of this frame: the only code in a frame that may read the
    // rendered screen.
    bool WaitsForEndOfFrame() const;

private:
    // The phases of Frame, in order.
    void BeginFrameTime(float dt);
    void ProcessInput();
    void RunPendingStarts();
    void RunFixedSteps();
    void RunUpdate();
    void RunDueInvokes();
    void ResumeCoroutines(bool endOfFrame);
    void AdvanceAnimators();
    void AdvanceTweens();
    void RunLateUpdate();
    void FlushDestroyed();
    void Render();
    void AdvanceAudio();
    void LoadPendingScene();

    template <class Fn>
    void ForEachUpdatable(Fn&& fn);
    void BuildScene(int buildIndex);
    void DestroyNow(GameObject* o);
    void RunAwake(Behaviour& b);
    void CompactBehaviours();

    struct PendingInvoke {
        Ref<Behaviour> target;
        std::string method;
        double dueAt;
        int64_t askedFrame;
        float repeatRate;  // < 0: once
    };
    // Defined in RunningCoroutine.h, for the sources that schedule coroutines.
    struct RunningCoroutine;

    TimeState time_;
    WallClock wallClock_;
    InputState input_;
    std::unique_ptr<Platform> platform_;
    TweenSystem tweens_;
    std::vector<SceneBuilder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    Scene* creationTarget_ = nullptr;
    bool buildingScene_ = false;
    std::optional<int> pendingScene_;
    int sceneLoadCount_ = 0;
    float fixedAccumulator_ = 0;

    std::vector<Behaviour*> behaviours_;  // update order; null where destroyed until compaction
    bool behavioursDirty_ = false;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<Behaviour>> startsWaiting_;    // kept between frames
    std::vector<Ref<GameObject>> pendingDestroy_;  // observed: DestroyImmediate may free one first
    struct TimedDestroy {
        Ref<GameObject> target;
        double dueAt;
    };
    std::vector<TimedDestroy> timedDestroy_;
    std::vector<PendingInvoke> invokes_;
    std::vector<PendingInvoke> invokesFiring_, invokesKept_;  // kept between frames
    std::vector<RunningCoroutine> coroutines_;
    uint64_t nextCoroutineId_ = 1;
    bool resumingCoroutines_ = false;
    bool inFrame_ = false;

    std::unique_ptr<IUiModule> ui_;
    std::unique_ptr<IPhysicsModule> physics_;
    std::unique_ptr<IAnimationModule> animation_;
    std::unique_ptr<IRenderModule> render_;
    std::unique_ptr<IAudioModule> audio_;
};

// Unity-style short forms for game code.
namespace Time {
inline float deltaTime() {
    return Engine::Current().time().deltaTime;
}
inline float unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
inline float time() {
    return static_cast<float>(Engine::Current().time().time);
}
inline float unscaledTime() {
    return static_cast<float>(Engine::Current().time().unscaledTime);
}
inline float timeScale() {
    return Engine::Current().time().timeScale;
}
inline void SetTimeScale(float s) {
    Engine::Current().time().timeScale = s;
}
inline float fixedDeltaTime() {
    return Engine::Current().time().fixedDeltaTime;
}
inline int64_t frameCount() {
    return Engine::Current().time().frameCount;
}
// The calendar time the game reads: offline pay, visit times, event times.
inline WallClock::Clock::time_point wallNow() {
    return Engine::Current().WallNow();
}
}  // namespace Time

namespace SceneManager {
inline void LoadScene(int buildIndex) {
    Engine::Current().LoadScene(buildIndex);
}
inline int GetActiveSceneIndex() {
    Scene* s = Engine::Current().activeScene();
    return s ? s->buildIndex() : -1;
}
}  // namespace SceneManager

inline void Destroy(GameObject* o) {
    Engine::Current().Destroy(o);
}
inline void Destroy(GameObject* o, float delay) {
    Engine::Current().Destroy(o, delay);
}
inline void Destroy(Component* c) {
    Engine::Current().Destroy(c);
}
inline void DontDestroyOnLoad(GameObject* o) {
    Engine::Current().DontDestroyOnLoad(o);
}
inline GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                               bool worldPositionStays = false) {
    return Engine::Current().Instantiate(original, parent, worldPositionStays);
}
// Instantiates the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& component, GameObject* parent = nullptr, bool worldPositionStays = false);

}  // namespace engine

#include "engine/core/Engine.inl"
