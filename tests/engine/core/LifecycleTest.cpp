// Object life cycle through the frame loop: callback order, destroy timing, references, activation.
#include "EngineFixture.h"

using namespace engine;

// Follows objects from creation to destruction and checks which callbacks run, in what order and
// how often. Probes write into the fixture's log, while small behaviours local to a test act from
// inside Update or record what they see, because destroy timing shows only from within a frame.
// Tests hold Refs to the objects they destroy, since a Ref turns empty when its object goes while
// a raw pointer would dangle.
TEST_F(EngineTest, AwakeAtCreationStartBeforeFirstUpdate) {
    MakeProbe("a");
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Frame(kFrame);
    ASSERT_GE(log.entries.size(), 4u);
    EXPECT_EQ(log.entries[2], "a.Start");
    EXPECT_TRUE(log.Has("a.Update"));
    EXPECT_TRUE(log.Has("a.LateUpdate"));
}

TEST_F(EngineTest, InactiveObjectWakesAtFirstActivation) {
    GameObject* o = GameObject::Create("popup");
    o->SetActive(false);
    o->AddComponent<Probe>();
    // Even whole frames must not wake or start a component on an inactive object.
    Frames(2);
    EXPECT_TRUE(log.entries.empty());
    o->SetActive(true);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"popup.Awake", "popup.OnEnable"}));
    // The second activation repeats OnEnable but not Awake, hence one Awake, two OnEnable and one
    // OnDisable.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(log.Count("popup.Awake"), 1);
    EXPECT_EQ(log.Count("popup.OnEnable"), 2);
    EXPECT_EQ(log.Count("popup.OnDisable"), 1);
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrame) {
    GameObject* parent = MakeProbe("p");
    // The child has its own probe, so its OnDestroy is counted although only the parent is ever
    // passed to Destroy.
    GameObject* child = MakeProbe("c", parent);
    Ref<GameObject> parentRef(parent), childRef(child);
    engine.Frame(kFrame);

    // Destroyed during Update: still there for the rest of the frame's callbacks.
    class Killer : public Behaviour {
    public:
        INKDUEL_COMPONENT(Killer)
        Ref<GameObject> victim;
        bool sawVictimInLateUpdate = false;
        void Update() override { engine::Destroy(victim.Get()); }
        void LateUpdate() override { sawVictimInLateUpdate = static_cast<bool>(victim); }
    };
    // Added after the first frame, so the destroy happens in the second. The killer itself
    // survives, which keeps its flag readable afterwards.
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    killer->victim = parentRef;
    EXPECT_TRUE(parentRef);
    engine.Frame(kFrame);
    EXPECT_TRUE(killer->sawVictimInLateUpdate);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);  // children go with their parent
    EXPECT_EQ(log.Count("p.OnDestroy"), 1);
    EXPECT_EQ(log.Count("c.OnDestroy"), 1);
    EXPECT_EQ(parentRef.Get(), nullptr);
}

TEST_F(EngineTest, DestroyingAnObjectTwiceInAFrameIsHarmless) {
    // Each case destroys inside Update, the second call (immediate or not) in the same frame.
    struct Case {
        const char* name;
        bool childFirst;  // the first call destroys the child, the second its parent
        bool secondImmediate;
    };
    // Where the second call is immediate, the objects go in the middle of Update while a deferred
    // destroy is still pending for the parent or its child. The end of the frame must then skip
    // that stale request instead of running OnDestroy again.
    for (Case k :
         {Case{"Destroy twice", false, false}, Case{"Destroy, then DestroyImmediate", false, true},
          Case{"child, then parent immediately", true, true}, Case{"child, then parent", true, false}}) {
        SCOPED_TRACE(k.name);
        // Every case reuses the names p and c, so entries left from the previous case would spoil
        // the counts of one.
        log.entries.clear();
        GameObject* parent = MakeProbe("p");
        GameObject* child = MakeProbe("c", parent);
        Ref<GameObject> parentRef(parent), childRef(child);
        engine.Frame(kFrame);

        class TwiceKiller : public Behaviour {
        public:
            INKDUEL_COMPONENT(TwiceKiller)
            Ref<GameObject> first, second;
            bool immediate = false;
            void Update() override {
                // A deferred destroy leaves the object alive for now, so the second Ref still
                // resolves even when both name the same object.
                engine::Destroy(first.Get());
                if (immediate)
                    Engine::Current().DestroyImmediate(second.Get());
                else
                    engine::Destroy(second.Get());
            }
        };
        GameObject* killerObject = GameObject::Create("k");
        auto* killer = killerObject->AddComponent<TwiceKiller>();
        killer->first = k.childFirst ? childRef : parentRef;
        // The second target is the parent in every case; only the first one varies.
        killer->second = parentRef;
        killer->immediate = k.secondImmediate;
        engine.Frame(kFrame);
        EXPECT_FALSE(parentRef);
        EXPECT_FALSE(childRef);
        EXPECT_EQ(log.Count("p.OnDestroy"), 1);
        EXPECT_EQ(log.Count("c.OnDestroy"), 1);
        // Removed between frames so that its Update does not run in the extra frame and no old
        // killer is left for the next case.
        engine.DestroyImmediate(killerObject);
        engine.Frame(kFrame);  // the frame after still runs
    }
}

TEST_F(EngineTest, RefToReusedSlotStaysNone) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> stale(a);
    engine::Destroy(a);
    engine.Frame(kFrame);
    GameObject* b = GameObject::Create("b");  // may reuse the freed slot
    // Even if b now occupies the slot a had, the old Ref must not resolve to b.
    EXPECT_FALSE(stale);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(EngineTest, BuilderWakesActiveObjectsInCreationOrderAfterWiring) {
    std::vector<std::string> seenFields;
    class Reader : public Behaviour {
    public:
        INKDUEL_COMPONENT(Reader)
        std::string field = "unset";
        std::vector<std::string>* out = nullptr;
        // The pointer is null until the builder sets it, so an Awake run from inside AddComponent
        // would dereference null instead of passing unnoticed.
        void Awake() override { out->push_back(gameObject().name + ":" + field); }
    };
    engine.RegisterScene(0, [&] {
        auto* first = GameObject::Create("first")->AddComponent<Reader>();
        first->out = &seenFields;
        auto* hidden = GameObject::Create("hidden");
        // Switched off before it gets its component, so it never wakes and must leave no entry in
        // the list.
        hidden->SetActive(false);
        hidden->AddComponent<Reader>()->out = &seenFields;
        auto* second = GameObject::Create("second")->AddComponent<Reader>();
        second->out = &seenFields;
        // Set after the second object exists, so "first:wired" shows that waking waits for the
        // whole builder, not just for the next object.
        first->field = "wired";  // written after creation, before any Awake
    });
    engine.LoadSceneNow(0);
    EXPECT_EQ(seenFields, (std::vector<std::string>{"first:wired", "second:unset"}));
}

TEST_F(EngineTest, DisabledBehaviourSkipsUpdatesButObjectStaysAlive) {
    GameObject* o = MakeProbe("a");
    engine.Frame(kFrame);
    // Awake, OnEnable, Start and the first updates are already logged; clearing leaves only what
    // disabling causes.
    log.entries.clear();
    o->GetComponent<Probe>()->SetEnabled(false);
    engine.Frame(kFrame);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(EngineTest, TimedDestroyWaitsItsScaledSeconds) {
    Ref<GameObject> effect(GameObject::Create("effect"));
    engine::Destroy(effect.Get(), 1.f);
    // 59 frames of 1/60 s make about 0.983 s, just short of the delay, and two more make about
    // 1.017 s. The 60th frame is not checked by itself, since float rounding could put its sum on
    // either side of 1.
    Frames(59);
    EXPECT_TRUE(effect);
    Frames(2);
    EXPECT_FALSE(effect);
}
