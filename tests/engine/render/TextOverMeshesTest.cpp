// World text marked overMeshes (the enemy's name) shows through a mesh that stands in front of it;
// unmarked, the mesh hides it as before. Rendered headless.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;
using rendertest::HeadlessProbe;

TEST_F(HeadlessProbe, TextOverMeshesShowsThroughAMeshInFrontOfIt) {
    rendertest::MakeOrthoCamera(5, {0.2f, 0.3f, 0.6f, 1});
    GameObject* wall = GameObject::Create("wall");
    auto* mesh = wall->AddComponent<MeshRenderer>();
    mesh->mesh = MeshBuilder::Box({6, 3, 1});
    mesh->SetSharedMaterial(std::make_shared<Material>(Color{0.3f, 0.8f, 0.3f, 1}));
    GameObject* label = GameObject::Create("label");
    label->transform().SetPosition({0, 0, 3});  // behind the wall, seen from the camera
    auto* text = label->AddComponent<TextMesh>();
    text->text = "NAME";
    text->fontSize = 32;
    text->characterSize = 0.3f;
    text->color = {1, 0, 1, 1};
    auto magenta = [&] {
        RunFrames();
        auto shot = ScreenCapture::Capture({0, 0, kWidth, kHeight});
        int n = 0;
        for (int y = 0; shot && y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Color32 c = shot->GetPixel32(x, y);
                if (c.r > 200 && c.g < 80 && c.b > 200) ++n;
            }
        return n;
    };
    text->overMeshes = false;
    EXPECT_LT(magenta(), 10) << "the wall does not hide an unmarked text";
    text->overMeshes = true;
    EXPECT_GT(magenta(), 200) << "the marked text is hidden by the wall";
}
