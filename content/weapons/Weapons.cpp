/*
 * Builds the weapon objects that fighters hold, out of coloured boxes, cones and trigger
 * colliders. Two constant tables drive it: enemy weapons are assembled from a few pieces according
 * to their kind, summoned ones from a handle and a traced sketch outline. Both builders create a
 * top object, hang a scaled pivot below it and place the parts under that pivot. A row's position
 * in its table becomes its index in the returned lists, so the order of rows is part of the
 * contract with the callers.
 */
#include "content/weapons/Weapons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/characters/Colliders.h"
#include "content/sketches/SketchOutlines.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/TableEnums.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Selects the set of pieces in BuildEnemyWeapon. The switch there has no default, so a new kind
// without its own case would yield a weapon with nothing under its pivot.
enum class Kind { Hammer, Sword, Spear, Pillow };

// One piece: a box mesh with a matching trigger collider, so what is seen is what hits.
GameObject* Piece(GameObject& parent, const char* name, Vec3 size, Vec3 pos, Color color,
                  bool collider = true) {
    GameObject* o = GameObject::Create(name, &parent);
    o->transform().SetLocalPosition(pos);
    o->SetLayer(engine::LayerMask::NameToLayer("Weapon"));
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::MeshBuilder::Box(size);
    r->SetSharedMaterial(std::make_shared<engine::Material>(color));
    // With collider off the piece is only seen, as for a sword's grip and guard, where the blade
    // alone hits.
    if (collider) AddTriggerBox(*o, size);
    return o;
}

GameObject* Tip(GameObject& parent, Vec3 pos, float radius, float height, Color color) {
    GameObject* o = GameObject::Create("tip", &parent);
    o->transform().SetLocalPosition(pos);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::MeshBuilder::Cone(radius, height, 8);
    r->SetSharedMaterial(std::make_shared<engine::Material>(color));
    // The box encloses the cone: radius 0.22 and height 0.7 give 0.44 x 0.7 x 0.44, so its corners
    // reach a little past the visible point.
    AddTriggerBox(*o, {radius * 2, height, radius * 2});
    return o;
}

struct EnemyWeaponLook {
    Kind kind;
    Color handle, head;
    float length;  // drawing units, grip to tip
};

// In the table's order: five hammers, five swords, five spears, the pillow.
const EnemyWeaponLook kEnemyWeapons[] = {
    {Kind::Hammer, {0.55f, 0.35f, 0.2f}, {0.6f, 0.4f, 0.22f}, 2.6f},
    {Kind::Hammer, {0.5f, 0.33f, 0.2f}, {0.6f, 0.6f, 0.62f}, 2.7f},
    {Kind::Hammer, {0.35f, 0.25f, 0.2f}, {0.55f, 0.58f, 0.65f}, 2.8f},
    {Kind::Hammer, {0.3f, 0.2f, 0.15f}, {0.4f, 0.4f, 0.45f}, 2.9f},
    {Kind::Hammer, {0.25f, 0.2f, 0.2f}, {0.35f, 0.3f, 0.35f}, 3.1f},
    {Kind::Sword, {0.4f, 0.25f, 0.15f}, {0.65f, 0.45f, 0.35f}, 2.8f},
    {Kind::Sword, {0.4f, 0.25f, 0.15f}, {0.8f, 0.55f, 0.25f}, 2.9f},
    {Kind::Sword, {0.2f, 0.2f, 0.25f}, {0.85f, 0.88f, 0.95f}, 3.0f},
    {Kind::Sword, {0.3f, 0.1f, 0.1f}, {1, 0.45f, 0.1f}, 3.1f},
    {Kind::Sword, {0.9f, 0.75f, 0.2f}, {0.9f, 0.92f, 1}, 3.3f},
    {Kind::Spear, {0.55f, 0.7f, 0.3f}, {0.5f, 0.65f, 0.3f}, 3.6f},
    {Kind::Spear, {0.4f, 0.3f, 0.2f}, {0.6f, 0.62f, 0.68f}, 3.8f},
    {Kind::Spear, {0.3f, 0.35f, 0.5f}, {0.9f, 0.8f, 0.3f}, 3.9f},
    {Kind::Spear, {0.25f, 0.25f, 0.35f}, {0.5f, 0.75f, 1}, 4.0f},
    {Kind::Spear, {0.35f, 0.1f, 0.1f}, {0.85f, 0.2f, 0.15f}, 4.2f},
    {Kind::Pillow, {1, 0.95f, 0.95f}, {1, 0.8f, 0.85f}, 2.4f},
};

// The pieces sit under a pivot that brings them to a drawn weapon's size in drawing units.
constexpr float kDrawingUnits = 1.8f;

// The scale sits on a child so that the top object's own transform stays unscaled for whoever
// holds the weapon. Sizes and positions below it are multiplied by 1.8: a 2.6 long handle ends up
// 4.68 long.
GameObject* Pivot(GameObject& root) {
    GameObject* pivot = GameObject::Create("pivot", &root);
    pivot->transform().SetLocalScale({kDrawingUnits, kDrawingUnits, kDrawingUnits});
    return pivot;
}

// The index goes only into the object's name; the look comes entirely from the row passed in.
GameObject* BuildEnemyWeapon(const EnemyWeaponLook& w, int index) {
    GameObject* top = GameObject::Create("EnemyWeapon" + std::to_string(index));
    GameObject* root = Pivot(*top);
    float l = w.length;
    switch (w.kind) {
        case Kind::Hammer:
            // The handle starts 0.3 below the origin, so the hand closes around it rather than at
            // its end. For length 2.6 it runs from -0.3 to 2.3, and the head is centred on that
            // upper end.
            Piece(*root, "handle", {0.22f, l, 0.22f}, {0, l * 0.5f - 0.3f, 0}, w.handle);
            Piece(*root, "head", {1.3f, 0.75f, 0.75f}, {0.25f, l - 0.3f, 0}, w.head);
            break;
        case Kind::Sword:
            Piece(*root, "grip", {0.2f, 0.6f, 0.2f}, {0, 0, 0}, w.handle, false);
            Piece(*root, "guard", {0.8f, 0.15f, 0.25f}, {0, 0.35f, 0}, w.handle, false);
            // The blade starts at 0.4, just inside the guard's upper edge at 0.425, so no gap
            // shows. For length 2.8 it is 2.2 long and ends at 2.6.
            Piece(*root, "blade", {0.35f, l - 0.6f, 0.1f}, {0, 0.4f + (l - 0.6f) * 0.5f, 0}, w.head);
            break;
        case Kind::Spear:
            Piece(*root, "shaft", {0.16f, l, 0.16f}, {0, l * 0.5f - 0.5f, 0}, w.handle);
            Tip(*root, {0, l - 0.2f, 0}, 0.22f, 0.7f, w.head);
            break;
        case Kind::Pillow:
            Piece(*root, "grip", {0.2f, 0.7f, 0.2f}, {0, 0, 0}, w.handle, false);
            Piece(*root, "pillow", {1.2f, 1.6f, 0.5f}, {0, 1.3f, 0}, w.head);
            break;
    }
    return top;
}

// Summoned weapons: a handle with the sketch's outline on top, in the sketch's colour.
struct SummonLook {
    Color color;
};

// Rows are looked up by E_SKETCH_TYPE value, and the same index picks the outline to trace.
const SummonLook kSummons[] = {
    {{0.9f, 0.2f, 0.2f}},  {{1, 0.55f, 0.1f}},    {{0.3f, 0.85f, 0.3f}}, {{1, 0.35f, 0.6f}},
    {{0.8f, 0.8f, 0.85f}}, {{1, 0.85f, 0.2f}},    {{0.9f, 0.9f, 1}},     {{0.9f, 0.1f, 0.3f}},
    {{1, 0.95f, 0.3f}},    {{0.6f, 0.4f, 1}},     {{0.6f, 0.35f, 0.2f}}, {{0.9f, 0.2f, 0.2f}},
    {{1, 0.75f, 0.3f}},    {{0.7f, 0.45f, 0.2f}}, {{0.6f, 0.85f, 1}},    {{0.3f, 0.3f, 0.35f}},
    {{0.4f, 0.8f, 0.3f}},
};
// Catches a missing or extra row only; two swapped rows still compile and give the sketches each
// other's colours.
static_assert(std::size(kSummons) == static_cast<size_t>(E_SKETCH_TYPE::MAX));

// The sketch's own outline, traced in thin bars above the handle, so the weapon looks like its
// picture; one invisible box over the whole shape is what hits.
GameObject* BuildSummonWeapon(const SummonLook& s, int index) {
    GameObject* top = GameObject::Create("SummonWeapon" + std::to_string(index));
    GameObject* root = Pivot(*top);
    Piece(*root, "handle", {0.2f, 1.6f, 0.2f}, {0, 0.5f, 0}, {0.35f, 0.25f, 0.2f});
    const auto& outline = sketches::GetSketchOutline(static_cast<E_SKETCH_TYPE>(index));
    // The bounds start inverted so that the first point replaces all four. The outline needs some
    // width or height, since the larger of the two is the divisor of the scale.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& stroke : outline.strokes)
        for (engine::Vec2 p : stroke)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // Held at 1.5 times the drawn weapon's scale, so the shape itself is kept small.
    const float scale = 1.3f / std::max(x1 - x0, y1 - y0);
    // The height where the handle ends (0.5 + 1.6 / 2), so the shape stands directly on it.
    const Vec3 base{0, 1.3f, 0};
    // Centres the outline across the handle and puts its lowest point at the base. With x from 2
    // to 6 and y from 1 to 3 the scale is 0.325, and point (6, 3) lands at (0.65, 1.95).
    auto local = [&](engine::Vec2 p) {
        return Vec3{(p.x - (x0 + x1) * 0.5f) * scale, base.y + (p.y - y0) * scale, 0};
    };
    auto material = std::make_shared<engine::Material>(s.color);
    int bar = 0;
    for (const auto& stroke : outline.strokes) {
        // Bars at least a few tenths long keep the piece count low.
        size_t from = 0;
        for (size_t i = 1; i < stroke.size(); ++i) {
            bool last = i + 1 == stroke.size();
            // Distance is measured in the outline's own units, before scaling. Points at x 0, 0.2,
            // 0.5 and 0.6 give bars 0 to 0.5 and 0.5 to 0.6: the last point is always used,
            // however near, so the stroke keeps its end.
            if (engine::Vec2::Distance(stroke[from], stroke[i]) < 0.45f && !last) continue;
            Vec3 a = local(stroke[from]), b = local(stroke[i]);
            Vec3 d = b - a;
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            GameObject* o = GameObject::Create("bar" + std::to_string(bar++), root);
            o->transform().SetLocalPosition((a + b) * 0.5f);
            o->transform().SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
            auto* r = o->AddComponent<engine::MeshRenderer>();
            // The extra 0.08 carries each bar 0.04 past both ends, which closes the notches where
            // bars meet at an angle.
            r->mesh = engine::MeshBuilder::Box({len + 0.08f, 0.09f, 0.14f});
            r->SetSharedMaterial(material);
            from = i;
        }
    }
    GameObject* body = GameObject::Create("body", root);
    body->SetLayer(engine::LayerMask::NameToLayer("Weapon"));
    Vec3 size{(x1 - x0) * scale, (y1 - y0) * scale, 0.3f};
    body->transform().SetLocalPosition({0, base.y + size.y * 0.5f, 0});
    AddTriggerBox(*body, size);
    return top;
}

}  // namespace

GameObject* BuildPracticeWeapon() {
    // Reuses the third hammer row; 99 lies outside the table's indices, so the name stays distinct
    // from the regular templates.
    return BuildEnemyWeapon(kEnemyWeapons[2], 99);
}

WeaponTemplates BuildWeapons() {
    WeaponTemplates out;
    // Appending in table order makes the position the lookup key: entry 5 is the first sword,
    // after five hammers. Inserting a row in the middle shifts every later weapon.
    for (size_t i = 0; i < std::size(kEnemyWeapons); ++i)
        out.enemyWeapons.emplace_back(BuildEnemyWeapon(kEnemyWeapons[i], static_cast<int>(i)));
    for (size_t i = 0; i < std::size(kSummons); ++i)
        out.summonWeapons.emplace_back(BuildSummonWeapon(kSummons[i], static_cast<int>(i)));
    return out;
}

}  // namespace content
