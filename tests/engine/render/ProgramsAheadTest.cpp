// The GPU renderer's programs compiled ahead of their first draw, as the window does behind the
// start-up picture, draw the very frame that programs compiled on first use draw. Rendered headless.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using rendertest::HeadlessProbe;

namespace {

// A lit mesh and a text in front of it: the lit, textured and plain programs all draw.
void BuildScene() {
    rendertest::MakeOrthoCamera(5, {0.2f, 0.3f, 0.6f, 1});
    GameObject* wall = GameObject::Create("wall");
    auto* mesh = wall->AddComponent<MeshRenderer>();
    mesh->mesh = MeshBuilder::Box({6, 3, 1});
    mesh->SetSharedMaterial(std::make_shared<Material>(Color{0.3f, 0.8f, 0.3f, 1}));
    wall->transform().SetLocalEulerAngles({20, 30, 0});
    GameObject* label = GameObject::Create("label");
    label->transform().SetPosition({0, 0, -3});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "NAME";
    text->fontSize = 32;
    text->characterSize = 0.3f;
    text->color = {1, 0, 1, 1};
}

}  // namespace

class ProgramsAhead : public HeadlessProbe {
protected:
    std::vector<Color32> Screen() {
        RunFrames();
        auto shot = ScreenCapture::Capture({0, 0, kWidth, kHeight});
        EXPECT_TRUE(shot);
        return shot ? shot->pixels() : std::vector<Color32>{};
    }
};

TEST_F(ProgramsAhead, DrawTheFrameThatProgramsBuiltOnFirstUseDraw) {
    int steps = 1;
    for (; !module().BuildNextProgram(); ++steps) ASSERT_LT(steps, 20);
    EXPECT_GT(steps, 1) << "one program a step";
    EXPECT_TRUE(module().BuildNextProgram()) << "nothing left to build";
    BuildScene();
    std::vector<Color32> ahead = Screen();

    // A fresh launch whose programs wait for their first draw.
    TearDown();
    SetUp();
    BuildScene();
    std::vector<Color32> onFirstUse = Screen();
    ASSERT_EQ(ahead.size(), onFirstUse.size());
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < ahead.size(); ++i) {
        const Color32 a = ahead[i], b = onFirstUse[i];
        differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        lit += onFirstUse[i].g > 100 && onFirstUse[i].r < 150;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(lit, 1000u) << "the wall is drawn";
}
