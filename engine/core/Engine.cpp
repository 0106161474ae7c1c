/*
 * Owns the scenes and carries objects through creation, waking, activation changes and
 * destruction. Scene building holds callbacks back until the whole scene exists, then RunAwake
 * brings each active behaviour to Awake, OnEnable and a queued Start. Destroying a GameObject
 * normally only queues it: FlushDestroyed later runs the callbacks and frees whole trees. Game
 * callbacks can create or destroy objects at almost any step, so the code holds Refs, nulls list
 * slots instead of erasing them, and compacts afterwards. Delayed calls and coroutines are tied to
 * their behaviour by a Ref as well.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunningCoroutine.h"
#include "engine/platform/Platform.h"
#include "engine/time/Coroutine.h"
#include "engine/time/FrameTolerances.h"

namespace engine {
namespace {
// Returns the slot by reference, so the same function both reads and replaces the current engine.
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
}  // namespace

Engine::Engine()
    : platform_(std::make_unique<Platform>()),
      persistent_(std::make_unique<Scene>(Scene::Kind::Persistent, -1)),
      templates_(std::make_unique<Scene>(Scene::Kind::Templates, -1)) {
    MakeCurrent();
    // An empty play scene, so CreationTarget() is set before any scene is loaded. Index -1 matches
    // no registered scene, as those start at 0.
    active_ = std::make_unique<Scene>(Scene::Kind::Play, -1);
    creationTarget_ = active_.get();
}

Engine::~Engine() {
    // Code that runs during the teardown and asks for Engine::Current() must reach this engine,
    // even if another was current.
    MakeCurrent();
    // Coroutine frames go while the behaviours they refer to still exist; the scenes follow below.
    coroutines_.clear();
    tweens_.KillAll();
    active_.reset();
    persistent_.reset();
    templates_.reset();
    // The slot becomes null; an engine that was current earlier is not put back.
    if (CurrentEngine() == this) CurrentEngine() = nullptr;
}

Engine& Engine::Current() {
    INKDUEL_ASSERT(CurrentEngine(), "CORE", "no engine");
    return *CurrentEngine();
}
bool Engine::HasCurrent() {
    return CurrentEngine() != nullptr;
}
void Engine::MakeCurrent() {
    CurrentEngine() = this;
}

void Engine::SetPlatform(std::unique_ptr<Platform> p) {
    platform_ = std::move(p);
}

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) {
    // Indices may be registered in any order. Registering 3 first grows the list to 4 and leaves 0
    // to 2 empty, which BuildScene's assert rejects.
    if (static_cast<int>(builders_.size()) <= buildIndex) builders_.resize(buildIndex + 1);
    builders_[buildIndex] = std::move(builder);
}

void Engine::LoadScene(int buildIndex) {
    // Only notes the request, so the calling behaviour's scene stays alive for now. A second call
    // before the load replaces the first.
    pendingScene_ = buildIndex;
}

void Engine::LoadSceneNow(int buildIndex) {
    pendingScene_.reset();
    // A save still on its way to the disk lands before the next scene reads anything.
    platform_->WaitForDiskSync();
    // Everything of the old scene goes, as if destroyed at the end of a frame.
    if (active_)
        for (auto& o : active_->objects())
            if (o && !o->transform().parent()) Destroy(o.get());
    // Only parentless objects were queued, since DestroyNow takes their descendants along. The
    // flush must come before BuildScene replaces active_, so that OnDisable and OnDestroy still
    // run against the old scene.
    FlushDestroyed();
    BuildScene(buildIndex);
}

void Engine::BuildScene(int buildIndex) {
    INKDUEL_ASSERT(
        buildIndex >= 0 && buildIndex < static_cast<int>(builders_.size()) && builders_[buildIndex], "CORE",
        "a registered scene");
    active_ = std::make_unique<Scene>(Scene::Kind::Play, buildIndex);
    creationTarget_ = active_.get();
    ++sceneLoadCount_;
    // While this is set, OnBehaviourAttached and OnActivationChanged return early. No Awake runs
    // against a half-built scene; the loop below makes up for it.
    buildingScene_ = true;
    builders_[buildIndex]();
    buildingScene_ = false;
    // Set again in case the builder left creation pointed at the template store.
    creationTarget_ = active_.get();
    // Awake for the active objects, in creation order; objects Awake creates wake at once.
    size_t count = active_->objects().size();
    // The count is taken before the first Awake, as later objects wake through
    // OnBehaviourAttached. The second check covers a list that shrank meanwhile.
    for (size_t i = 0; i < count && i < active_->objects().size(); ++i) {
        GameObject* o = active_->objects()[i].get();
        if (!o || !o->activeInHierarchy()) continue;
        // The size is read anew each round because Awake may add components. RunAwake does nothing
        // twice, so meeting one that already woke is harmless.
        for (size_t c = 0; c < o->components().size(); ++c)
            if (auto* b = o->components()[c]->As<Behaviour>()) RunAwake(*b);
    }
}

void Engine::BeginTemplates() {
    creationTarget_ = templates_.get();
}
void Engine::EndTemplates() {
    // Goes back to the played scene, not to the previous target, so Begin/End pairs do not nest.
    creationTarget_ = active_.get();
}

void Engine::OnBehaviourAttached(Behaviour& b) {
    GameObject& o = b.gameObject();
    // A behaviour on an inactive object is left alone here too; it wakes through
    // OnActivationChanged once the object becomes active.
    if (buildingScene_ || !o.scene() || o.scene()->IsTemplateStore()) return;
    if (o.activeInHierarchy()) RunAwake(b);
}

// Brings a behaviour as far as its state allows, and may be called repeatedly: each flag is set
// before its callback, so a nested call cannot run the callback twice. A disabled behaviour on an
// active object gets Awake but no OnEnable. The Ref is tested after each callback because the
// callback may have destroyed the behaviour.
void Engine::RunAwake(Behaviour& b) {
    if (b.gameObject().scene()->IsTemplateStore()) return;
    Ref<Behaviour> ref(b);
    if (!b.awoken_) {
        b.awoken_ = true;
        // The behaviour's own slot in the update list, which lets destruction null it without a
        // search. CompactBehaviours must keep the two in step.
        b.listIndex_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(&b);
        b.Awake();
        if (!ref) return;
    }
    if (b.enabled_ && !b.enableCalled_ && b.gameObject().activeInHierarchy()) {
        b.enableCalled_ = true;
        b.OnEnable();
        if (!ref) return;
    }
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        pendingStarts_.push_back(ref);
    }
}

// Wakes parents before children. An inactive node ends the descent, since everything below it is
// inactive in the hierarchy too.
void Engine::AwakeTree(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    Ref<GameObject> keep(root);
    for (size_t c = 0; c < root.components().size(); ++c) {
        if (auto* b = root.components()[c]->As<Behaviour>()) RunAwake(*b);
        if (!keep) return;
    }
    // Copy: Awake may add children.
    std::vector<Ref<GameObject>> children(root.transform().children().begin(),
                                          root.transform().children().end());
    for (auto& child : children)
        if (child) AwakeTree(*child);
}

void Engine::OnActivationChanged(const std::vector<GameObject*>& changed) {
    if (buildingScene_) return;
    // Held as Refs because the callbacks below may destroy objects later in the list.
    std::vector<Ref<GameObject>> objects(changed.begin(), changed.end());
    for (auto& ref : objects) {
        if (!ref || !ref->scene() || ref->scene()->IsTemplateStore()) continue;
        GameObject& o = *ref;
        std::vector<Ref<Behaviour>> behaviours;
        for (auto& c : o.components())
            if (auto* b = c->As<Behaviour>()) behaviours.emplace_back(b);
        for (auto& b : behaviours) {
            if (!b) continue;
            // Goes by the object's present state, as an earlier callback may have switched it
            // again since the list was made.
            if (o.activeInHierarchy()) {
                RunAwake(*b);
            } else {
                StopAllCoroutines(*b);  // coroutines end with their object's activity
                if (b->enableCalled_) {
                    // Clearing the flag is what lets RunAwake call OnEnable again at the next
                    // activation, while awoken_ keeps Awake to a single run.
                    b->enableCalled_ = false;
                    b->OnDisable();
                }
            }
        }
    }
}

void Engine::Destroy(GameObject* o) {
    // The pending flag keeps an object destroyed twice in one frame from being queued twice.
    if (!o || o->destroyPending_) return;
    o->destroyPending_ = true;
    pendingDestroy_.emplace_back(o);
}

void Engine::Destroy(GameObject* o, float delay) {
    if (!o) return;
    if (delay <= 0) return Destroy(o);
    // Due in scaled time: at time 5 with a delay of 2 the entry falls due at 7, later in real time
    // if timeScale drops below 1.
    timedDestroy_.push_back({Ref<GameObject>(o), time_.time + delay});
}

// Unlike a GameObject, a component goes at once. OnDisable runs only if OnEnable did, and
// OnDestroy only if Awake did. RemoveComponent frees `c`, so it has to stay last.
void Engine::Destroy(Component* c) {
    if (!c) return;
    if (auto* b = c->As<Behaviour>()) {
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
        // Nulled rather than erased: loops over behaviours_ go by index, and erasing would shift
        // the entries after it.
        if (b->listIndex_ >= 0) behaviours_[b->listIndex_] = nullptr, behavioursDirty_ = true;
        StopAllCoroutines(*b);
    }
    c->gameObject().RemoveComponent(c);
}

void Engine::DestroyImmediate(GameObject* o) {
    if (!o) return;
    // `o` is freed here; DestroyNow released its slots, which the scenes compact away.
    DestroyNow(o);
    for (Scene* s : {active_.get(), persistent_.get(), templates_.get()})
        if (s) s->Compact();
}

void Engine::DestroyNow(GameObject* o) {
    // Children first take their callbacks with the parent, then the whole tree is freed.
    std::vector<GameObject*> tree;
    // Collects parents before their descendants. For A with children B and C the order is A, C, B,
    // as the stack hands out the last child first.
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        for (GameObject* c : g->transform().children()) stack.push_back(c);
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components()) {
            auto* b = c->As<Behaviour>();
            if (!b) continue;
            if (b->enableCalled_) {
                b->enableCalled_ = false;
                b->OnDisable();
            }
            if (b->awoken_) b->OnDestroy();
            if (b->listIndex_ >= 0) {
                behaviours_[b->listIndex_] = nullptr;
                behavioursDirty_ = true;
                b->listIndex_ = -1;
            }
        }
    }
    // Drop the coroutines of the tree's behaviours before their frames lose `this`.
    std::erase_if(coroutines_, [](const RunningCoroutine& r) {
        return !r.owner || r.owner->gameObject().IsDestroyPending();
    });
    // Takes the root out of its surviving parent's child list, which would otherwise keep a
    // dangling pointer.
    o->transform().Detach();
    std::vector<std::unique_ptr<GameObject>> owned;
    for (GameObject* g : tree) {
        // Links within the tree are cut before anything is freed, so no object is left pointing at
        // one that went earlier.
        g->transform().children_.clear();
        g->transform().parent_ = nullptr;
        if (auto p = g->scene()->Release(g)) owned.push_back(std::move(p));
    }
    owned.clear();  // frees the objects: every Ref to them now reads none
}

void Engine::FlushDestroyed() {
    std::erase_if(timedDestroy_, [&](const TimedDestroy& t) {
        if (!t.target) return true;
        // The slack lets an object go in the frame that lands a hair short of its due time through
        // rounding.
        if (t.dueAt > time_.time + frame::kDueSlack) return false;
        Destroy(t.target.Get());
        return true;
    });
    // Repeats because OnDisable or OnDestroy may queue further objects; those go in the same
    // flush. Moving the batch out keeps such additions from changing the vector being walked.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Mark the whole subtrees first, so coroutine clean-up sees them.
        for (const Ref<GameObject>& o : batch) {
            if (!o) continue;
            std::vector<GameObject*> stack{o.Get()};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->destroyPending_ = true;
                for (GameObject* c : g->transform().children()) stack.push_back(c);
            }
        }
        for (auto& r : batch)
            if (r) DestroyNow(r.Get());
    }
    for (Scene* s : {active_.get(), persistent_.get(), templates_.get()})
        if (s) s->Compact();
    CompactBehaviours();
}

void Engine::CompactBehaviours() {
    if (!behavioursDirty_) return;
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    // Renumbers after the gaps close: from [A, null, B], B moves from slot 2 to 1 and its
    // listIndex_ must follow.
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->listIndex_ = static_cast<int>(i);
    behavioursDirty_ = false;
}

void Engine::Adopt(GameObject* o, Scene* into) {
    if (!into || o->scene() == into) return;
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Ownership passes from scene to scene while the object stays at its address, so pointers,
        // Refs and parent links hold.
        if (auto owned = g->scene()->Release(g)) into->Adopt(std::move(owned));
        for (GameObject* c : g->transform().children()) stack.push_back(c);
    }
    for (Scene* s : {active_.get(), persistent_.get(), templates_.get()})
        if (s) s->Compact();
}

void Engine::DontDestroyOnLoad(GameObject* o) {
    if (!o) return;
    // The whole tree moves, even when a child was passed, so no tree is split between two scenes.
    GameObject* root = o->transform().root();
    Adopt(root, persistent_.get());
}

void Engine::SendApplicationPause(bool paused) {
    // By index, since a handler may add behaviours and make the vector reallocate.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Engine::AddInvoke(Behaviour& b, std::string_view method, float delay, float repeatRate) {
    // At time 10 a delay of 1.5 gives a due time of 11.5. The frame of the request is stored
    // beside it.
    invokes_.push_back(
        {Ref<Behaviour>(b), std::string(method), time_.time + delay, time_.frameCount, repeatRate});
}

void Engine::CancelInvoke(Behaviour& b, std::string_view method) {
    std::erase_if(invokes_, [&](const PendingInvoke& p) {
        return p.target == &b && (method.empty() || p.method == method);
    });
}

bool Engine::IsInvoking(const Behaviour& b, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& p) { return p.target.Get() == &b && p.method == method; });
}

uint64_t Engine::StartCoroutine(Behaviour& b, Coroutine routine) {
    if (!routine.Valid()) return 0;
    // Ids start at 1, which leaves 0 to mean that nothing was started.
    uint64_t id = nextCoroutineId_++;
    auto wait = std::make_unique<CoroutineWait>();
    wait->leaf = routine.Handle();
    // The wait lives on the heap, so this pointer survives coroutines_ reallocating when the
    // routine starts others.
    CoroutineWait* w = wait.get();
    coroutines_.push_back({id, Ref<Behaviour>(b), std::move(routine), std::move(wait)});
    // Runs at once up to its first wait.
    CoroutineWait* outer = CurrentCoroutineWait();
    CurrentCoroutineWait() = w;
    ResumeChain(w->leaf);
    CurrentCoroutineWait() = outer;
    if (w->done) {
        // Looked up by id, as the vector may have moved during the run. The id is still returned
        // for a routine that finished at once.
        for (auto& r : coroutines_)
            if (r.id == id) r.stopped = true;
        if (!resumingCoroutines_)
            std::erase_if(coroutines_, [](const RunningCoroutine& r) { return r.stopped; });
    }
    return id;
}

void Engine::StopCoroutine(Behaviour& b, uint64_t id) {
    for (auto& r : coroutines_)
        if (r.id == id && r.owner == &b) r.stopped = true;
    // During a resume pass entries are only marked, so the vector does not shift under it.
    if (!resumingCoroutines_) std::erase_if(coroutines_, [](const RunningCoroutine& r) { return r.stopped; });
}

void Engine::StopAllCoroutines(Behaviour& b) {
    for (auto& r : coroutines_)
        if (r.owner == &b) r.stopped = true;
    if (!resumingCoroutines_) std::erase_if(coroutines_, [](const RunningCoroutine& r) { return r.stopped; });
}

size_t Engine::RunningCoroutineCount() const {
    // Counts entries marked stopped but not yet erased.
    return coroutines_.size();
}

bool Engine::WaitsForEndOfFrame() const {
    return std::any_of(coroutines_.begin(), coroutines_.end(), [](const RunningCoroutine& r) {
        return !r.stopped && r.owner && r.wait->kind == WaitKind::EndOfFrame;
    });
}

}  // namespace engine
