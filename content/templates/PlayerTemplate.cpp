#include "content/templates/PlayerTemplate.h"

#include <array>
#include <memory>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/CharacterBase.h"
#include "game/combat/Player.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitivePose;
using engine::Vec3;

// A drawn weapon is copied into the hand at scale 6; this brings it to about 1.2 units.
constexpr float kHandScale = 0.045f;

PrimitivePose At(Vec3 p) {
    return {p, {}, {1, 1, 1}};
}

}  // namespace

GameObject* BuildPlayerFigure(int skin) {
    static const std::array<Color, 9> shirts{{{0.20f, 0.55f, 0.95f, 1},
                                              {0.95f, 0.35f, 0.30f, 1},
                                              {0.30f, 0.80f, 0.40f, 1},
                                              {0.95f, 0.75f, 0.20f, 1},
                                              {0.65f, 0.40f, 0.90f, 1},
                                              {0.95f, 0.55f, 0.75f, 1},
                                              {0.25f, 0.80f, 0.80f, 1},
                                              {0.95f, 0.60f, 0.25f, 1},
                                              {0.45f, 0.45f, 0.50f, 1}}};
    GameObject* root = GameObject::Create("Character" + std::to_string(skin));
    root->AddComponent<Player>();
    GameObject* model = GameObject::Create("model", root);

    engine::MeshBuilder b;
    b.AddBox({0.22f, 0.75f, 0.26f}, At({-0.14f, 0.38f, 0}), 0);  // legs
    b.AddBox({0.22f, 0.75f, 0.26f}, At({0.14f, 0.38f, 0}), 0);
    b.AddBox({0.62f, 0.75f, 0.36f}, At({0, 1.12f, 0}), 1);          // body
    b.AddSphere(0.3f, 10, 7, At({0, 1.78f, 0}), 2);                 // head
    b.AddBox({0.16f, 0.6f, 0.18f}, At({-0.4f, 1.12f, -0.12f}), 1);  // arms
    b.AddBox({0.16f, 0.6f, 0.18f}, At({0.4f, 1.12f, 0}), 1);
    b.AddSphere(0.1f, 6, 4, At({-0.4f, 0.8f, -0.2f}), 2);  // the holding hand
    auto* renderer = GameObject::Create("body", model)->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->mesh = b.Build();
    renderer->SetSharedMaterials({std::make_shared<engine::Material>(Color{0.22f, 0.22f, 0.32f, 1}),
                                  std::make_shared<engine::Material>(shirts[static_cast<size_t>(skin) % 9]),
                                  std::make_shared<engine::Material>(Color{0.98f, 0.80f, 0.64f, 1})});

    // The hand is on the camera side of the body; the points turn the weapon's drawing plane back to
    // face the camera once the fighter is turned to face the enemy.
    for (size_t i = 0; i < 3; ++i) {
        for (const std::string& name :
             {CharacterBase::strWeaponBasePoint[i], CharacterBase::strSummonWeaponPoint[i]}) {
            GameObject* point = GameObject::Create(name, model);
            point->transform().SetLocalPosition({-0.42f, 0.8f, -0.25f});
            point->transform().SetLocalEulerAngles({0, 90, 0});
            point->transform().SetLocalScale({kHandScale, kHandScale, kHandScale});
        }
    }
    return root;
}

}  // namespace content
