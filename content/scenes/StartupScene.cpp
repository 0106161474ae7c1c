#include "content/scenes/Scenes.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/hub/SceneInit.h"

namespace content {

namespace {

// The start-up picture, on screen from the first frame while the game scene is being built: paper
// with a few ink strokes. Plain boxes, so it needs neither the font nor a template.
void BuildStartupPicture() {
    using namespace screens;
    GameObject* canvas = GameObject::Create("StartupCanvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* root = Layer("StartupPicture", canvas);
    Box("Paper", root, {0, 0}, {720, 1280}, palette::paper);
    Box("InkStroke", root, {0, 40}, {360, 28}, palette::ink);
    Box("InkDrop", root, {150, -20}, {28, 28}, palette::ink);
    Box("Blade", root, {-40, -40}, {200, 18}, palette::blue);
}

}  // namespace

void BuildStartupScene() {
    engine::GameObject::Create("SceneInit")->AddComponent<SceneInit>();
    BuildStartupPicture();
}

}  // namespace content
