// What the render phase builds when there is no GL context: the engine runs its real frames and
// the render module only fills its RenderFrame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayoutCache.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

// What a pass's see-through batches draw, in order: its own stream and the vertices lines keep.
std::vector<RenderVertex> Drawn(const CameraPass& pass) {
    // Collects by value, so the result stays valid when a later frame refills the pass, which lets
    // tests compare two frames side by side.
    std::vector<RenderVertex> out;
    // Batches marked as rings are left out. The others are copied in batch order, so positions in
    // the result follow drawing order whichever of the two sources a batch reads from.
    for (const VertexBatch& b : pass.batches)
        if (!b.ring) out.insert(out.end(), b.Vertices(pass.vertices), b.Vertices(pass.vertices) + b.count);
    return out;
}

// Gives each test its own engine, render module and camera. The engine owns the module, while
// module_ and camera_ only borrow, so neither pointer may be used once engine_ is gone.
class FrameBuild : public ::testing::Test {
protected:
    void SetUp() override {
        // The size matters to tests that count in pixels: at 1280 high, an outline width of 6 is
        // expected to come out as 6 pixels.
        engine_.SetPlatform(rendertest::MakePlatform(720, 1280));
        // The module is moved into the engine, so the raw pointer has to be fetched back with Find
        // afterwards. Asking for it before this line could not return this module.
        engine_.SetRenderModule(std::make_unique<RenderModule>());
        module_ = RenderModule::Find();
        camera_ = rendertest::MakeOrthoCamera(5, Color::Black());
    }
    // Every step is a sixtieth of a second, so 60 calls make one second of game time. The particle
    // tests work out their expected counts and ages from this.
    void Frame() { engine_.Frame(1.f / 60.f); }
    // Returns the module's own frame by reference, so its contents may change with the next
    // Frame(). A test that needs an older frame has to copy it.
    const RenderFrame& frame() { return module_->frame(); }
    // Each mesh gets a material of its own, so a test can tell which object was drawn from the
    // colour of its draw alone.
    MeshRenderer* AddMesh(const char* name, Color c, int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->mesh = MeshBuilder::Box();
        mr->SetSharedMaterial(std::make_shared<Material>(c));
        return mr;
    }
    SpriteRenderer* AddSprite(const char* name, Vec3 pos, int order) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(pos);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sortingOrder = order;
        s->size = {1, 1};
        // The red channel carries the sorting order, so a vertex reveals its sprite: order 2 gives
        // red 0.2 and order 1 gives 0.1.
        s->color = {static_cast<float>(order) / 10.f, 0, 0, 1};
        return s;
    }

    Engine engine_;
    RenderModule* module_ = nullptr;
    Camera* camera_ = nullptr;
};

}  // namespace

// Four meshes are added and only one may pass: the others fail by layer, by a disabled component
// and by an inactive object. Their colours differ, so the surviving draw can be identified.
TEST_F(FrameBuild, CamerasDrawOnlyVisibleRenderersOnTheirLayers) {
    AddMesh("shown", {1, 0, 0, 1});
    AddMesh("other layer", {0, 1, 0, 1}, 8);
    AddMesh("disabled", {0, 0, 1, 1})->enabled = false;
    AddMesh("inactive", {1, 1, 0, 1})->gameObject().SetActive(false);
    // Clears bit 8 and keeps all the others, so layer 0, where AddMesh puts objects by default, is
    // still seen by this camera.
    camera_->cullingMask = ~(1u << 8);
    Frame();
    ASSERT_EQ(frame().cameras.size(), 1u);
    ASSERT_EQ(frame().cameras[0].meshes.size(), 1u);
    EXPECT_EQ(frame().cameras[0].meshes[0].color, (Color{1, 0, 0, 1}));
    // A second camera for layer 8 only, drawn after the first.
    Camera* second = rendertest::MakeOrthoCamera(5, Color::Black());
    // Depth decides the order of the passes, which is why this camera is expected at index 1
    // below.
    second->depth = 1;
    second->clearFlags = CameraClearFlags::Depth;
    // The complement of the first camera's mask: the green mesh on layer 8 is now drawn by this
    // camera, while the disabled and inactive ones must still be missing.
    second->cullingMask = 1u << 8;
    Frame();
    ASSERT_EQ(frame().cameras.size(), 2u);
    EXPECT_EQ(frame().cameras[1].clearFlags, CameraClearFlags::Depth);
    ASSERT_EQ(frame().cameras[1].meshes.size(), 1u);
    EXPECT_EQ(frame().cameras[1].meshes[0].color, (Color{0, 1, 0, 1}));
}

// The sprites are added in an order that differs from the expected one, so a pass that kept them
// as they were created would fail.
TEST_F(FrameBuild, SeeThroughGeometryGoesBySortingOrderThenFarToNear) {
    AddSprite("front, order 2", {0, 0, 0}, 2);
    AddSprite("near, order 1", {0, 0, -1}, 1);
    AddSprite("far, order 1", {0, 0, 3}, 1);
    Frame();
    const CameraPass& pass = frame().cameras[0];
    // Three sprites of two triangles each: 3 * 6 = 18 vertices. Sprite k therefore starts at
    // vertex 6 * k, which the checks at 0, 6 and 12 use.
    ASSERT_EQ(pass.vertices.size(), 18u);
    // One texture (none) for all three: a single batch.
    EXPECT_EQ(pass.batches.size(), 1u);
    // Within order 1 the sprite at z 3 comes before the one at z -1, because farther geometry has
    // to be blended first.
    EXPECT_FLOAT_EQ(pass.vertices[0].position.z, 3);
    EXPECT_FLOAT_EQ(pass.vertices[6].position.z, -1);
    // The order 2 sprite comes last although it is not the nearest, so sorting order outranks
    // distance. Vertex colours are stored as bytes, so the expected red goes through the same
    // conversion.
    EXPECT_EQ(pass.vertices[12].color.r, Color32::From({0.2f, 0, 0, 1}).r);
}

// Walks through three states of one parent and child pair: the parent's outline reaches both
// meshes, the child's own outline takes precedence over it, and a zero width draws nothing.
TEST_F(FrameBuild, OutlineOfTheNearestAncestorCoversTheMeshesBelowIt) {
    MeshRenderer* parent = AddMesh("base", {1, 1, 1, 1});
    MeshRenderer* child = AddMesh("prop", {1, 1, 1, 1});
    child->transform().SetParent(&parent->gameObject());
    auto* outline = parent->gameObject().AddComponent<Outline>();
    outline->width = 6;
    Frame();
    // One outline component gives two entries, one for the parent's mesh and one for the child's,
    // which has no Outline of its own yet.
    EXPECT_EQ(frame().cameras[0].outlines.size(), 2u);
    EXPECT_FLOAT_EQ(frame().cameras[0].outlines[0].widthPixels, 6.f);  // 1280 high: reference pixels
    auto* own = child->gameObject().AddComponent<Outline>();
    // A width of 0 still counts as the nearest outline: the child stops inheriting the parent's 6
    // and loses its outline, leaving one entry.
    own->width = 0;
    Frame();
    EXPECT_EQ(frame().cameras[0].outlines.size(), 1u);
    outline->width = 0;
    Frame();
    EXPECT_TRUE(frame().cameras[0].outlines.empty());
}

TEST_F(FrameBuild, OverlayTakesTheUiListAndItsTextThenEmptiesIt) {
    Texture tex(4, 4);
    module_->overlay().AddRect({10, 10, 100, 50}, Color::White());
    // The same rect again, but with a texture. A batch has a single texture, so this cannot join
    // the untextured rect before it.
    module_->overlay().AddRect({10, 10, 100, 50}, Color::White(), &tex);
    // The fill callback adds its text to the same list after the two rects queued directly, so the
    // text is expected in the last batch.
    module_->SetOverlayFill([](DrawList2D& list) {
        list.AddText("FIGHT", {0, 0, 720, 100}, 48, Color::White(), TextAlign::MiddleCenter);
    });
    Frame();
    const OverlayPass& o = frame().overlay;
    ASSERT_EQ(o.batches.size(), 3u);
    EXPECT_EQ(o.batches[0].texture, nullptr);
    EXPECT_EQ(o.batches[1].texture, &tex);
    // Five letters, each a quad of six vertices, make 30.
    EXPECT_EQ(o.batches[2].count, 5u * 6u);
    // The frame consumes the list. Items left behind would be drawn again on the next frame on top
    // of the newly queued ones.
    EXPECT_TRUE(module_->overlay().items.empty());
    // Without removing the callback the next frame would add the text again, and the check for an
    // empty overlay could not hold.
    module_->SetOverlayFill(nullptr);
    Frame();
    EXPECT_TRUE(frame().overlay.vertices.empty());
}

// The line lies in the xy plane and the camera looks straight along z, so turning the band toward
// the camera and laying it in the object's plane should give the same vertices.
TEST_F(FrameBuild, LinesFacingTheCameraAndLyingInTheirPlaneAgreeUnderAStraightCamera) {
    GameObject* o = GameObject::Create("line");
    o->transform().SetPosition({1, 0, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->SetWidth(0.2f);
    line->SetPositions({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    Frame();
    std::vector<RenderVertex> facing = Drawn(frame().cameras[0]);
    line->alignment = LineAlignment::TransformZ;
    Frame();
    std::vector<RenderVertex> flat = Drawn(frame().cameras[0]);
    // Equal sizes must be established first, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(facing.size(), flat.size());
    ASSERT_FALSE(flat.empty());
    for (size_t i = 0; i < flat.size(); ++i) {
        EXPECT_NEAR(facing[i].position.x, flat[i].position.x, 1e-4f);
        EXPECT_NEAR(facing[i].position.y, flat[i].position.y, 1e-4f);
    }
    // The first segment runs along (1, 1), so its side direction is (-0.707, 0.707). With half
    // width 0.1 and the object at x 1, the first vertex lies at 1 - 0.0707 = 0.929.
    EXPECT_NEAR(flat[0].position.x, 1.f - 0.1f * std::sqrt(0.5f), 1e-4f);  // moved with its object
}

namespace {

// Compares count vertices of a, starting at from, with those of b, starting at bFrom. Both ranges
// must lie inside their lists, as nothing here checks that.
bool SameDrawn(const std::vector<RenderVertex>& a, size_t from, const std::vector<RenderVertex>& b,
               size_t bFrom, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const RenderVertex &u = a[from + i], &v = b[bFrom + i];
        // Positions must match bit for bit, not just closely, so a band that was grown or kept
        // cannot drift from one built whole. Only position and colour are compared.
        if (std::memcmp(&u.position, &v.position, sizeof(Vec3)) != 0 || !(u.color == v.color)) return false;
    }
    return true;
}

// Makes a pen-like line whose offset, scale and colour are not the defaults, so the kept vertices
// depend on both transform and material. Each line gets its own material, so tinting one leaves
// the others alone.
LineRenderer* AddInk(const char* name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({0.5f, -1, 0});
    o->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* line = o->AddComponent<LineRenderer>();
    // Lying in the object's plane, the band's shape does not depend on where the camera looks.
    line->alignment = LineAlignment::TransformZ;
    line->numCapVertices = 4;
    line->SetWidth(0.1f);
    line->sortingOrder = sortingOrder;
    line->SetSharedMaterial(std::make_shared<Material>(Color{0.5f, 0.25f, 1, 0.8f}));
    return line;
}

// A pure function of the index, so two lines given the same i receive identical bits. For example,
// i = 10 gives x 1 and y 0.5 * sin(7), about 0.33.
Vec3 PenPoint(int i) {
    float t = static_cast<float>(i);
    return {0.1f * t, 0.5f * std::sin(0.7f * t), 0};
}

// Adds the pen's points [from, to) one at a time, as a stroke being drawn does.
void AddPenPoints(LineRenderer& line, int from, int to) {
    for (int i = from; i < to; ++i) {
        // The count has to grow before the position is set, because index i does not exist until
        // then. A caller passes the line's current count as from; a smaller value would first
        // shorten the line.
        line.SetPositionCount(i + 1);
        line.SetPosition(i, PenPoint(i));
    }
}

}  // namespace

// The two lines differ only in how they receive their points and in sorting order, so any
// difference between the halves of the pass comes from growing the band step by step.
TEST_F(FrameBuild, AStrokeDrawnAPointAFrameDrawsWhatTheSameLineBuiltWholeDraws) {
    // The stroke gains a point each frame, as a pen's does; its twin is given all of them at once.
    LineRenderer* stroke = AddInk("stroke", 0);
    LineRenderer* twin = AddInk("twin", 1);
    std::vector<Vec3> points;
    for (int i = 0; i < 30; ++i) {
        int n = stroke->positionCount();
        stroke->SetPositionCount(n + 1);
        stroke->SetPosition(n, PenPoint(i));
        points.push_back(PenPoint(i));
        // Replaces the twin's whole list each time, where the stroke gets a single new point.
        twin->SetPositions(points);
        // Both objects move once 16 points are in place, so vertices kept from the old position
        // have to be redone while the stroke goes on growing.
        if (i == 15)
            for (LineRenderer* l : {stroke, twin}) l->transform().SetPosition({-0.5f, 0.25f, 0});
        Frame();
        std::vector<RenderVertex> drawn = Drawn(frame().cameras[0]);
        ASSERT_EQ(drawn.size() % 2, 0u) << i;
        // The stroke has sorting order 0 and the twin 1, so the first half of the vertices is the
        // stroke's and the second half the twin's.
        size_t half = drawn.size() / 2;
        ASSERT_TRUE(SameDrawn(drawn, 0, drawn, half, half)) << "after point " << i;
    }
}

// A frame may be drawn after the game has moved on, so vertices that it shares with a line must
// not be altered by later edits to that line.
TEST_F(FrameBuild, AFrameStillDrawsTheLineItWasBuiltWithAfterTheLineChanges) {
    LineRenderer* stroke = AddInk("stroke", 0);
    AddPenPoints(*stroke, 0, 5);
    Frame();
    RenderFrame held = frame();  // as a frame waiting to be drawn holds it
    // Holds the vertices themselves, taken before any change, as the reference for what the held
    // frame has to go on showing.
    const std::vector<RenderVertex> seen = Drawn(held.cameras[0]);
    ASSERT_FALSE(seen.empty());
    // The changes build on each other and run in this order. Moving the point at index 5 relies on
    // the first entry, which takes the line from five points to six.
    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"a point more", [&] { AddPenPoints(*stroke, 5, 6); }},
        {"moved",
         [&] {
             stroke->transform().SetPosition({2, 0, 0});
         }},
        {"tinted",
         [&] {
             // Edits the material in place without telling the line, so the renderer has to notice
             // the new colour by itself.
             stroke->sharedMaterial()->SetMainColor({1, 0, 0, 1});
         }},
        {"its last point moved",
         [&] {
             stroke->SetPosition(5, {3, 3, 0});
         }},
        {"its style changed", [&] { stroke->SetWidth(0.3f); }},
    };
    for (const Change& c : changes) {
        // Taken from the latest frame and not from the held one, so each change has to show
        // against the state left by the previous change.
        std::vector<RenderVertex> before = Drawn(frame().cameras[0]);
        c.apply();
        // Two frames are built after each change, so the held copy is also tested against whatever
        // the module reuses from one frame to the next.
        Frame();
        Frame();
        std::vector<RenderVertex> now = Drawn(frame().cameras[0]);
        // A change counts as visible if the number of vertices or their content differs. Comparing
        // sizes first keeps SameDrawn inside both lists.
        EXPECT_FALSE(now.size() == before.size() && SameDrawn(now, 0, before, 0, now.size())) << c.name;
        std::vector<RenderVertex> still = Drawn(held.cameras[0]);
        ASSERT_EQ(still.size(), seen.size()) << c.name;
        EXPECT_TRUE(SameDrawn(still, 0, seen, 0, seen.size())) << c.name;
    }
}

// The line is copied after it has been drawn, when it may already hold a built band. Growing the
// copy must not write into what the original still shows.
TEST_F(FrameBuild, ACopyOfADrawnLineGrowsWithoutTheOriginal) {
    LineRenderer* stroke = AddInk("stroke", 0);
    AddPenPoints(*stroke, 0, 4);
    Frame();
    const std::vector<RenderVertex> original = Drawn(frame().cameras[0]);
    LineRenderer* copy = Instantiate(stroke->gameObject())->GetComponent<LineRenderer>();
    // Puts the copy after the original, so the original's vertices can be looked for from index 0.
    copy->sortingOrder = 1;
    Frame();
    for (int i = 4; i < 8; ++i) {
        // The copy starts with the original's four points, so i = 4 adds its fifth and the loop
        // ends at eight.
        AddPenPoints(*copy, i, i + 1);
        Frame();
    }
    // The original's vertices come first (sorting order 0), unchanged by the copy's new points.
    std::vector<RenderVertex> drawn = Drawn(frame().cameras[0]);
    // The copy now has eight points against four, so together they need more than twice the
    // original's vertices. This also proves that the range compared next exists.
    ASSERT_GT(drawn.size(), 2 * original.size());
    EXPECT_TRUE(SameDrawn(drawn, 0, original, 0, original.size()));
    stroke->SetPositions(stroke->positions());  // built whole: the same band it showed
    Frame();
    EXPECT_TRUE(SameDrawn(Drawn(frame().cameras[0]), 0, original, 0, original.size()));
    // Rebuilding the original must leave the copy's longer band in place, so the total stays the
    // same.
    EXPECT_EQ(Drawn(frame().cameras[0]).size(), drawn.size());
}

// Follows one burst through its life: 12 particles at time 0, a lifetime of 0.5 seconds and a
// colour that fades to clear.
TEST_F(FrameBuild, ParticlesBurstFlyAndDieThroughTheFrameLoop) {
    GameObject* o = GameObject::Create("fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->bursts = {{0.f, 12}};
    ps->duration = 0.2f;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 2.f;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {1, 0, 0, 0};
    ps->Play();
    Frame();
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(frame().cameras[0].vertices.size(), 12u * 6u);
    // With the frame before, this makes 11 frames or about 0.18 seconds. At speed 2 a particle has
    // gone roughly 0.35 units, and its alpha has dropped by about a third.
    for (int i = 0; i < 10; ++i) Frame();
    for (const Particle& p : ps->particles()) {
        EXPECT_GT(p.position.Length(), 0.2f);
        EXPECT_LT(ps->ColorOf(p).a, 1.f);
    }
    EXPECT_TRUE(ps->IsPlaying());
    // This brings the total to 41 frames, about 0.68 seconds, which is past the 0.5 second
    // lifetime. Emission ended at 0.2 seconds, so nothing replaces the dead particles.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(ps->particleCount(), 0);
    // The system stops by itself once its duration is over and its last particle is gone, without
    // a call to Stop.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(frame().cameras[0].vertices.empty());
}

TEST_F(FrameBuild, LoopingEmitterKeepsEmittingAtItsRateUntilStopped) {
    GameObject* o = GameObject::Create("smoke");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 0.5f;
    ps->emissionRate = 30;
    // Longer than the second and a half the test runs, so no particle dies of age and the count
    // equals the number emitted.
    ps->startLifetime = 10;
    ps->Play();
    for (int i = 0; i < 60; ++i) Frame();  // one second
    // 30 a second for one second, across two loops of 0.5 seconds. The margin of 1 allows for an
    // emission that falls on a frame boundary.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // A plain Stop ends emission but keeps the living particles, so the count holds and the system
    // still reports playing half a second later.
    ps->Stop();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    EXPECT_TRUE(ps->IsPlaying());
    // Passing true also drops the living particles, which is why the system is no longer playing
    // at once, without another frame.
    ps->Stop(true);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(FrameBuild, TextMeshStandsInTheWorldAtItsAnchor) {
    GameObject* o = GameObject::Create("label");
    o->transform().SetPosition({2, 1, 0});
    auto* t = o->AddComponent<TextMesh>();
    t->text = "+1";
    t->fontSize = 20;
    t->characterSize = 1;  // 20 pixels: 2 units
    Frame();
    const auto& v = frame().cameras[0].vertices;
    // Two glyphs of six vertices each.
    ASSERT_EQ(v.size(), 12u);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : v) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    // The default anchor is the middle of the text, so its extent is centred on the object's x of
    // 2. The margin leaves room for glyph shapes that do not fill their advance evenly.
    EXPECT_NEAR((minX + maxX) / 2, 2.f, 0.2f);
    EXPECT_GT(maxX - minX, 1.f);
}

// Builds its own Engine, as it uses neither the fixture's camera nor a frame, only objects and
// their materials.
TEST(Material, NamedColoursAndOwnCopiesOfSharedMaterials) {
    Engine e;
    auto shared = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(shared->HasProperty("_Color"));
    EXPECT_FALSE(shared->HasProperty("Color_FEA156F"));
    // A colour that was never set reads as black and is not an error, so HasProperty is what tells
    // a missing colour from a black one.
    EXPECT_EQ(shared->GetColor("Color_FEA156F"), Color::Black());
    shared->SetColor("Color_FEA156F", {1, 0.5f, 0, 1});
    // Redirects which named colour counts as the main one: color() now returns the value just set
    // and no longer the grey under _Color.
    shared->mainColorProperty = "Color_FEA156F";
    EXPECT_EQ(shared->color(), (Color{1, 0.5f, 0, 1}));

    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    // Editing one renderer's own material leaves the other's alone.
    ra->material()->SetColor("Color_FEA156F", Color::White());
    EXPECT_EQ(rb->sharedMaterial()->color(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(ra->sharedMaterial()->color(), Color::White());
    // A copy of an object with its own material gets its own too.
    GameObject* copy = Instantiate(*a);
    auto* rc = copy->GetComponent<MeshRenderer>();
    // The pointers must differ while the colours agree: the new object starts with the same look
    // but can be edited separately.
    EXPECT_NE(rc->sharedMaterial(), ra->sharedMaterial());
    EXPECT_EQ(rc->sharedMaterial()->color(), Color::White());
    // A copy of a sharing renderer keeps sharing.
    EXPECT_EQ(Instantiate(*b)->GetComponent<MeshRenderer>()->sharedMaterial(), shared.get());
}

// The line is vertical and the view runs along x, so a band facing the camera has to spread along
// z, the direction perpendicular to both.
TEST_F(FrameBuild, LineFacingATurnedCameraSpreadsAcrossItsView) {
    camera_->transform().SetPosition({-10, 1, 0});
    camera_->transform().SetEulerAngles({0, 90, 0});  // looking along +x
    GameObject* o = GameObject::Create("line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetWidth(0.4f);
    line->SetPositions({{0, 0, 0}, {0, 2, 0}});
    Frame();
    std::vector<RenderVertex> facing = Drawn(frame().cameras[0]);
    // A single segment without joins or caps is one quad, so every vertex lies on one of the
    // band's two edges, 0.2 from the centre line.
    ASSERT_EQ(facing.size(), 6u);
    for (const auto& v : facing) {
        EXPECT_NEAR(v.position.x, 0.f, 1e-4f);
        EXPECT_NEAR(std::fabs(v.position.z), 0.2f, 1e-4f);
    }
    // Lying in its own plane it is seen edge-on: the band spreads along x instead.
    line->alignment = LineAlignment::TransformZ;
    Frame();
    std::vector<RenderVertex> flat = Drawn(frame().cameras[0]);
    ASSERT_EQ(flat.size(), 6u);
    for (const auto& v : flat) {
        EXPECT_NEAR(std::fabs(v.position.x), 0.2f, 1e-4f);
        EXPECT_NEAR(v.position.z, 0.f, 1e-4f);
    }
}

// Back faces may be skipped only where they can never be seen, which takes a closed mesh. The four
// boxes vary one condition each: plain, mirrored, unlit and open.
TEST_F(FrameBuild, OnlyClosedLitMeshesSkipTheirBackFacesAndMirroredOnesSaySo) {
    MeshRenderer* box = AddMesh("lit box", {1, 0, 0, 1});
    MeshRenderer* mirrored = AddMesh("mirrored box", {1, 0, 0, 1});
    // A negative scale on a single axis reverses the winding of the triangles on screen. The draw
    // has to carry that, or culling would remove the front faces.
    mirrored->transform().SetLocalScale({-1, 1, 1});
    MeshRenderer* unlit = AddMesh("unlit box", {1, 0, 0, 1});
    auto flat = std::make_shared<Material>(Color{1, 0, 0, 1});
    flat->unlit = true;
    unlit->SetSharedMaterial(flat);
    MeshRenderer* open = AddMesh("open", {1, 0, 0, 1});
    // The extra triangle has edges that no other triangle shares, so the mesh has a border and its
    // back side can be seen.
    open->mesh =
        MeshBuilder().AddBox({1, 1, 1}).AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}).Build();
    EXPECT_TRUE(box->mesh->closed());
    EXPECT_FALSE(open->mesh->closed());
    EXPECT_TRUE(MeshBuilder::Capsule()->closed() && MeshBuilder::Cone()->closed() &&
                MeshBuilder::Cylinder()->closed() && MeshBuilder::Sphere()->closed());
    Frame();
    ASSERT_EQ(frame().cameras.size(), 1u);
    const auto& draws = frame().cameras[0].meshes;
    ASSERT_EQ(draws.size(), 4u);
    // The draws come in the order the objects were added, so indexes 0 to 3 are the plain,
    // mirrored, unlit and open boxes.
    EXPECT_TRUE(draws[0].cullBack && !draws[0].mirrored);
    EXPECT_TRUE(draws[1].cullBack && draws[1].mirrored);
    EXPECT_FALSE(draws[2].cullBack);
    EXPECT_FALSE(draws[3].cullBack);
}

TEST_F(FrameBuild, TextLayoutIsKeptWhileItsTextSizeAndRectStayAndMatchesTheFontsOwn) {
    const Font* font = module_->font();
    ASSERT_TRUE(font);
    TextLayoutCache cache;
    struct Case {
        const char* text;
        Rect rect;
        float size;
        TextAlign align;
    };
    // The third, fourth and fifth cases each differ from the first in one thing: size 40 for 48,
    // the rect's y of 10 for 0, and the text. A cache key that missed one of them would return the
    // wrong layout.
    const Case cases[] = {{"LEVEL 3", {0, 0, 720, 100}, 48, TextAlign::MiddleCenter},
                          {"a longer label that wraps twice", {10, 20, 200, 300}, 32, TextAlign::UpperLeft},
                          {"LEVEL 3", {0, 0, 720, 100}, 40, TextAlign::MiddleCenter},
                          {"LEVEL 3", {0, 10, 720, 100}, 48, TextAlign::MiddleCenter},
                          {"LEVEL 4", {0, 0, 720, 100}, 48, TextAlign::MiddleCenter}};
    // Keeps the addresses of the returned layouts, so the second round can tell an entry that was
    // found from an equal one that was built again. Entries must not move while others are added.
    std::vector<const std::vector<UiVertex>*> first;
    for (const Case& c : cases) {
        const auto& got = cache.Get(*font, c.text, c.rect, c.size, c.align);
        std::vector<UiVertex> want;
        font->Layout(c.text, c.rect, c.size, c.align, Color::White(), want);
        ASSERT_EQ(got.size(), want.size()) << c.text;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].position, want[i].position);
            EXPECT_EQ(got[i].uv, want[i].uv);
            EXPECT_EQ(got[i].color, want[i].color);
        }
        first.push_back(&got);
    }
    EXPECT_EQ(cache.size(), std::size(cases));
    // The same asks find the same layouts; unused ones go after a while.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(&cache.Get(*font, cases[i].text, cases[i].rect, cases[i].size, cases[i].align), first[i]);
    // Only the first case is asked for during these 240 frames, so the other four go unused long
    // enough to be dropped while it stays.
    for (int f = 0; f < 240; ++f) {
        cache.Get(*font, cases[0].text, cases[0].rect, cases[0].size, cases[0].align);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
}

// The ring is built from the text's layout and may be kept between frames, so width, colour and
// text are changed one at a time to show that each gets through.
TEST_F(FrameBuild, AnOutlinedTextsRingFollowsItsWidthColourAndText) {
    struct Look {
        std::string text;
        float width;
        Color color;
    } look{"LEVEL 3", 2, {1, 0, 0, 1}};
    // Captures look by reference, so editing it between frames changes what the next frame draws
    // without setting the callback again.
    module_->SetOverlayFill([&](DrawList2D& list) {
        DrawItem2D& item =
            list.AddText(look.text, {0, 0, 720, 100}, 48, Color::White(), TextAlign::MiddleCenter);
        item.outlineWidth = look.width;
        item.outlineColor = look.color;
    });
    // Measures how wide the ring geometry is from its leftmost to its rightmost vertex.
    auto extent = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (const RingVertex& v : frame().overlay.rings) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        return hi - lo;
    };
    Frame();
    ASSERT_EQ(frame().overlay.rings.size(), 6u * 6u);  // a quad a glyph; the space has none
    float narrow = extent();
    Frame();  // kept: the same ring again
    EXPECT_FLOAT_EQ(extent(), narrow);
    look.width = 5;
    Frame();
    // Going from width 2 to 5 adds 3 pixels on the left and 3 on the right, hence 6.
    EXPECT_FLOAT_EQ(extent(), narrow + 6);
    look.color = {0, 0, 1, 1};
    Frame();
    for (const RingVertex& v : frame().overlay.rings) EXPECT_EQ(v.color, (Color32{0, 0, 255, 255}));
    look.text = "LEVEL 12";
    Frame();
    // LEVEL 12 has seven visible glyphs, so one more quad than before.
    EXPECT_EQ(frame().overlay.rings.size(), 7u * 6u);
    // The callback refers to local variables of this test, while the engine lives until the
    // fixture is destroyed, so it is removed before they go out of scope.
    module_->SetOverlayFill(nullptr);
}

// The label's length and colour change together, so a kept layout has to be replaced and the new
// colour applied in the same frame.
TEST_F(FrameBuild, OverlayTextFollowsItsChangesFromFrameToFrame) {
    std::string label = "COINS 10";
    Color color = Color::White();
    module_->SetOverlayFill([&](DrawList2D& list) {
        list.AddText(label, {0, 0, 720, 100}, 48, color, TextAlign::MiddleCenter);
    });
    Frame();
    // COINS 10 has seven visible glyphs and COINS 1000 nine, as the space adds no vertices. Using
    // at() makes a missing batch throw instead of reading past the end.
    EXPECT_EQ(frame().overlay.batches.at(0).count, 7u * 6u);
    label = "COINS 1000";
    color = {1, 0, 0, 1};
    Frame();
    EXPECT_EQ(frame().overlay.batches.at(0).count, 9u * 6u);
    EXPECT_EQ(frame().overlay.vertices.at(0).color, (Color32{255, 0, 0, 255}));
    module_->SetOverlayFill(nullptr);
}
