// Components are found by their class's number: lookups by a base class, by a class that others
// derive from and by a final class give what a type search gave, on originals and on copies.
#include "EngineFixture.h"

using namespace engine;

namespace {

class Shape : public Behaviour {};  // abstract: never attached itself
// Can be attached itself and is also a base of Ball, so a lookup for it has to match both the
// exact class and a derived one.
class Round : public Shape {
public:
    INKDUEL_COMPONENT(Round)
};
class Ball final : public Round {
public:
    INKDUEL_COMPONENT(Ball)
};
// Derives from Component directly, which makes it the one kind here that a Behaviour lookup must
// pass over.
class Tag final : public Component {
public:
    INKDUEL_COMPONENT(Tag)
};

enum class Kind { Round, Ball, Tag };

// Turns a run-time kind into the compile-time type AddComponent needs. The order of calls sets the
// component indices that LookupCase expects.
void Attach(GameObject& o, Kind k) {
    switch (k) {
        case Kind::Round:
            o.AddComponent<Round>();
            break;
        case Kind::Ball:
            o.AddComponent<Ball>();
            break;
        case Kind::Tag:
            o.AddComponent<Tag>();
            break;
    }
}

struct LookupCase {
    const char* name;
    std::vector<Kind> attached;
    // A component counts once for its own class and once for each base listed: one Ball adds 1 to
    // shapes, rounds and balls.
    int shapes, rounds, balls, tags;  // how many each lookup finds
    int firstShape, firstRound;       // index among the components, -1 for none
};

// Gives a position rather than a pointer, so one expected value serves both the original and its
// copy, whose components live at other addresses. A failed lookup's null matches no entry and
// gives -1.
int IndexOf(const GameObject& o, const Component* c) {
    for (size_t i = 0; i < o.components().size(); ++i)
        if (o.components()[i].get() == c) return static_cast<int>(i);
    return -1;
}

void ExpectLookups(const GameObject& o, const LookupCase& c) {
    EXPECT_EQ(o.GetComponents<Shape>().size(), static_cast<size_t>(c.shapes)) << c.name;
    EXPECT_EQ(o.GetComponents<Round>().size(), static_cast<size_t>(c.rounds)) << c.name;
    EXPECT_EQ(o.GetComponents<Ball>().size(), static_cast<size_t>(c.balls)) << c.name;
    EXPECT_EQ(o.GetComponents<Tag>().size(), static_cast<size_t>(c.tags)) << c.name;
    EXPECT_EQ(o.GetComponents<Behaviour>().size(), static_cast<size_t>(c.shapes)) << c.name;
    // Holds only if a new object lists no components of its own; the case with nothing attached
    // expects 0.
    EXPECT_EQ(o.GetComponents<Component>().size(), c.attached.size()) << c.name;
    EXPECT_EQ(IndexOf(o, o.GetComponent<Shape>()), c.firstShape) << c.name;
    EXPECT_EQ(IndexOf(o, o.GetComponent<Round>()), c.firstRound) << c.name;
}

}  // namespace

TEST_F(EngineTest, ComponentsAreFoundByTheirClassAndEveryClassAbove) {
    // In "first match in order", Tag is at 0, Ball at 1 and Round at 2. The first Round found is
    // index 1, because the Ball before it already qualifies.
    const std::vector<LookupCase> cases = {
        {"a ball is a round shape", {Kind::Ball}, 1, 1, 1, 0, 0, 0},
        {"a round one is no ball", {Kind::Round}, 1, 1, 0, 0, 0, 0},
        {"a tag is no shape", {Kind::Tag}, 0, 0, 0, 1, -1, -1},
        {"first match in order", {Kind::Tag, Kind::Ball, Kind::Round}, 2, 2, 1, 1, 1, 1},
        {"round before ball", {Kind::Round, Kind::Tag, Kind::Ball}, 2, 2, 1, 1, 0, 0},
        {"nothing attached", {}, 0, 0, 0, 0, -1, -1},
    };
    for (const LookupCase& c : cases) {
        GameObject* o = GameObject::Create(c.name);
        for (Kind k : c.attached) Attach(*o, k);
        ExpectLookups(*o, c);
        // A copy's components are numbered by their class too.
        GameObject* copy = Instantiate(*o);
        ExpectLookups(*copy, c);
    }
}

TEST_F(EngineTest, ComponentAsAnswersThroughAPointerToAnyBase) {
    GameObject* o = GameObject::Create("o");
    Component* ball = o->AddComponent<Ball>();
    Component* tag = o->AddComponent<Tag>();
    // The expected pointer comes from static casts through the concrete class, so this checks the
    // address as well as the match.
    EXPECT_EQ(ball->As<Shape>(), static_cast<Shape*>(static_cast<Ball*>(ball)));
    EXPECT_NE(ball->As<Round>(), nullptr);
    EXPECT_EQ(tag->As<Round>(), nullptr);
    EXPECT_EQ(tag->As<Ball>(), nullptr);
    EXPECT_EQ(static_cast<const Component*>(tag)->As<Tag>(), tag);
    Shape* shape = ball->As<Shape>();
    EXPECT_EQ(shape->As<Ball>(), ball);
}

TEST_F(EngineTest, LookupsUpAndDownTheTreeFindTheNearest) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Tag>();
    Round* upper = root->AddComponent<Round>();
    GameObject* mid = GameObject::Create("mid", root);
    Ball* ball = mid->AddComponent<Ball>();
    GameObject* leaf = GameObject::Create("leaf", mid);
    // The leaf has no Round, so the search climbs to mid, whose Ball matches before root's plain
    // Round is reached.
    EXPECT_EQ(leaf->GetComponentInParent<Round>(), ball);
    EXPECT_EQ(leaf->GetComponentInParent<Tag>(), root->GetComponent<Tag>());
    EXPECT_EQ(root->GetComponentInChildren<Ball>(), ball);
    // The search includes root itself, so its own Round wins over the Ball below.
    EXPECT_EQ(root->GetComponentInChildren<Round>(), upper);
    EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 2u);
    // With mid no longer an ancestor, its Ball is out of reach and root's Round becomes the
    // nearest.
    leaf->transform().SetParent(root);
    EXPECT_EQ(leaf->GetComponentInParent<Round>(), upper);
}
