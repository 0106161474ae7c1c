// A fresh engine per test, with a log of callbacks that probe behaviours write into.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/FrameInput.h"

// Gives a test an engine of its own and an ordered record of the callbacks its behaviours receive.
// A probe callback joins its object's name and the callback's name, as in "a.Update", and appends
// the result to the fixture's log, which it reaches through a static pointer set while the fixture
// lives. Tests create probes, run frames, then compare the entries in order or count one of them.
struct CallLog {
    std::vector<std::string> entries;
    void Add(std::string s) { entries.push_back(std::move(s)); }
    bool Has(const std::string& s) const {
        for (auto& e : entries)
            if (e == s) return true;
        return false;
    }
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& e : entries) n += e == s;
        return n;
    }
};

// Records its life-cycle calls as "<name>.<Callback>".
class Probe : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(Probe)
    static inline CallLog* sink = nullptr;  // set by the fixture, so Awake inside AddComponent is seen
    engine::Ref<engine::GameObject> other;  // a reference Instantiate must remap

    // Bound by name, so that Invoke("Ping", delay) can find the method.
    Probe() { BindMethod("Ping", &Probe::Ping); }
    void Ping() { Add("Ping"); }
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) {
        if (!sink) return;
        std::string entry = gameObject().name;
        entry += '.';
        entry += what;
        sink->Add(std::move(entry));
    }
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    engine::Engine engine;
    CallLog log;

    EngineTest() { Probe::sink = &log; }
    // This body runs before the members are destroyed, and log is destroyed before engine, so a
    // probe called during the engine's teardown finds a null sink and writes nothing.
    ~EngineTest() override { Probe::sink = nullptr; }

    engine::GameObject* MakeProbe(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->AddComponent<Probe>();
        return o;
    }
    void Frames(int n, float dt = kFrame) { inkduel_test::Frames(engine, n, dt); }
};
