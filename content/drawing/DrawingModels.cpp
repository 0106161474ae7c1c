/*
 * Builds the visible side of the drawing from primitives merged into one mesh per model, where the
 * index given to each primitive picks its material. Weapon bases carry their renderer on the root,
 * while a prop gets its model and highlight as children. Solid parts are centred at z =
 * kBehindDrawPlane and the highlight in front of the plane, so depth decides what covers the ink.
 */
#include "content/drawing/DrawingModels.h"

#include <array>
#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitivePose;
using engine::Vec3;

constexpr float kBehind = kBehindDrawPlane;

std::shared_ptr<engine::Material> Lit(Color c) {
    return std::make_shared<engine::Material>(c);
}

PrimitivePose At(Vec3 p, Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
    return {p, engine::Quat::Euler(euler), scale};
}

// The materials must be listed in the order of the indices used while building the mesh.
GameObject* MeshObject(const char* name, GameObject& parent, std::shared_ptr<engine::Mesh> mesh,
                       std::vector<std::shared_ptr<engine::Material>> materials) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterials(std::move(materials));
    return o;
}

}  // namespace

// Index 0 is wood, 1 steel and 2 gold in all three cases, matching the material list set at the
// end.
void AddWeaponBaseModel(GameObject& root, E_WEAPON_BASE_TYPE type) {
    const Color wood{0.62f, 0.38f, 0.18f, 1}, steel{0.72f, 0.78f, 0.86f, 1}, gold{0.98f, 0.76f, 0.16f, 1};
    engine::MeshBuilder b;
    switch (type) {
        case E_WEAPON_BASE_TYPE::HAMMER:
            b.AddCylinder(0.15f, 2.9f, 8, At({0, 1.3f, kBehind}), 0);
            b.AddBox({1.9f, 0.95f, 0.34f}, At({0, 3.0f, kBehind}), 1);
            // The band is 0.02 deeper than the head and shifted 0.01 forward, so it stands 0.02
            // proud in front and ends flush at the back.
            b.AddBox({0.5f, 1.1f, 0.36f}, At({0, 3.0f, kBehind - 0.01f}), 2);
            b.AddSphere(0.2f, 8, 6, At({0, -0.2f, kBehind}), 2);
            break;
        case E_WEAPON_BASE_TYPE::SWORD:
            b.AddCylinder(0.13f, 1.0f, 8, At({0, 0.1f, kBehind}), 0);
            b.AddBox({1.3f, 0.24f, 0.3f}, At({0, 0.7f, kBehind}), 2);
            b.AddBox({0.5f, 2.6f, 0.12f}, At({0, 2.1f, kBehind}), 1);
            // The blade ends at 2.1 + 1.3 = 3.4 and the tip starts at about 3.375, a small overlap
            // that leaves no gap.
            b.AddCone(0.25f, 0.55f, 4, At({0, 3.65f, kBehind}, {0, 45, 0}, {1, 1, 0.24f}), 1);
            break;
        // Any type other than HAMMER and SWORD gets this long shaft with a pointed head.
        default:
            b.AddCylinder(0.12f, 3.6f, 8, At({0, 1.2f, kBehind}), 0);
            b.AddCone(0.34f, 0.95f, 4, At({0, 3.45f, kBehind}, {0, 45, 0}, {1, 1, 0.3f}), 1);
            b.AddBox({0.7f, 0.16f, 0.26f}, At({0, 2.95f, kBehind}), 2);
            break;
    }
    // On the root itself: clearing the lines out of a copy removes every other descendant.
    auto* r = root.AddComponent<engine::MeshRenderer>();
    r->mesh = b.Build();
    r->SetSharedMaterials({Lit(wood), Lit(steel), Lit(gold)});
}

// Shape repeats every 4 kinds and colour every 5, so 20 kinds pass before a pair recurs: kind 7 is
// a disc (7 % 4 = 3) in the third colour (7 % 5 = 2). The kind must not be negative, because the
// remainder indexes the colour array.
void AddPropModel(GameObject& prop, int kind) {
    static const std::array<Color, 5> colours{{{0.93f, 0.22f, 0.30f, 1},
                                               {0.20f, 0.62f, 0.95f, 1},
                                               {0.35f, 0.85f, 0.35f, 1},
                                               {0.75f, 0.38f, 0.92f, 1},
                                               {1.0f, 0.62f, 0.12f, 1}}};
    engine::MeshBuilder b;
    switch (kind % 4) {
        case 0:
            b.AddSphere(0.32f, 8, 6, At({0, 0, kBehind}));
            break;  // gem
        case 1:
            b.AddCone(0.32f, 0.7f, 5, At({0, 0, kBehind}, {0, 0, 0}, {1, 1, 0.5f}));
            break;  // spike
        case 2:
            b.AddBox({0.5f, 0.5f, 0.3f}, At({0, 0, kBehind}, {0, 0, 45}));
            break;  // stud
        default:
            b.AddCylinder(0.34f, 0.22f, 6, At({0, 0, kBehind}, {90, 0, 0}));
            break;  // disc
    }
    MeshObject("model", prop, b.Build(), {Lit(colours[static_cast<size_t>(kind % 5)])});
}

GameObject* AddPropHighlight(GameObject& prop) {
    GameObject* glow = MeshObject("highlight", prop, engine::MeshBuilder::Sphere(0.16f, 6, 4),
                                  {Lit({1.0f, 0.97f, 0.55f, 1})});
    // 0.18 - 0.36 puts the centre at z = -0.18; with a radius of 0.16 the whole sphere lies in
    // front of the ink plane.
    glow->transform().SetLocalPosition({0, 0, kBehind - 0.36f});
    return glow;
}

void AddInkRenderer(GameObject& line) {
    auto* renderer = line.AddComponent<engine::LineRenderer>();
    // The stroke is laid flat by the line object's own z axis instead of turning towards the
    // camera.
    renderer->alignment = engine::LineAlignment::TransformZ;
    renderer->numCapVertices = 4;
    renderer->SetColor(Color::Black());
    // Each line gets its own material, so changing one leaves the others alone.
    auto material = std::make_shared<engine::Material>(Color::Black(), "Ink");
    material->unlit = true;  // pure black whatever the light: the capture looks for it
    renderer->SetSharedMaterial(material);
}

}  // namespace content
