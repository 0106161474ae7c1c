#include "content/drawing/DrawingTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "content/drawing/DrawingModels.h"
#include "content/effects/EffectSprites.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/TableEnums.h"
#include "game/drawing/DrawAfterCollider.h"
#include "game/drawing/DrawLine.h"
#include "game/objects/ObjectEnums.h"
#include "game/objects/WeaponParts.h"
#include "game/ui/MomentEffects.h"
#include "game/ui/TextKey.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

void SetLayerTree(GameObject& o, int layer) {
    o.SetLayer(layer);
    for (GameObject* child : o.transform().children()) SetLayerTree(*child, layer);
}

// A weapon base: the root is the grip (the point the hand holds) with the weapon along +y; the root
// carries the colliders, the outline, the rigid body and the link-text point.
struct BaseShape {
    const char* name;
    std::vector<std::pair<Vec3, Vec3>> boxes;  // collider centre and size, in the root's space
    float effectY;
};

GameObject* BuildWeaponBase(E_WEAPON_BASE_TYPE type) {
    BaseShape shape;
    switch (type) {
        case E_WEAPON_BASE_TYPE::HAMMER:
            shape = {"Hammer", {{{0, 1.3f, 0}, {0.34f, 2.9f, 1}}, {{0, 3.0f, 0}, {1.9f, 0.95f, 1}}}, 3.6f};
            break;
        case E_WEAPON_BASE_TYPE::SWORD:
            shape = {"Sword",
                     {{{0, 0.1f, 0}, {0.3f, 1.0f, 1}},
                      {{0, 0.7f, 0}, {1.3f, 0.28f, 1}},
                      {{0, 2.3f, 0}, {0.55f, 3.0f, 1}}},
                     3.8f};
            break;
        default:
            shape = {"Spear", {{{0, 1.2f, 0}, {0.3f, 3.6f, 1}}, {{0, 3.35f, 0}, {0.7f, 0.9f, 1}}}, 4.0f};
            break;
    }
    GameObject* root = GameObject::Create(shape.name);
    root->AddComponent<engine::RigidBody>();
    root->AddComponent<engine::Outline>();
    for (auto& [center, size] : shape.boxes) {
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->center = center;
        box->size = size;
    }
    AddWeaponBaseModel(*root, type);
    GameObject* effect = GameObject::Create("effectPos", root);
    effect->transform().SetLocalPosition({0, shape.effectY, 0});
    root->AddComponent<WeaponBase>()->effectPos = effect;
    SetLayerTree(*root, engine::LayerMask::kWeapon);
    return root;
}

// Prop slots around each weapon kind, in the weapon's space: beside the shaft and the head, so a
// stroke has to reach out to link them.
const std::array<std::array<Vec3, 6>, 3> kPropSlots{{
    {{{-1.4f, 3.0f, 0}, {1.4f, 3.0f, 0}, {-1.1f, 1.3f, 0}, {1.1f, 1.0f, 0}, {0, 4.3f, 0}, {1.0f, 2.1f, 0}}},
    {{{-1.0f, 2.6f, 0}, {1.0f, 2.0f, 0}, {-1.2f, 0.5f, 0}, {1.2f, 3.2f, 0}, {0, 4.4f, 0}, {-0.9f, 1.4f, 0}}},
    {{{-1.0f, 3.6f, 0}, {1.0f, 3.0f, 0}, {-0.9f, 1.6f, 0}, {0.9f, 0.8f, 0}, {0, 4.5f, 0}, {1.0f, 2.2f, 0}}},
}};

// Weapon kind of each accessory index, as the shipped accessory table has it.
constexpr std::array<int, kAccessorySetCount> kSetWeapon{0, 0, 0, 1, 1, 1, 2, 2, 2, 0,
                                                         1, 2, 0, 0, 1, 2, 1, 2, 0};

GameObject* BuildProp(int index, int k, GameObject* parent) {
    GameObject* prop = GameObject::Create("Prop" + std::to_string(k), parent);
    AddPropModel(*prop, (index * 3 + k) % 5);
    prop->AddComponent<engine::Outline>();
    auto* collider = prop->AddComponent<engine::SphereCollider>();
    collider->radius = 0.4f;
    collider->center = {0, 0, 0};
    GameObject* glow = AddPropHighlight(*prop);
    glow->SetActive(false);
    auto* weaponProp = prop->AddComponent<WeaponProp>();
    weaponProp->propIndex = 1001 + index;  // the accessory id this prop belongs to
    weaponProp->propEffect = glow;
    return prop;
}

GameObject* BuildPropSet(int index) {
    GameObject* root = GameObject::Create("PropSet" + std::to_string(index));
    int weapon = kSetWeapon[static_cast<size_t>(index)];
    int count = 2 + index % 3;
    for (int k = 0; k < count; ++k) {
        GameObject* prop = BuildProp(index, k, root);
        const auto& slots = kPropSlots[static_cast<size_t>(weapon)];
        // Every other slot from the set's own; a fourth prop would come round to the first prop's slot, so it
        // takes the odd slot next to it.
        prop->transform().SetLocalPosition(slots[static_cast<size_t>((index + k * 2 + k / 3) % 6)]);
    }
    // Every part of a prop set stays on the prop layer, so a summon's clean-up keeps the props.
    SetLayerTree(*root, engine::LayerMask::kWeaponProp);
    return root;
}

GameObject* FloatingText(const char* name, std::string_view key, Color color, float size = 44) {
    GameObject* o = GameObject::Create(name);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->Place({0.5f, 0.5f}, {0, 0}, {360, 70});
    // The text's point (where it starts and what rises) is under the label, so the label stands
    // above the prop or base it names instead of covering it.
    rect->pivot = {0.5f, -0.15f};
    auto* label = o->AddComponent<engine::Text>();
    ui::Say(label, key);
    label->fontSize = size;
    label->color = color;
    // A dark ring and shadow: these labels rise over paper, props, sky and buttons alike.
    label->outlineWidth = 4.f;
    label->shadowOffset = 3;
    o->AddComponent<FloatingTextLook>();
    return o;
}

GameObject* UiDot(const char* name, Color color, float size, std::shared_ptr<engine::Texture> sprite) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return o;
}

}  // namespace

GameObject* BuildLineTemplate() {
    GameObject* line = GameObject::Create("Line");
    AddInkRenderer(*line);
    line->AddComponent<engine::MeshCollider>();
    line->SetLayer(engine::LayerMask::kLine);
    return line;
}

std::vector<engine::Ref<GameObject>> BuildWeaponBaseTemplates() {
    std::vector<engine::Ref<GameObject>> out;
    out.reserve(static_cast<size_t>(E_WEAPON_BASE_TYPE::MAX));
    for (int i = 0; i < static_cast<int>(E_WEAPON_BASE_TYPE::MAX); ++i)
        out.emplace_back(BuildWeaponBase(static_cast<E_WEAPON_BASE_TYPE>(i)));
    return out;
}

std::vector<engine::Ref<GameObject>> BuildPropSetTemplates() {
    std::vector<engine::Ref<GameObject>> out;
    out.reserve(kAccessorySetCount);
    for (int i = 0; i < kAccessorySetCount; ++i) out.emplace_back(BuildPropSet(i));
    return out;
}

std::vector<engine::Ref<GameObject>> BuildUtilityTemplates() {
    const Color yellow{1.0f, 0.86f, 0.18f, 1}, cyan{0.35f, 0.92f, 1.0f, 1}, red{1.0f, 0.36f, 0.32f, 1},
        green{0.45f, 0.95f, 0.45f, 1}, blue{0.45f, 0.65f, 1.0f, 1};
    std::vector<engine::Ref<GameObject>> out(10);
    auto put = [&](E_UTILITY_TYPE t, GameObject* o) { out[static_cast<size_t>(t)] = o; };
    put(E_UTILITY_TYPE::POWER_UP, FloatingText("PowerUpText", "float.powerUp", yellow, 42));
    put(E_UTILITY_TYPE::ATTACHED, FloatingText("AttachedText", "float.attached", cyan, 52));
    put(E_UTILITY_TYPE::COIN, UiDot("Coin", Color::White(), 44, CoinParticleSprite()));
    GameObject* follower = GameObject::Create("DrawAfterCollider");
    auto* sphere = follower->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = DrawLine::LINE_SCALE * 0.5f;
    follower->AddComponent<DrawAfterCollider>();
    put(E_UTILITY_TYPE::DRAW_AFTER_COLLIDER, follower);
    put(E_UTILITY_TYPE::FEVER_CONDITION, UiDot("FeverSpark", {1.0f, 0.95f, 0.6f, 1}, 40, SparkSprite()));
    put(E_UTILITY_TYPE::UPGRADE_ATK, FloatingText("UpgradeAtkText", "float.attackUp", red));
    put(E_UTILITY_TYPE::UPGRADE_HP, FloatingText("UpgradeHpText", "float.hpUp", green));
    put(E_UTILITY_TYPE::UPGRADE_INK, FloatingText("UpgradeInkText", "float.inkUp", blue));
    put(E_UTILITY_TYPE::UPGRADE_OFFCOIN, FloatingText("UpgradeOffCoinText", "float.offlineCoinUp", yellow));
    put(E_UTILITY_TYPE::COIN_PROP, FloatingText("CoinPropText", "float.coin", yellow));
    return out;
}

void BuildDrawArea(DrawLine& drawLine) {
    // The area's box lies in the drawing plane, where the capture frame and the sketch picture are; the
    // paper sits a little behind the strokes and is enlarged by the camera distances to cover the same
    // rectangle on screen.
    GameObject* background = GameObject::Create("DrawBG");
    background->transform().SetPosition({0, kDrawAreaCenterY, 0});
    auto* area = background->AddComponent<engine::SpriteRenderer>();
    area->size = {kDrawAreaWidth, kDrawAreaHeight};
    area->enabled = false;  // the box only
    drawLine.drawBG = area;
    constexpr float kPaperDepth = 0.6f;
    constexpr float kCameraDistance = 10.f;  // the game camera stands at z = -10
    GameObject* paperObject = GameObject::Create("Paper", background);
    paperObject->transform().SetLocalPosition({0, 0, kPaperDepth});
    auto* paper = paperObject->AddComponent<engine::SpriteRenderer>();
    float grow = (kCameraDistance + kPaperDepth) / kCameraDistance;
    paper->size = {kDrawAreaWidth * grow, kDrawAreaHeight * grow};
    paper->color = {0.97f, 0.95f, 0.89f, 1};  // never pure black

    GameObject* group = GameObject::Create("LineCompleteGroup");
    group->transform().SetPosition({0, kDrawAreaCenterY, 0});
    drawLine.lineCompleteGroup = group;
    // Grip points chosen so each kind, props included, fits inside the area.
    drawLine.weaponBaseOffset = {
        {{0, -1.85f, 0}, {0, 0, 0}, {0.8f, 0.8f, 0.8f}},
        {{0, -1.85f, 0}, {0, 0, 0}, {0.8f, 0.8f, 0.8f}},
        {{0, -1.85f, 0}, {0, 0, 0}, {0.8f, 0.8f, 0.8f}},
    };
}

}  // namespace content
