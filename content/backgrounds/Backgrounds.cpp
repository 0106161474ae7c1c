#include "content/backgrounds/Backgrounds.h"

#include <array>
#include <memory>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/EnumNames.h"
#include "game/core/Enums.h"
#include "game/objects/SkySetting.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vec3;

// The factory puts a background at (0, 1.18, 1.7); the fighters stand on y = 1 at z = 0.
constexpr Vec3 kOrigin{0, 1.18f, 1.7f};

struct Palette {
    Color ground, dirt, scenery, accent;
};

const std::array<Palette, 7> kPalettes{{
    {{0.42f, 0.74f, 0.33f, 1}, {0.55f, 0.38f, 0.24f, 1}, {0.22f, 0.55f, 0.28f, 1}, {0.55f, 0.36f, 0.20f, 1}},
    {{0.93f, 0.80f, 0.52f, 1}, {0.78f, 0.58f, 0.34f, 1}, {0.35f, 0.62f, 0.30f, 1}, {0.86f, 0.62f, 0.35f, 1}},
    {{0.90f, 0.94f, 0.98f, 1}, {0.62f, 0.70f, 0.80f, 1}, {0.28f, 0.48f, 0.42f, 1}, {0.80f, 0.88f, 0.95f, 1}},
    {{0.45f, 0.40f, 0.42f, 1}, {0.32f, 0.26f, 0.26f, 1}, {0.85f, 0.30f, 0.18f, 1}, {0.40f, 0.32f, 0.30f, 1}},
    {{0.36f, 0.58f, 0.42f, 1}, {0.30f, 0.36f, 0.30f, 1}, {0.16f, 0.40f, 0.30f, 1}, {0.55f, 0.50f, 0.46f, 1}},
    {{0.60f, 0.54f, 0.70f, 1}, {0.40f, 0.34f, 0.50f, 1}, {0.88f, 0.55f, 0.78f, 1}, {0.50f, 0.44f, 0.62f, 1}},
    {{0.70f, 0.66f, 0.58f, 1}, {0.50f, 0.46f, 0.40f, 1}, {0.56f, 0.56f, 0.60f, 1}, {0.78f, 0.72f, 0.60f, 1}},
}};

// By E_SKY_TYPE: PURPLE, GREEN, BLUESKY, RED, YELLOW, CRIMSON, BLUE.
const std::array<Color, 7> kSkies{{{0.55f, 0.42f, 0.78f, 1},
                                   {0.58f, 0.85f, 0.62f, 1},
                                   {0.55f, 0.80f, 0.98f, 1},
                                   {0.95f, 0.45f, 0.38f, 1},
                                   {0.99f, 0.86f, 0.45f, 1},
                                   {0.70f, 0.16f, 0.26f, 1},
                                   {0.25f, 0.42f, 0.85f, 1}}};

GameObject* Solid(const std::string& name, GameObject* parent, std::shared_ptr<engine::Mesh> mesh, Color c) {
    GameObject* o = GameObject::Create(name, parent);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::make_shared<engine::Material>(c));
    return o;
}

// Positions in world terms, turned into the background's own space.
Vec3 Local(Vec3 world) {
    return world - kOrigin;
}

GameObject* BuildBackground(int environment) {
    const Palette& p = kPalettes[static_cast<size_t>(environment)];
    GameObject* root = GameObject::Create(ToString(static_cast<E_ENVIRONMENT_TYPE>(environment)));

    // Ground: its top is the fighters' floor; its front wall stands behind the drawing area.
    GameObject* ground = Solid("ground", root, MeshBuilder::Box({240, 0.6f, 40}), p.ground);
    ground->transform().SetLocalPosition(Local({0, 0.7f, 20.7f}));
    GameObject* dirt = Solid("dirt", root, MeshBuilder::Box({240, 14, 40}), p.dirt);
    dirt->transform().SetLocalPosition(Local({0, -6.6f, 20.7f}));

    // Scenery: low-poly trees or rocks spread along the arena, further back than the fighters.
    MeshBuilder trees, rocks;
    for (int i = 0; i < 12; ++i) {
        float x = -26.f + i * 5.3f + (i % 3) * 0.8f;
        float z = 7.f + (i % 4) * 3.5f;
        float h = 2.2f + (i * 7 % 5) * 0.5f;
        if ((i + environment) % 3 != 0) {
            trees.AddCone(1.1f + (i % 2) * 0.3f, h, 6, {Local({x, 1 + 0.6f + h / 2, z}), {}, {1, 1, 1}});
            rocks.AddCylinder(0.22f, 1.2f, 5, {Local({x, 1.6f, z}), {}, {1, 1, 1}});
        } else {
            rocks.AddSphere(0.9f + (i % 3) * 0.3f, 6, 4, {Local({x, 1.3f, z}), {}, {1.2f, 0.7f, 1}});
        }
    }
    Solid("scenery", root, trees.Build(), p.scenery);
    Solid("rocks", root, rocks.Build(), p.accent);

    // The skies: far walls, one per E_SKY_TYPE, shown one at a time.
    auto* skySetting = root->AddComponent<SkySetting>();
    GameObject* skies = GameObject::Create("Skys", root);
    for (size_t s = 0; s < kSkies.size(); ++s) {
        GameObject* sky =
            Solid(ToString(static_cast<E_SKY_TYPE>(s)), skies, MeshBuilder::Box({300, 160, 1}), kSkies[s]);
        sky->transform().SetLocalPosition(Local({0, 30, 60}));
        sky->SetActive(s == static_cast<size_t>(E_SKY_TYPE::BLUESKY));
        skySetting->skys.emplace_back(sky);
    }
    return root;
}

}  // namespace

std::vector<engine::Ref<GameObject>> BuildBackgroundTemplates() {
    std::vector<engine::Ref<GameObject>> out;
    out.reserve(static_cast<size_t>(E_ENVIRONMENT_TYPE::MAX));
    for (int i = 0; i < static_cast<int>(E_ENVIRONMENT_TYPE::MAX); ++i) out.emplace_back(BuildBackground(i));
    return out;
}

}  // namespace content
