// World poses are kept between reads: every change of an object's own pose, of any object above it,
// or of its place in the tree shows in the next read, exactly as a fresh walk up the tree gives.
#include <functional>

#include "EngineFixture.h"

using namespace engine;

namespace {

// The world matrix as the walk up the parents computes it, with nothing kept.
Mat4 Walked(const Transform& t) {
    // The parent's matrix stands on the left, so for the leaf this unrolls to root * mid * leaf.
    Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? Walked(t.parent()->transform()) * local : local;
}

// Compares without a tolerance, so a kept matrix has to come out of the same arithmetic, in the
// same order, as Walked.
void ExpectSame(const Mat4& a, const Mat4& b, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], b.m[i]) << what << " element " << i;
}

// The leaf hangs under mid, mid under root, and other is a root of its own. A change may point
// leaf at a copy, and the checks after it then follow the copy.
struct Tree {
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
    GameObject* other;
};

// Gives each object a different kind of pose, so that position, turn and scale all take part in
// the products. The leaf starts at world x = 1 + 0.5 * cos 30°, about 1.433.
Tree MakeTree() {
    Tree t;
    t.root = GameObject::Create("root");
    t.mid = GameObject::Create("mid", t.root);
    t.leaf = GameObject::Create("leaf", t.mid);
    t.other = GameObject::Create("other");
    t.root->transform().SetLocalPosition({1, 2, 3});
    t.mid->transform().SetLocalEulerAngles({0, 0, 30});
    t.leaf->transform().SetLocalPosition({0.5f, 0, 0});
    // The scale shows when mid moves here with its local pose kept: the leaf's world x becomes 2 *
    // 0.433, about 0.866.
    t.other->transform().SetLocalScale({2, 2, 2});
    return t;
}

}  // namespace

TEST_F(EngineTest, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    struct Change {
        const char* what;
        std::function<void(Tree&)> apply;
    };
    const std::vector<Change> changes = {
        {"root moved",
         [](Tree& t) {
             t.root->transform().SetLocalPosition({4, 0, 0});
         }},
        {"root turned",
         [](Tree& t) {
             t.root->transform().SetLocalRotation(Quat::Euler({0, 45, 0}));
         }},
        {"root scaled",
         [](Tree& t) {
             // An uneven scale above the turned mid gives a sheared matrix, which no single
             // position, turn and scale can express, so whole matrices are compared.
             t.root->transform().SetLocalScale({3, 1, 1});
         }},
        {"mid placed in the world",
         [](Tree& t) {
             // The setter has to work back to a local position: with root at (1, 2, 3), neither
             // turned nor scaled, it is (-2, -3, -3).
             t.mid->transform().SetPosition({-1, -1, 0});
         }},
        {"mid turned in the world",
         [](Tree& t) {
             t.mid->transform().SetEulerAngles({10, 0, 0});
         }},
        {"leaf moved",
         [](Tree& t) {
             t.leaf->transform().SetLocalPosition({0, 7, 0});
         }},
        {"mid under a new parent", [](Tree& t) { t.mid->transform().SetParent(t.other); }},
        {"mid under a new parent, local pose kept",
         [](Tree& t) { t.mid->transform().SetParent(t.other, false); }},
        {"mid made a root", [](Tree& t) { t.mid->transform().SetParent(nullptr); }},
        {"leaf copied under other", [](Tree& t) { t.leaf = Instantiate(*t.leaf, t.other, false); }},
        {"leaf copied, world pose kept", [](Tree& t) { t.leaf = Instantiate(*t.leaf, t.other, true); }},
        {"leaf copied to the root", [](Tree& t) { t.leaf = Instantiate(*t.leaf); }},
    };
    for (const Change& c : changes) {
        // A new tree for each change, so no change builds on the one before it.
        Tree t = MakeTree();
        // Without this read there would be no earlier world pose that the change could leave
        // stale.
        Mat4 before = t.leaf->transform().LocalToWorld();  // kept from here on
        ExpectSame(before, Walked(t.leaf->transform()), c.what);
        c.apply(t);
        ExpectSame(t.leaf->transform().LocalToWorld(), Walked(t.leaf->transform()), c.what);
        ExpectSame(t.mid->transform().LocalToWorld(), Walked(t.mid->transform()), c.what);
        // The position read has to agree with the matrix too: multiplying the zero point leaves
        // just the translation.
        EXPECT_EQ(t.leaf->transform().position().x, Walked(t.leaf->transform()).MultiplyPoint({}).x)
            << c.what;
    }
}

TEST_F(EngineTest, ASiblingsChangeLeavesAKeptPoseAsItWas) {
    Tree t = MakeTree();
    GameObject* sibling = GameObject::Create("sibling", t.mid);
    // A copy by value, so the later read is compared with the numbers from before the sibling
    // moved.
    Mat4 leaf = t.leaf->transform().LocalToWorld();
    sibling->transform().SetLocalPosition({9, 9, 9});
    ExpectSame(t.leaf->transform().LocalToWorld(), leaf, "sibling moved");
    ExpectSame(sibling->transform().LocalToWorld(), Walked(sibling->transform()), "the sibling itself");
}

// A pose set again as it is keeps the kept world pose; one that differs from it in a single number
// moves everything below it.
TEST_F(EngineTest, APoseSetAgainKeepsTheWorldPoseAndOneNumberChangedMovesIt) {
    struct Change {
        const char* what;
        bool moves;
        std::function<void(Tree&)> apply;
    };
    const std::vector<Change> changes = {
        {"root set to the pose it holds", false,
         [](Tree& t) {
             Transform& r = t.root->transform();
             r.SetLocalPosition(r.localPosition());
             r.SetLocalRotation(r.localRotation());
             r.SetLocalScale(r.localScale());
         }},
        {"root moved along z alone", true,
         [](Tree& t) {
             // x and y repeat what MakeTree set, so a setter that compared just those two would
             // take this for the same pose and leave the leaf's z at 3 instead of 3.5.
             t.root->transform().SetLocalPosition({1, 2, 3.5f});
         }},
        {"root scaled along x alone", true,
         [](Tree& t) {
             t.root->transform().SetLocalScale({2, 1, 1});
         }},
        {"mid's turn changed in w alone", true,
         [](Tree& t) {
             Quat q = t.mid->transform().localRotation();
             // For a 30 degree turn w is about 0.966 and becomes 0.483, while x, y and z stay
             // equal. A comparison of the vector part alone would miss it.
             q.w *= 0.5f;
             t.mid->transform().SetLocalRotation(q);
         }},
    };
    for (const Change& c : changes) {
        Tree t = MakeTree();
        Mat4 before = t.leaf->transform().LocalToWorld();
        c.apply(t);
        Mat4 after = t.leaf->transform().LocalToWorld();
        ExpectSame(after, Walked(t.leaf->transform()), c.what);
        bool moved = false;
        // One differing element out of 16 counts as moved, so the unchanged case needs all of them
        // equal.
        for (int i = 0; i < 16; ++i) moved = moved || after.m[i] != before.m[i];
        EXPECT_EQ(moved, c.moves) << c.what;
    }
}
