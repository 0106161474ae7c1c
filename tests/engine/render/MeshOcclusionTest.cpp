// Rows of lit meshes hidden behind a nearer closed convex mesh are left out of rasterizing: the
// picture must be the same as drawing everything, and only meshes that can hide anything do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 180, kHeight = 320;

MeshRenderer* Place(const std::string& name, std::shared_ptr<Mesh> mesh, Vec3 at, Color color) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::make_shared<Material>(color));
    return r;
}

// A far backdrop, as a stage's sky is.
void Sky() {
    Place("Sky", MeshBuilder::Box({400, 400, 2}), {0, 0, 60}, Color{0.4f, 0.6f, 1, 1});
}

// A long ground from under the camera to beyond the sky's front, so its far end is hidden by the
// sky, and a hill standing on it.
void GroundAndHill(Camera&) {
    Place("Ground", MeshBuilder::Box({200, 4, 108}), {0, -6, 46}, Color{0.3f, 0.8f, 0.3f, 1});
    Place("Hill", MeshBuilder::Box({12, 16, 4}), {3, 0, 30}, Color{0.2f, 0.6f, 0.2f, 1});
}

// A ground that ends well before the sky: the rows it hides end at its own far edge, where a
// multisampled row is only partly covered.
void GroundEndingBeforeTheSky(Camera&) {
    Place("Ground", MeshBuilder::Box({200, 4, 38.3f}), {0, -6, 11.15f}, Color{0.3f, 0.8f, 0.3f, 1});
}

// Two boxes in one closed mesh with a gap between them: its outline's hull spans the gap, where the
// sky must still show.
void TwoBoxesInOneMesh(Camera&) {
    auto mesh = MeshBuilder()
                    .AddBox({30, 200, 2}, {.position = {-25, 0, 0}})
                    .AddBox({30, 200, 2}, {.position = {25, 0, 0}})
                    .Build();
    Place("Pillars", mesh, {0, 0, 20}, Color{0.8f, 0.4f, 0.2f, 1});
}

// An L of two boxes in one closed mesh, seen straight on by an orthographic camera, so no side face
// shows and every face kept is a front face; its outline is not its hull, and the sky shows in the
// notch above the bar.
void LSeenStraightOn(Camera& cam) {
    cam.orthographic = true;
    cam.orthographicSize = 10;
    auto mesh = MeshBuilder()
                    .AddBox({400, 6, 2}, {.position = {100, -7, 0}})
                    .AddBox({6, 40, 2}, {.position = {-6, 6, 0}})
                    .Build();
    Place("L", mesh, {0, 0, 20}, Color{0.8f, 0.4f, 0.2f, 1});
}

// A closed box wound inside out: culling keeps its far side, which lies behind the sky.
void InsideOutBox(Camera&) {
    auto mesh = MeshBuilder::Box({200, 200, 80});
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        std::vector<uint16_t> tris = mesh->GetTriangles(s);
        for (size_t t = 0; t + 2 < tris.size(); t += 3) std::swap(tris[t + 1], tris[t + 2]);
        mesh->SetTriangles(std::move(tris), s);
    }
    mesh->SetClosed(true);
    Place("InsideOut", mesh, {0, 0, 60}, Color{0.9f, 0.2f, 0.2f, 1});
}

struct OcclusionCase {
    const char* name;
    std::function<void(Camera&)> build;
    bool cuts;  // whether any rows may be left out
};

// A scene, and the samples per pixel it is drawn with: multisampled edges sample off the centre.
class MeshOcclusionTest : public ::testing::TestWithParam<std::tuple<OcclusionCase, int>> {
protected:
    void SetUp() override {
        engine_.SetPlatform(rendertest::MakePlatform(kWidth, kHeight));
        HeadlessDesc desc{kWidth, kHeight};
        desc.multisample = std::get<1>(GetParam());
        backend_ = std::make_unique<HeadlessBackend>(engine_, desc);
        if (!backend_->HasGpu()) GTEST_SKIP() << "no EGL context on this machine: " << backend_->gpuError();
    }
    void TearDown() override { backend_.reset(); }
    // One frame drawn with the cut on or off, as pixels.
    std::vector<Color32> Frame(bool cut) {
        RenderModule::Find()->settings().cutHiddenMeshRows = cut;
        backend_->Run(1, nullptr);
        auto shot = ScreenCapture::Capture({0, 0, kWidth, kHeight});
        EXPECT_TRUE(shot);
        return shot ? shot->pixels() : std::vector<Color32>{};
    }
    Engine engine_;
    std::unique_ptr<HeadlessBackend> backend_;
};

TEST_P(MeshOcclusionTest, LeavesOutOnlyRowsThatNeverShow) {
    if (std::get<1>(GetParam()) > 1 && backend_->multisample() < 2) GTEST_SKIP() << "no multisampling here";
    Camera* cam = rendertest::MakeOrthoCamera(5, Color{0, 0, 0, 1});
    cam->orthographic = false;
    cam->fieldOfView = 60;
    Sky();
    const OcclusionCase& scene = std::get<0>(GetParam());
    scene.build(*cam);
    // A few camera heights a fraction of a pixel apart, so edges fall anywhere within a row.
    for (int step = 0; step < 8; ++step) {
        cam->transform().SetPosition({0, 2 + 0.019f * static_cast<float>(step), -10});
        int64_t cutBefore = RenderModule::Find()->hiddenMeshRows();
        std::vector<Color32> everything = Frame(false);
        ASSERT_EQ(RenderModule::Find()->hiddenMeshRows(), cutBefore);
        std::vector<Color32> cut = Frame(true);
        ASSERT_EQ(cut.size(), everything.size());
        int differing = 0;
        for (size_t i = 0; i < cut.size(); ++i) differing += cut[i] != everything[i];
        EXPECT_EQ(differing, 0) << "camera step " << step;
        int64_t rowsCut = RenderModule::Find()->hiddenMeshRows() - cutBefore;
        if (scene.cuts)
            EXPECT_GT(rowsCut, kHeight / 4) << "camera step " << step;
        else
            EXPECT_EQ(rowsCut, 0) << "camera step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MeshOcclusionTest,
    ::testing::Combine(::testing::Values(OcclusionCase{"GroundAndHillBeforeTheSky", GroundAndHill, true},
                                         OcclusionCase{"GroundEndingBeforeTheSky", GroundEndingBeforeTheSky,
                                                       true},
                                         OcclusionCase{"TwoBoxesInOneMesh", TwoBoxesInOneMesh, false},
                                         OcclusionCase{"LSeenStraightOn", LSeenStraightOn, false},
                                         OcclusionCase{"InsideOutBox", InsideOutBox, false}),
                       ::testing::Values(0, 4)),
    [](const auto& scene) {
        return std::string(std::get<0>(scene.param).name) + (std::get<1>(scene.param) ? "Multisampled" : "");
    });

}  // namespace
