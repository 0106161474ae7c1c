#include "content/backgrounds/Backgrounds.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/EnumNames.h"
#include "game/data/TableEnums.h"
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

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A fixed scatter for the scenery's spacing: the same picture on every run, and no draw from the
// game's random sequence.
float Scatter(int i, int salt) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h % 1000u) / 1000.f;
}

// Far hills on the horizon, grass tufts on the floor behind the fighters and pebbles set flat into the
// dirt's front wall: the bands above and below the duel show the area, not an empty colour. The
// pebbles lie behind the drawing area's paper (z 0.6), so none of them enters the capture frame.
void BuildScenery(GameObject* root, const Palette& p, int environment) {
    MeshBuilder hills, farHills, tufts, pebbles;
    for (int i = 0; i < 14; ++i) {
        float x = -48.f + i * 8.f + Scatter(i, environment) * 4.f;
        float h = 5.f + Scatter(i, 7 + environment) * 6.f;
        float r = 7.f + Scatter(i, 13) * 5.f;
        farHills.AddCone(r * 1.2f, h * 1.5f, 7, {Local({x + 4.f, 1 + h * 0.75f, 39.f}), {}, {1, 1, 0.4f}});
        hills.AddCone(r, h, 6, {Local({x, 1 + h * 0.5f, 34.f}), {}, {1, 1, 0.5f}});
    }
    for (int i = 0; i < 40; ++i) {
        float x = -32.f + i * 1.9f + Scatter(i, 3) * 1.2f;
        float z = 1.6f + Scatter(i, 5) * 4.5f;
        tufts.AddCone(0.16f + Scatter(i, 9) * 0.1f, 0.45f, 4, {Local({x, 1.2f, z}), {}, {1, 1, 1}});
    }
    for (int i = 0; i < 70; ++i) {
        const int column = i % 35, row = i / 35;  // two rows of 35
        float x = -34.f + column * 2.1f + Scatter(i, 11) * 1.5f;
        float y = -0.8f - Scatter(i, 17) * 9.f - row * 1.5f;
        float r = 0.18f + Scatter(i, 19) * 0.3f;
        pebbles.AddSphere(
            r, 6, 3,
            {Local({x, y, 0.68f}), engine::Quat::Euler(0, 0, Scatter(i, 23) * 90), {1.5f, 0.8f, 0.1f}});
    }
    Color sky = kSkies[static_cast<size_t>(E_SKY_TYPE::BLUESKY)];
    Solid("farHills", root, farHills.Build(), Mix(p.scenery, sky, 0.55f));
    Solid("hills", root, hills.Build(), Mix(p.scenery, p.ground, 0.45f));
    Solid("tufts", root, tufts.Build(), Mix(p.scenery, p.ground, 0.3f));
    Solid("pebbles", root, pebbles.Build(), Mix(p.dirt, p.accent, 0.5f));
    // Strata: two darker bands across the dirt wall.
    for (int band = 0; band < 2; ++band) {
        GameObject* stripe =
            Solid("stratum" + std::to_string(band), root, MeshBuilder::Box({240, 0.35f, 0.05f}),
                  Mix(p.dirt, {0.2f, 0.12f, 0.08f, 1}, 0.25f));
        stripe->transform().SetLocalPosition(Local({0, -3.2f - band * 4.5f, 0.69f}));
    }
}

// Clouds belong to one sky each, tinted by it, so a red sky gets warm clouds.
void AddClouds(GameObject* sky, Color skyColor) {
    MeshBuilder clouds;
    for (int i = 0; i < 9; ++i) {
        float x = -40.f + i * 11.f + Scatter(i, 29) * 5.f;
        float y = 12.f + Scatter(i, 31) * 9.f;
        float z = 44.f + Scatter(i, 37) * 8.f;
        float w = 2.2f + Scatter(i, 41) * 1.6f;
        for (int puff = 0; puff < 3; ++puff) {
            float px = x + (puff - 1) * w * 0.9f;
            float pr = w * (puff == 1 ? 1.f : 0.72f);
            clouds.AddSphere(pr, 7, 4,
                             {Local({px, y + (puff == 1 ? pr * 0.25f : 0), z}), {}, {1.4f, 0.7f, 0.5f}});
        }
    }
    GameObject* o = Solid("clouds", sky, clouds.Build(), Mix({1, 1, 1, 1}, skyColor, 0.1f));
    // The sky wall is placed in the background's space; its clouds keep that space's offsets.
    o->transform().SetLocalPosition(-sky->transform().localPosition());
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
    BuildScenery(root, p, environment);

    // The skies: far walls, one per E_SKY_TYPE, shown one at a time.
    auto* skySetting = root->AddComponent<SkySetting>();
    GameObject* skies = GameObject::Create("Skys", root);
    for (size_t s = 0; s < kSkies.size(); ++s) {
        GameObject* sky =
            Solid(ToString(static_cast<E_SKY_TYPE>(s)), skies, MeshBuilder::Box({300, 160, 1}), kSkies[s]);
        sky->transform().SetLocalPosition(Local({0, 30, 60}));
        AddClouds(sky, kSkies[s]);
        sky->SetActive(s == static_cast<size_t>(E_SKY_TYPE::BLUESKY));
        skySetting->skys.emplace_back(sky);
    }
    return root;
}

}  // namespace

BackgroundTemplates::BackgroundTemplates() : built_(static_cast<size_t>(E_ENVIRONMENT_TYPE::MAX)) {
    built_[0] = BuildBackground(0);
}

const GameObject* BackgroundTemplates::Get(int environment) {
    if (environment < 0 || environment >= static_cast<int>(built_.size())) return nullptr;
    engine::Ref<GameObject>& slot = built_[static_cast<size_t>(environment)];
    if (!slot) {
        engine::Engine& engine = engine::Engine::Current();
        engine.BeginTemplates();
        slot = BuildBackground(environment);
        engine.EndTemplates();
    }
    return slot.Get();
}

}  // namespace content
