/*
 * Checks who hears a trigger contact, in which frame, in what order and how often. A test places
 * colliders through the PhysicsTest helpers, advances time with Steps or engine.Frame, and
 * compares what ContactLog components recorded with literal lists. The frame in an entry counts
 * frames, not fixed steps: the steps of one Steps call share a number, and the next call, even of
 * a single step, gets the next one. The expected numbers therefore depend on how many Steps and
 * engine.Frame calls come earlier in the same test, so adding such a call shifts the later
 * entries.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace physics_test {
namespace {

struct Contact {
    // True for OnTriggerEnter, false for OnTriggerStay. Leaving is not recorded; the tests see it
    // as missing entries or a lower ContactCount.
    bool enter;
    std::string other;  // the other collider's object
    int64_t frame;
    // Compares the three fields, so comparing two vectors checks number and order of the callbacks
    // as well as their content.
    bool operator==(const Contact&) const = default;
    // GoogleTest finds this by argument-dependent lookup, so a failed comparison prints "enter b
    // @1" for {true, "b", 1}.
    friend void PrintTo(const Contact& c, std::ostream* os) {
        *os << (c.enter ? "enter " : "stay ") << c.other << " @" << c.frame;
    }
};

// Records the trigger callbacks that reach its object, in order of arrival. Both overrides go
// through Record, so the check for the fixed step covers entries and stays alike.
class ContactLog : public Behaviour {
public:
    INKDUEL_COMPONENT(ContactLog)
    void OnTriggerEnter(Collider& other) override { Record(true, other); }
    void OnTriggerStay(Collider& other) override { Record(false, other); }

    int Count(bool enter) const {
        int n = 0;
        // The comparison gives 0 or 1, so n grows by one for each entry of the wanted kind.
        for (const Contact& c : contacts) n += c.enter == enter;
        return n;
    }
    std::vector<Contact> contacts;

private:
    void Record(bool enter, Collider& other) {
        // A failed expectation marks the running test as failed but does not stop it, so the
        // contact is still recorded.
        EXPECT_TRUE(Engine::Current().time().inFixedStep) << "contacts belong to the fixed step";
        // The name is copied into the entry, so the log stays readable after the other object is
        // destroyed.
        contacts.push_back({enter, other.gameObject().name, Engine::Current().time().frameCount});
    }
};

class TriggerTest : public PhysicsTest {
protected:
    // A trigger ball with a log, as the game's hit volumes are.
    ContactLog* TriggerBall(const std::string& name, Vec3 p, GameObject* parent = nullptr) {
        // Balls of radius 0.5 touch while their centres are less than 1 apart: 0.8 or 0.5 makes a
        // contact, 3 or 5 does not.
        GameObject* o = Object(name, p, parent);
        Sphere(o, 0.5f)->isTrigger = true;
        return o->AddComponent<ContactLog>();
    }
};

TEST_F(TriggerTest, EnterOnceThenStayEveryStepOnBothSides) {
    ContactLog* a = TriggerBall("a", {});
    ContactLog* b = TriggerBall("b", {0.8f, 0, 0});
    Steps(3);
    // Three steps in the first frame give one entry and two stays, all numbered 1.
    EXPECT_EQ(a->contacts, (std::vector<Contact>{{true, "b", 1}, {false, "b", 1}, {false, "b", 1}}));
    EXPECT_EQ(b->contacts, (std::vector<Contact>{{true, "a", 1}, {false, "a", 1}, {false, "a", 1}}));
    Steps(2);
    EXPECT_EQ(a->Count(true), 1);
    // Two stays from the first call and two from the second.
    EXPECT_EQ(a->Count(false), 4);
    // The pair counts once, although both sides are told about it.
    EXPECT_EQ(physics->ContactCount(), 1u);

    // Apart: nothing more; together again: a new entry.
    b->transform().SetPosition({3, 0, 0});
    Steps(2);
    // The log still holds the five entries from before the move, so leaving made no callback of
    // the recorded kinds.
    EXPECT_EQ(a->contacts.size(), 5u);
    EXPECT_EQ(physics->ContactCount(), 0u);
    b->transform().SetPosition({0.5f, 0, 0});
    Steps(1);
    // This is the fourth Steps call, hence frame 4. The pair had been dropped while apart, so it
    // enters again instead of staying.
    EXPECT_EQ(a->contacts.back(), (Contact{true, "b", 4}));
    EXPECT_EQ(b->contacts.back(), (Contact{true, "a", 4}));
}

TEST_F(TriggerTest, FramesWithoutAFixedStepReportNothing) {
    ContactLog* a = TriggerBall("a", {});
    TriggerBall("b", {0.5f, 0, 0});
    engine.Frame(0.012f);  // accumulator below one step
    EXPECT_TRUE(a->contacts.empty());
    // Together the two frames bring 0.024 s, enough for one step but not for two, so exactly one
    // entry arrives, numbered with the second frame.
    engine.Frame(0.012f);  // now one step is due
    EXPECT_EQ(a->contacts, (std::vector<Contact>{{true, "b", 2}}));
    // With a time scale of 0 even a long frame of 0.1 s adds nothing to the accumulator.
    engine.time().timeScale = 0;
    engine.Frame(0.1f);
    EXPECT_EQ(a->contacts.size(), 1u) << "a paused game takes no steps";
}

TEST_F(TriggerTest, SolidPairsDoNotReport) {
    GameObject* x = Object("x");
    Sphere(x, 0.5f);
    auto* lx = x->AddComponent<ContactLog>();
    GameObject* y = Object("y", {0.5f, 0, 0});
    Box(y, {1, 1, 1});
    auto* ly = y->AddComponent<ContactLog>();
    // The sphere reaches from -0.5 to 0.5 and the box from 0 to 1 on x, so they overlap, but
    // neither is a trigger.
    Steps(2);
    EXPECT_TRUE(lx->contacts.empty());
    EXPECT_TRUE(ly->contacts.empty());

    // One trigger side is enough.
    y->GetComponent<BoxCollider>()->isTrigger = true;
    Steps(1);
    // An entry, not a stay: the earlier overlap of the two solid colliders had not been kept as a
    // contact.
    EXPECT_EQ(lx->contacts, (std::vector<Contact>{{true, "y", 2}}));
    EXPECT_EQ(ly->contacts, (std::vector<Contact>{{true, "x", 2}}));
}

TEST_F(TriggerTest, ContactsAfterFixedUpdateOfTheSameStep) {
    // Moves its object into the target during the second fixed step.
    struct Mover : Behaviour {
        INKDUEL_COMPONENT(Mover)
        int steps = 0;
        void FixedUpdate() override {
            // Only the second call moves the object, from 5 units away to 0.5, which is within
            // reach of the target.
            if (++steps == 2) transform().SetPosition({0.5f, 0, 0});
        }
    };
    ContactLog* target = TriggerBall("target", {});
    ContactLog* moving = TriggerBall("moving", {5, 0, 0});
    moving->gameObject().AddComponent<Mover>();
    // This frame takes number 1 without advancing time, so the three steps below belong to frame
    // 2.
    engine.Frame(0);  // Start runs before the first update
    // If contacts were looked for before FixedUpdate, the move in step 2 would be noticed only in
    // step 3, and the log would hold the entry without the stay.
    Steps(3);
    // The entry arrives on step 2 of this frame, then step 3 stays.
    EXPECT_EQ(target->contacts, (std::vector<Contact>{{true, "moving", 2}, {false, "moving", 2}}));
}

TEST_F(TriggerTest, HeldWeaponReportsToTheFighterWithTheRigidBody) {
    // layer root > fighter (rigid body) > hand > weapon line (trigger); the enemy's body stands apart.
    GameObject* layerRoot = Object("layerRoot");
    // The root has no rigid body. Its log is there to catch a report that climbs too far.
    auto* rootLog = layerRoot->AddComponent<ContactLog>();
    GameObject* fighter = Object("fighter", {}, layerRoot);
    fighter->AddComponent<RigidBody>();
    auto* fighterLog = fighter->AddComponent<ContactLog>();
    Capsule(fighter, 0.2f, 2, 1)->isTrigger = true;  // its own body
    GameObject* hand = Object("hand", {0.5f, 1, 0}, fighter);
    auto* handLog = hand->AddComponent<ContactLog>();
    GameObject* weapon = Object("weapon", {0.5f, 1, 0}, hand);
    // Scale 6 stretches the line from 0.2 to 1.2 units. Unscaled, the weapon would end well short
    // of the enemy, whose capsule begins at x 1.9.
    weapon->transform().SetLocalScale({6, 6, 6});
    auto* line = Line(weapon, {{0, 0, 0}, {0.2f, 0, 0}}, 0.15f);
    line->isTrigger = true;
    auto* weaponLog = weapon->AddComponent<ContactLog>();

    GameObject* enemy = Object("enemy", {2.2f, 1, 0});
    enemy->AddComponent<RigidBody>();
    Capsule(enemy, 0.3f, 2, 1)->isTrigger = true;
    auto* enemyLog = enemy->AddComponent<ContactLog>();

    // The weapon has no rigid body of its own, so its collider belongs to the one found two levels
    // up.
    EXPECT_EQ(line->attachedRigidbody(), fighter->GetComponent<RigidBody>());
    Steps(1);
    // One contact of the weapon's collider is told to the weapon, the hand and the fighter, each
    // time naming the enemy.
    const std::vector<Contact> hit{{true, "enemy", 1}};
    EXPECT_EQ(weaponLog->contacts, hit);
    EXPECT_EQ(handLog->contacts, hit);
    EXPECT_EQ(fighterLog->contacts, hit) << "the weapon's own body never touches it";
    EXPECT_TRUE(rootLog->contacts.empty()) << "nothing goes past the rigid body";
    // The enemy is given the collider that touched it, so it reads "weapon" and not "fighter", the
    // object with the rigid body.
    EXPECT_EQ(enemyLog->contacts, (std::vector<Contact>{{true, "weapon", 1}}));
}

TEST_F(TriggerTest, WithoutARigidBodyOnlyTheOwnObjectHears) {
    GameObject* parent = Object("parent");
    auto* parentLog = parent->AddComponent<ContactLog>();
    ContactLog* child = TriggerBall("child", {}, parent);
    ContactLog* other = TriggerBall("other", {0.9f, 0, 0});
    EXPECT_EQ(child->gameObject().GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    Steps(1);
    EXPECT_EQ(child->contacts, (std::vector<Contact>{{true, "other", 1}}));
    EXPECT_EQ(other->contacts, (std::vector<Contact>{{true, "child", 1}}));
    // Without a rigid body above the child there is no climb, not even to the direct parent.
    EXPECT_TRUE(parentLog->contacts.empty());
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverPair) {
    GameObject* body = Object("body");
    body->AddComponent<RigidBody>();
    ContactLog* a = TriggerBall("a", {}, body);
    ContactLog* b = TriggerBall("b", {0.2f, 0, 0}, body);
    // Two overlapping colliders on one object without a rigid body count as one body too.
    GameObject* single = Object("single", {10, 0, 0});
    Sphere(single, 0.5f)->isTrigger = true;
    Box(single, {1, 1, 1})->isTrigger = true;
    auto* singleLog = single->AddComponent<ContactLog>();
    Steps(2);
    EXPECT_TRUE(a->contacts.empty());
    EXPECT_TRUE(b->contacts.empty());
    EXPECT_TRUE(singleLog->contacts.empty());

    // Once the weapon copy loses its rigid body, its parts are separate bodies again.
    body->RemoveComponent(body->GetComponent<RigidBody>());
    Steps(1);
    // The balls had overlapped all along, but the pair is new to the physics, so it begins with an
    // entry.
    EXPECT_EQ(a->contacts, (std::vector<Contact>{{true, "b", 2}}));
}

TEST_F(TriggerTest, DisabledOrInactiveCollidersLeaveAndReenter) {
    ContactLog* a = TriggerBall("a", {});
    ContactLog* b = TriggerBall("b", {0.5f, 0, 0});
    Steps(1);
    // Only the collider is switched off; the log on the same object stays enabled.
    b->gameObject().GetComponent<SphereCollider>()->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(a->contacts.size(), 1u);
    b->gameObject().GetComponent<SphereCollider>()->SetEnabled(true);
    Steps(1);
    b->gameObject().SetActive(false);
    Steps(1);
    b->gameObject().SetActive(true);
    Steps(1);
    // The steps ran in frames 1 to 5. The collider was off in frame 2 and its object inactive in
    // frame 4, and each return counts as a fresh entry.
    EXPECT_EQ(a->contacts, (std::vector<Contact>{{true, "b", 1}, {true, "b", 3}, {true, "b", 5}}));
}

TEST_F(TriggerTest, DisabledBehaviourHearsNothing) {
    ContactLog* a = TriggerBall("a", {});
    TriggerBall("b", {0.5f, 0, 0});
    a->SetEnabled(false);
    Steps(1);
    EXPECT_TRUE(a->contacts.empty());
    a->SetEnabled(true);
    Steps(1);
    // The pair was tracked while the log was disabled, so the entry is lost to it and the first
    // thing it hears is a stay.
    EXPECT_EQ(a->contacts, (std::vector<Contact>{{false, "b", 2}})) << "the pair was already touching";
}

TEST_F(TriggerTest, DestroyedColliderDropsMidContact) {
    ContactLog* a = TriggerBall("a", {});
    ContactLog* b = TriggerBall("b", {0.5f, 0, 0});
    // The reference turns false once the object is gone, which the raw pointer b could not tell.
    Ref<GameObject> bObject(&b->gameObject());
    Steps(2);
    EXPECT_EQ(physics->ContactCount(), 1u);
    engine.Destroy(&b->gameObject());
    Steps(2);
    EXPECT_FALSE(bObject);
    // The entry and the stay from before the destruction, and nothing after it.
    EXPECT_EQ(a->contacts.size(), 2u);
    EXPECT_EQ(physics->ContactCount(), 0u);
}

TEST_F(TriggerTest, ColliderDestroyedByTheOtherSidesCallback) {
    // Whoever hears first removes the other's collider at once; the pair drops without a call on it.
    struct Eater : Behaviour {
        INKDUEL_COMPONENT(Eater)
        int heard = 0;
        void OnTriggerEnter(Collider& other) override {
            ++heard;
            // Destroys the collider component only. The object and its ContactLog live on, so the
            // log can be read afterwards.
            Engine::Current().Destroy(&other);
        }
    };
    GameObject* eater = Object("eater");
    Sphere(eater, 0.5f)->isTrigger = true;
    auto* e = eater->AddComponent<Eater>();
    ContactLog* food = TriggerBall("food", {0.5f, 0, 0});
    ContactLog* later = TriggerBall("later", {-0.5f, 0, 0});
    Steps(1);
    // One entry each for food and later: removing the first collider during the callbacks does not
    // lose the second contact.
    EXPECT_EQ(e->heard, 2);
    EXPECT_TRUE(food->contacts.empty());
    EXPECT_TRUE(later->contacts.empty());
    EXPECT_EQ(food->gameObject().GetComponent<Collider>(), nullptr);
    Steps(2);
    EXPECT_EQ(e->heard, 2);
    EXPECT_TRUE(food->contacts.empty());
}

TEST_F(TriggerTest, DestroyingAParentEndsItsChildrensContactsAtOnce) {
    // On its first entry the guard destroys the intruder's whole tree; the later steps of the same
    // frame no longer see the child's collider, though the tree goes only at the end of the frame.
    struct Guard : Behaviour {
        INKDUEL_COMPONENT(Guard)
        int entered = 0, stayed = 0;
        void OnTriggerEnter(Collider& other) override {
            ++entered;
            // The touching collider sits on the child, while the destruction goes through the root
            // above it.
            Engine::Current().Destroy(other.transform().root());
        }
        void OnTriggerStay(Collider&) override { ++stayed; }
    };
    GameObject* guard = Object("guard");
    Sphere(guard, 0.5f)->isTrigger = true;
    auto* g = guard->AddComponent<Guard>();
    GameObject* intruder = Object("intruder", {0.5f, 0, 0});
    ContactLog* child = TriggerBall("child", {0.5f, 0, 0}, intruder);
    Ref<GameObject> childRef(&child->gameObject());
    // The three steps must share one frame. With the child's collider still seen, steps 2 and 3
    // would have raised stayed to 2.
    Steps(3);
    EXPECT_EQ(g->entered, 1);
    EXPECT_EQ(g->stayed, 0);
    EXPECT_FALSE(childRef) << "gone at the end of the frame";
    EXPECT_EQ(physics->ContactCount(), 0u);
}

TEST_F(TriggerTest, InstantiatedCollidersReportButTemplatesNever) {
    // Objects made up to EndTemplates are templates: they exist and can be copied, but take no
    // part in contacts.
    engine.BeginTemplates();
    GameObject* original = Object("weaponTemplate");
    original->SetLayer(LayerMask::kWeapon);
    auto* line = Line(original, {{-1, 0, 0}, {1, 0, 0}}, 0.15f);
    line->isTrigger = true;
    original->AddComponent<ContactLog>();
    engine.EndTemplates();
    // The probe sits in the middle of the template's line, so only its being a template keeps the
    // step below silent.
    ContactLog* probe = TriggerBall("probe", {});

    Steps(1);
    EXPECT_TRUE(probe->contacts.empty());

    GameObject* copy = engine.Instantiate(*original);
    auto* copied = copy->GetComponent<MeshCollider>();
    ASSERT_NE(copied, nullptr);
    // The copy has its own collider with equal points, radii and trigger flag.
    EXPECT_NE(copied, line);
    EXPECT_TRUE(copied->isTrigger);
    EXPECT_EQ(copied->points(), line->points());
    EXPECT_EQ(copied->radii(), line->radii());
    EXPECT_EQ(&copied->gameObject(), copy);
    Steps(1);
    // The copy keeps the template's name, so this entry alone cannot tell the two apart; the last
    // check shows the template's own log stayed empty.
    EXPECT_EQ(probe->contacts, (std::vector<Contact>{{true, "weaponTemplate", 2}}));
    EXPECT_EQ(copy->GetComponent<ContactLog>()->contacts, (std::vector<Contact>{{true, "probe", 2}}));
    EXPECT_TRUE(original->GetComponent<ContactLog>()->contacts.empty());
}

TEST_F(TriggerTest, ContactsArriveInSceneOrder) {
    ContactLog* hub = TriggerBall("hub", {});
    TriggerBall("first", {0, 0.6f, 0});
    TriggerBall("second", {-0.6f, 0, 0});  // further left: first on the sweep axis
    TriggerBall("third", {0.6f, 0, 0});
    Steps(1);
    ASSERT_EQ(hub->contacts.size(), 3u);
    // By x the order would be second, first, third. The hub hears them in the order they were
    // created.
    EXPECT_EQ(hub->contacts[0].other, "first");
    EXPECT_EQ(hub->contacts[1].other, "second");
    EXPECT_EQ(hub->contacts[2].other, "third");
}

}  // namespace
}  // namespace physics_test
