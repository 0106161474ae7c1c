// Templates and copies: deep copy, reference remapping, active flags, Awake inside Instantiate.
#include "EngineFixture.h"

using namespace engine;

// Checks what Instantiate copies and when the copy's callbacks run. Each test builds its template
// between BeginTemplates and EndTemplates, where components do not wake, then copies it and
// inspects the copy. The behaviour here holds one reference into the copied tree and one out of
// it, and its Awake saves the value it finds, so a test can tell whether fields were filled in
// before or after waking.
class Holder : public Behaviour {
public:
    INKDUEL_COMPONENT(Holder)
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    int value = 0;
    int valueSeenInAwake = -1;
    void Awake() override { valueSeenInAwake = value; }
};

TEST_F(EngineTest, InstantiateRemapsReferencesInsideTheCopiedTree) {
    // Created before BeginTemplates, so it is an ordinary object outside the tree that gets
    // copied.
    GameObject* external = GameObject::Create("external");
    engine.BeginTemplates();
    GameObject* root = GameObject::Create("root");
    GameObject* highlight = GameObject::Create("highlight", root);
    highlight->SetActive(false);
    // A child below the inactive object shows that the copy goes deeper than one level and does
    // not stop at inactive branches.
    GameObject::Create("leaf", highlight);
    auto* holder = root->AddComponent<Holder>();
    holder->inside = highlight;
    holder->outside = external;
    holder->value = 7;
    engine.EndTemplates();
    EXPECT_EQ(holder->valueSeenInAwake, -1);  // templates never wake

    GameObject* copy = Instantiate(*root);
    auto* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copy, root);
    EXPECT_EQ(copied->value, 7);
    // Seeing 7 rather than the default 0 proves the fields were copied before Awake ran.
    EXPECT_EQ(copied->valueSeenInAwake, 7);
    ASSERT_TRUE(copied->inside);
    EXPECT_NE(copied->inside.Get(), highlight);
    EXPECT_EQ(copied->inside->transform().parent(), copy);
    EXPECT_FALSE(copied->inside->activeSelf());
    EXPECT_EQ(copied->inside->transform().childCount(), 1);
    EXPECT_EQ(copied->outside.Get(), external);
    EXPECT_EQ(copy->name, "root");
}

TEST_F(EngineTest, FieldWrittenAfterInstantiateLandsAfterAwakeAndBeforeStart) {
    engine.BeginTemplates();
    GameObject* t = GameObject::Create("t");
    t->AddComponent<Probe>();
    engine.EndTemplates();
    log.entries.clear();
    GameObject* copy = Instantiate(*t);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    copy->name = "copy";
    engine.Frame(kFrame);
    // Entries 0 and 1 are Awake and OnEnable under the old name, so entry 2 is the first call
    // after the rename.
    EXPECT_EQ(log.entries[2], "copy.Start");
}

TEST_F(EngineTest, InstantiateUnderParentKeepsLocalPoseUnlessWorldStays) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    engine.BeginTemplates();
    GameObject* t = GameObject::Create("t");
    t->transform().SetPosition({1, 2, 3});
    engine.EndTemplates();
    GameObject* local = Instantiate(*t, parent, false);
    GameObject* world = Instantiate(*t, parent, true);
    // The local pose is kept: parent 10 plus local 1 gives world 11.
    EXPECT_FLOAT_EQ(local->transform().position().x, 11);
    EXPECT_FLOAT_EQ(world->transform().position().x, 1);
    // The world pose is kept instead: world 1 minus parent 10 leaves local -9.
    EXPECT_FLOAT_EQ(world->transform().localPosition().x, -9);
}
