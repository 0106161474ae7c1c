/*
 * Turns two constant tables of looks into the fighter templates. BuildCharacters copies each row
 * into a FigureDesc and hands it to BuildFigure, which calls the row's accessory function back
 * once the head bone and face exist. Rows are read in enum order and results appended in that
 * order, so a position in an output list equals the enum value. A player row yields a fighter and
 * a preview, an enemy row a normal figure and a boss. All of them share one animator controller.
 */
#include "content/characters/Characters.h"

#include <string>

#include "content/characters/CharacterAnimation.h"
#include "content/characters/CharacterRig.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/DropObject.h"
#include "game/core/EnumNames.h"
#include "game/core/GameUtility.h"
#include "game/data/TableEnums.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Hats and accessories, one per skin.
void Cap(GameObject& head, const FigureDesc& d) {
    // Accessory heights are multiples of headRadius above the head bone. The face sphere is
    // centred one radius up, so its top is at two: with radius 0.3 the cap's centre sits at 0.51,
    // just below the top at 0.6. Widths are fixed and do not follow the radius.
    AddPart(head, "cap", PartShape::Cylinder, {0.66f, 0.18f, 0.66f}, {0, d.headRadius * 1.7f, 0}, d.accent);
    // The figure faces -z, so the negative z puts the brim over the eyes.
    AddPart(head, "capBrim", PartShape::Box, {0.4f, 0.05f, 0.3f}, {0, d.headRadius * 1.5f, -0.3f}, d.accent);
}
// Also worn by every boss, over whatever its row already puts on the head.
void Crown(GameObject& head, const FigureDesc& d) {
    AddPart(head, "crown", PartShape::Cylinder, {0.5f, 0.2f, 0.5f}, {0, d.headRadius * 2.0f, 0},
            {1, 0.82f, 0.1f});
    // The band is 0.2 high, so its upper edge is 0.1 above its centre; tips 0.16 high, centred at
    // 0.17, start at 0.09 and leave no gap.
    for (float x : {-0.17f, 0.f, 0.17f})
        AddPart(head, "crownTip", PartShape::Cone, {0.12f, 0.16f, 0.12f}, {x, d.headRadius * 2.0f + 0.17f, 0},
                {1, 0.82f, 0.1f});
}
void WizardHat(GameObject& head, const FigureDesc& d) {
    AddPart(head, "brim", PartShape::Cylinder, {0.85f, 0.05f, 0.85f}, {0, d.headRadius * 1.65f, 0}, d.accent);
    // Half the cone's height of 0.6 is added, so its base rests on the brim.
    AddPart(head, "cone", PartShape::Cone, {0.5f, 0.6f, 0.5f}, {0, d.headRadius * 1.65f + 0.3f, 0}, d.accent);
}
void Horns(GameObject& head, const FigureDesc& d) {
    // The opposite turns about z lean each horn outwards from the middle of the head.
    for (float x : {-0.2f, 0.2f})
        AddPart(head, "horn", PartShape::Cone, {0.14f, 0.3f, 0.14f}, {x, d.headRadius * 1.8f, 0},
                {0.95f, 0.95f, 0.9f}, {0, 0, x > 0 ? -20.f : 20.f});
}
void Headband(GameObject& head, const FigureDesc& d) {
    AddPart(head, "band", PartShape::Cylinder, {0.64f, 0.09f, 0.64f}, {0, d.headRadius * 1.35f, 0}, d.accent);
    // Positive z is the back of the head, where the knot's end hangs.
    AddPart(head, "tail", PartShape::Box, {0.06f, 0.3f, 0.06f}, {0, d.headRadius * 1.2f, 0.33f}, d.accent,
            {30, 0, 0});
}
void Helmet(GameObject& head, const FigureDesc& d) {
    // Spheres are scaled on each axis, so this one is flattened; for cylinders and cones MeshOf
    // reads only x as the diameter and y as the height.
    AddPart(head, "helmet", PartShape::Sphere, {0.68f, 0.5f, 0.68f}, {0, d.headRadius * 1.35f, 0.02f},
            {0.7f, 0.72f, 0.78f});
    AddPart(head, "plume", PartShape::Box, {0.06f, 0.22f, 0.4f}, {0, d.headRadius * 2.05f, 0.05f}, d.accent);
}
void Antenna(GameObject& head, const FigureDesc& d) {
    AddPart(head, "stalk", PartShape::Cylinder, {0.04f, 0.35f, 0.04f}, {0, d.headRadius * 2.1f, 0},
            {0.3f, 0.3f, 0.3f});
    AddPart(head, "bulb", PartShape::Sphere, {0.14f, 0.14f, 0.14f}, {0, d.headRadius * 2.1f + 0.2f, 0},
            d.accent);
}
void TopHat(GameObject& head, const FigureDesc& d) {
    AddPart(head, "brim", PartShape::Cylinder, {0.72f, 0.05f, 0.72f}, {0, d.headRadius * 1.7f, 0},
            {0.1f, 0.1f, 0.12f});
    AddPart(head, "crown", PartShape::Cylinder, {0.46f, 0.4f, 0.46f}, {0, d.headRadius * 1.7f + 0.2f, 0},
            {0.1f, 0.1f, 0.12f});
    // Slightly wider than the hat's 0.46, so the ribbon shows around it instead of being hidden
    // inside.
    AddPart(head, "ribbon", PartShape::Cylinder, {0.48f, 0.07f, 0.48f}, {0, d.headRadius * 1.7f + 0.06f, 0},
            d.accent);
}
void Halo(GameObject& head, const FigureDesc& d) {
    GameObject* ring = AddPart(head, "halo", PartShape::Cylinder, {0.5f, 0.04f, 0.5f},
                               {0, d.headRadius * 2.3f, 0}, {1, 0.95f, 0.5f});
    // Attached to the ring alone, so the head bone stays under the animator's control.
    ring->AddComponent<Rotate>();
}

// There is no skin colour here: players keep FigureDesc's default.
struct Skin {
    Color shirt, pants, accent;
    void (*accessory)(GameObject&, const FigureDesc&);
};

// The row number is the E_PLAYER_TYPE value, so a new row must go at the position of its enum
// entry.
const Skin kSkins[] = {
    {{0.2f, 0.5f, 0.95f}, {0.18f, 0.2f, 0.3f}, {0.95f, 0.25f, 0.2f}, Cap},
    {{0.95f, 0.75f, 0.15f}, {0.35f, 0.22f, 0.12f}, {1, 0.82f, 0.1f}, Crown},
    {{0.45f, 0.25f, 0.75f}, {0.2f, 0.12f, 0.35f}, {0.3f, 0.15f, 0.6f}, WizardHat},
    {{0.85f, 0.2f, 0.2f}, {0.25f, 0.1f, 0.1f}, {0.9f, 0.9f, 0.85f}, Horns},
    {{0.95f, 0.95f, 0.95f}, {0.1f, 0.1f, 0.12f}, {0.9f, 0.15f, 0.15f}, Headband},
    {{0.55f, 0.58f, 0.65f}, {0.3f, 0.3f, 0.35f}, {0.9f, 0.2f, 0.3f}, Helmet},
    {{0.25f, 0.8f, 0.45f}, {0.12f, 0.35f, 0.2f}, {0.95f, 0.3f, 0.6f}, Antenna},
    {{0.15f, 0.15f, 0.2f}, {0.12f, 0.12f, 0.15f}, {0.85f, 0.1f, 0.2f}, TopHat},
    {{0.98f, 0.92f, 0.75f}, {0.85f, 0.8f, 0.65f}, {1, 0.95f, 0.5f}, Halo},
};
// Checks the number of rows only; their order has to be kept by hand.
static_assert(std::size(kSkins) == static_cast<size_t>(E_PLAYER_TYPE::C8) + 1);

struct EnemyLook {
    Color skin, shirt, pants, accent;
    float bodyWidth, headRadius;
    // Null means a bare head.
    void (*accessory)(GameObject&, const FigureDesc&);
};

// A01 ... C02: goblins, brutes, knights; the bonus is a gift box with legs.
const EnemyLook kEnemies[] = {
    {{0.55f, 0.8f, 0.35f},
     {0.5f, 0.35f, 0.2f},
     {0.35f, 0.25f, 0.15f},
     {0.3f, 0.2f, 0.1f},
     0.55f,
     0.3f,
     nullptr},
    {{0.5f, 0.72f, 0.3f}, {0.75f, 0.3f, 0.2f}, {0.3f, 0.2f, 0.15f}, {0.9f, 0.9f, 0.85f}, 0.6f, 0.3f, Horns},
    {{0.65f, 0.5f, 0.75f},
     {0.3f, 0.3f, 0.35f},
     {0.2f, 0.2f, 0.25f},
     {0.25f, 0.25f, 0.3f},
     0.72f,
     0.28f,
     nullptr},
    {{0.6f, 0.45f, 0.7f},
     {0.55f, 0.15f, 0.15f},
     {0.2f, 0.1f, 0.1f},
     {0.9f, 0.8f, 0.2f},
     0.75f,
     0.28f,
     Headband},
    {{0.9f, 0.75f, 0.6f}, {0.6f, 0.62f, 0.7f}, {0.35f, 0.35f, 0.4f}, {0.2f, 0.3f, 0.8f}, 0.64f, 0.3f, Helmet},
    {{0.9f, 0.75f, 0.6f},
     {0.15f, 0.15f, 0.18f},
     {0.1f, 0.1f, 0.12f},
     {0.8f, 0.1f, 0.1f},
     0.66f,
     0.3f,
     Helmet},
    {{0.95f, 0.85f, 0.7f}, {0.9f, 0.25f, 0.3f}, {0.9f, 0.25f, 0.3f}, {1, 0.85f, 0.2f}, 0.7f, 0.26f, nullptr},
};
static_assert(std::size(kEnemies) == static_cast<size_t>(E_ENEMY_TYPE::MAX));

// Needs a finished figure, because it looks the pelvis up by name; without one the figure is left
// as it is. As a child of the pelvis the box follows the body's animation, and it encloses the
// torso while the head and legs stick out.
void AddGiftBox(GameObject& root, const std::shared_ptr<engine::Material>& material) {
    GameObject* pelvis = GameUtility::GetFindChildTransform(root, "pelvis");
    if (!pelvis) return;
    GameObject* box = GameObject::Create("giftbox", pelvis);
    box->transform().SetLocalPosition({0, 0.45f, 0});
    auto* r = box->AddComponent<engine::MeshRenderer>();
    engine::MeshBuilder b;
    b.AddBox({1.0f, 0.95f, 0.8f});
    // The last argument picks the second submesh, drawn with the second material set below. Each
    // strip is 0.02 larger than the box where they share faces, so it stands 0.01 proud and the
    // surfaces do not coincide.
    b.AddBox({0.16f, 0.97f, 0.82f}, {}, 1);  // ribbon
    b.AddBox({1.02f, 0.97f, 0.16f}, {}, 1);
    r->mesh = b.Build();
    // The order matches the submeshes: box first, ribbon second.
    r->SetSharedMaterials({material, std::make_shared<engine::Material>(Color{1, 0.85f, 0.2f})});
}

}  // namespace

CharacterTemplates BuildCharacters() {
    CharacterTemplates out;
    auto controller = BuildCharacterController();
    for (size_t i = 0; i < std::size(kSkins); ++i) {
        const Skin& s = kSkins[i];
        FigureDesc d;
        d.name = ToString(static_cast<E_PLAYER_TYPE>(i));
        d.shirt = s.shirt;
        d.pants = s.pants;
        d.accent = s.accent;
        d.controller = controller;
        d.accessory = s.accessory;
        d.kind = RigKind::Player;
        out.players.emplace_back(BuildFigure(d));
        // The same description is reused with only the kind and name changed. BuildFigure then
        // leaves out the Player component, the body and the HP bar.
        d.kind = RigKind::PlayerPreview;
        d.name += "_UI";
        out.playerPreviews.emplace_back(BuildFigure(d));
    }

    // Made before the enemy loop, since both bonus figures wear this same instance; the white one
    // is only handed out in the result.
    out.giftBoxMaterial = std::make_shared<engine::Material>(Color{0.9f, 0.2f, 0.3f}, "GiftBox");
    out.giftBoxWhiteMaterial = std::make_shared<engine::Material>(Color::White(), "GiftBoxWhite");
    for (size_t i = 0; i < std::size(kEnemies); ++i) {
        const EnemyLook& e = kEnemies[i];
        auto type = static_cast<E_ENEMY_TYPE>(i);
        for (bool boss : {false, true}) {
            FigureDesc d;
            d.name = std::string(boss ? "Boss" : "Enemy") + ToString(type);
            d.kind = RigKind::Enemy;
            d.skin = e.skin;
            d.shirt = e.shirt;
            d.pants = e.pants;
            d.accent = e.accent;
            d.bodyWidth = e.bodyWidth;
            d.headRadius = e.headRadius;
            d.controller = controller;
            // Bosses wear a crown over their usual look.
            if (boss)
                d.accessory = [acc = e.accessory](GameObject& head, const FigureDesc& f) {
                    // The function pointer is captured by value and may be null, in which case the
                    // boss wears the crown alone.
                    if (acc) acc(head, f);
                    Crown(head, f);
                };
            else if (e.accessory)
                d.accessory = e.accessory;
            GameObject* o = BuildFigure(d);
            // Runs for the normal and the boss figure alike.
            if (type == E_ENEMY_TYPE::BONUS) AddGiftBox(*o, out.giftBoxMaterial);
            (boss ? out.enemyBosses : out.enemies).emplace_back(o);
        }
    }
    return out;
}

}  // namespace content
