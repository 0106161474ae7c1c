/*
 * Turns a kind number into a live object: Bounded finds the template, Copy instantiates it, Attach
 * hangs it under a parent or layer root, and most methods then place it. Attaching comes before
 * placing because local values count from the parent. Effects can also be given a delayed
 * destruction, while the other objects stay until something else removes them.
 */
#include "game/objects/Generators.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/time/Coroutine.h"
#include "game/core/EnumNames.h"
#include "game/core/LayerManager.h"
#include "game/objects/Sketch.h"
#include "game/objects/WeaponParts.h"

namespace {

// Bounded look-up: a kind past the list or an empty slot gives none.
const engine::GameObject* Bounded(const TemplateList& list, int kind) {
    if (kind < 0 || kind >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(kind)].Get();
}

// Lets null through, so callers can nest it round Bounded and test once.
engine::GameObject* Copy(const engine::GameObject* source) {
    return source ? engine::Instantiate(*source) : nullptr;
}

// Attached keeps the world pose at that moment; a missing parent leaves the object at the top level.
void Attach(engine::GameObject& o, engine::GameObject* parent) {
    if (parent) o.transform().SetParent(parent, true);
}

// The result goes straight to Attach, so a layer without a root leaves the object at the top level
// instead of failing.
engine::GameObject* Layer(E_GAME_LAYER layer) {
    return LayerManager::Instance()->GetGameLayer(layer);
}

// Overwrites the pose that Attach kept, so the object sits relative to its parent; without a
// parent the same values are world values.
void PlaceLocal(engine::GameObject& o, engine::Vec3 pos, engine::Vec3 scale, engine::Vec3 euler) {
    auto& t = o.transform();
    t.SetLocalPosition(pos);
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(euler);
}

void DestroyLater(engine::GameObject* o, float destroyTime) {
    if (o && destroyTime != 0) engine::Destroy(o, destroyTime);
}

}  // namespace

engine::GameObject* WeaponGenerator::CreateSummonWeapon(E_SKETCH_TYPE type, engine::GameObject* parent,
                                                        float scale) {
    engine::GameObject* o = Copy(Bounded(summonWeaponTemplates, static_cast<int>(type)));
    if (!o) return nullptr;  // no template for this kind: nothing is made
    Attach(*o, parent);
    // The scale replaces the template's own, so 2 gives {2, 2, 2} whatever the template had; the
    // quarter turn about x is relative to the parent.
    PlaceLocal(*o, {0, 0, 0}, {scale, scale, scale}, {90, 0, 0});
    return o;
}

engine::GameObject* WeaponGenerator::CreateEnemyWeapon(int type, engine::GameObject* parent) {
    engine::GameObject* o = Copy(Bounded(enemyWeaponTemplates, type));
    if (!o) return nullptr;  // no template for this kind: nothing is made
    Attach(*o, parent);
    PlaceLocal(*o, {0, 0, 0}, {1, 1, 1}, {0, 0, 0});
    return o;
}

engine::GameObject* WeaponBaseGenerator::CreateDrawWeaponBase(E_WEAPON_BASE_TYPE type,
                                                              engine::GameObject* parent,
                                                              engine::Vec3 localPos, engine::Vec3 rot,
                                                              engine::Vec3 scale) {
    int kind = static_cast<int>(type);
    // Admits three bases only, even if the template list is longer, and does so before ToString
    // needs a name for the kind.
    if (kind < 0 || kind > 2) return nullptr;
    engine::GameObject* o = Copy(Bounded(weaponBaseTemplate, kind));
    if (!o) return nullptr;  // no template for this kind: nothing is made
    o->name = std::string("Weapon : ") + ToString(type);
    Attach(*o, parent);
    // Position and scale count from the parent, but rot does not: the weapon faces the same way
    // however the parent is turned.
    o->transform().SetLocalPosition(localPos);
    o->transform().SetLocalScale(scale);
    o->transform().SetEulerAngles(rot);  // world rotation, last
    return o;
}

engine::GameObject* WeaponPropGenerator::CreateWeaponProp(int type, engine::GameObject* parent) {
    engine::GameObject* o = Copy(Bounded(weaponPropTemplates, type));
    if (!o) return nullptr;  // no template for this kind: nothing is made
    int number = 0;
    // Numbers run from 0 in the order the search returns the props, so a copy with three gets 0, 1
    // and 2; each new copy starts again at 0.
    for (WeaponProp* prop : o->GetComponentsInChildren<WeaponProp>()) prop->number = number++;
    Attach(*o, parent);
    PlaceLocal(*o, {0, 0, 0}, {1, 1, 1}, {0, 0, 0});
    return o;
}

engine::GameObject* SketchGenerator::CreateSketch(E_SKETCH_TYPE type) {
    engine::GameObject* o = Copy(Bounded(sketchsTemplates, static_cast<int>(type)));
    if (!o) return nullptr;  // no template for this kind: nothing is made
    if (auto* sketch = o->GetComponent<Sketch>()) sketch->SketchType = type;
    o->name = std::string("Sketch : ") + ToString(type);
    Attach(*o, Layer(E_GAME_LAYER::SKETCH));
    o->transform().SetPosition(pos);
    return o;
}

// Sets no pose of its own, and Attach keeps the world pose, so a caller that wants another place
// sets it on the returned object.
engine::GameObject* UtilityGenerator::CreateUtility(E_UTILITY_TYPE type, engine::GameObject* parent) {
    engine::GameObject* o = Copy(Bounded(templates, static_cast<int>(type)));
    if (o) Attach(*o, parent);
    return o;
}

engine::GameObject* EffectGenerator::CreateEffect(E_EFFECT_TYPE type, engine::GameObject* parent,
                                                  float destroyTime) {
    engine::GameObject* o = GetEffectInstantiate(type);
    if (!o) return nullptr;  // no template for this kind: nothing is made
    Attach(*o, parent);
    // Position and scale are reset against the parent, while the rotation stays as Attach left it.
    o->transform().SetLocalPosition({0, 0, 0});
    o->transform().SetLocalScale({1, 1, 1});
    DestroyLater(o, destroyTime);
    return o;
}

engine::GameObject* EffectGenerator::CreateEffect(E_EFFECT_TYPE type, engine::Vec3 pos, float destroyTime) {
    engine::GameObject* o = GetEffectInstantiate(type);
    if (!o) return nullptr;  // no template for this kind: nothing is made
    Attach(*o, Layer(E_GAME_LAYER::EFFECT));
    o->transform().SetPosition(pos);
    DestroyLater(o, destroyTime);
    return o;
}

// Parameters are taken by value because the coroutine's frame must hold them across the wait; a
// reference could dangle by then. Template and layer are looked up after the delay, so they are
// the ones in force at that moment.
engine::Coroutine EffectGenerator::CreateEffect(E_EFFECT_TYPE type, engine::Vec3 pos, float delay,
                                                float destroyTime) {
    co_await engine::WaitForSeconds(delay);
    engine::GameObject* o = GetEffectInstantiate(type);
    if (!o) co_return;
    Attach(*o, Layer(E_GAME_LAYER::EFFECT));
    o->transform().SetPosition(pos);
    engine::Destroy(o, destroyTime);
}

// Returns nothing because the effect is made after the wait; with the default destroyTime, a delay
// of 2 gives an effect at about 2 seconds that is due to go at about 3.
void EffectGenerator::CreateEffectDelay(E_EFFECT_TYPE type, engine::Vec3 pos, float delay,
                                        float destroyTime) {
    StartCoroutine(CreateEffect(type, pos, delay, destroyTime));
}

engine::GameObject* EffectGenerator::CreateEffect(E_SKETCH_EFFECT_TYPE type, engine::Vec3 pos,
                                                  float destroyTime) {
    engine::GameObject* o = GetEffectInstantiate(type);
    if (!o) return nullptr;  // no template for this kind: nothing is made
    Attach(*o, Layer(E_GAME_LAYER::EFFECT));
    o->transform().SetPosition(pos);
    engine::Destroy(o, destroyTime);
    return o;
}

engine::GameObject* EffectGenerator::CreateEffect(E_UPGRADE_TYPE upgradeType, engine::Vec3 pos,
                                                  float destroyTime) {
    // The upgrade kind is mapped through a switch rather than cast, so OFF_COIN reaches
    // UPGRADE_OFFCOIN, slot 4, whatever its own number is.
    engine::GameObject* o = GetEffectInstantiate(GetUpgradeType(upgradeType));
    if (!o) return nullptr;  // no template for this kind: nothing is made
    Attach(*o, Layer(E_GAME_LAYER::EFFECT));
    o->transform().SetPosition(pos);
    engine::Destroy(o, destroyTime);
    return o;
}

engine::GameObject* EffectGenerator::CreateEnemyDamageEffect(E_ENEMY_TYPE type, engine::Vec3 pos,
                                                             float destroyTime) {
    engine::GameObject* o = Copy(Bounded(enemyDamageEffectTemplate, static_cast<int>(type)));
    if (!o) return nullptr;  // no template for this kind: nothing is made
    Attach(*o, Layer(E_GAME_LAYER::EFFECT));
    o->transform().SetPosition(pos);
    engine::Destroy(o, destroyTime);
    return o;
}

// Kinds are expected within the list; one past it gives none rather than reading out of bounds.
engine::GameObject* EffectGenerator::GetEffectInstantiate(E_EFFECT_TYPE type) {
    return Copy(Bounded(effectTemplates, static_cast<int>(type)));
}

// The argument's enum type picks the list, so passing the other enum changes the list searched,
// not just the slot.
engine::GameObject* EffectGenerator::GetEffectInstantiate(E_SKETCH_EFFECT_TYPE type) {
    return Copy(Bounded(damageEffectTemplate, static_cast<int>(type)));
}

// An unlisted kind is logged and answered with UPGRADE_ATK, so the caller still has an effect to
// show; a new upgrade kind needs its own case here.
E_EFFECT_TYPE EffectGenerator::GetUpgradeType(E_UPGRADE_TYPE type) {
    switch (type) {
        case E_UPGRADE_TYPE::ATTACK:
            return E_EFFECT_TYPE::UPGRADE_ATK;
        case E_UPGRADE_TYPE::INK:
            return E_EFFECT_TYPE::UPGRADE_INK;
        case E_UPGRADE_TYPE::HP:
            return E_EFFECT_TYPE::UPGRADE_HP;
        case E_UPGRADE_TYPE::OFF_COIN:
            return E_EFFECT_TYPE::UPGRADE_OFFCOIN;
        default:
            break;
    }
    // Falls back to the number when the kind has an empty name, so the log line still tells which
    // value came in.
    const char* name = ToString(type);
    engine::Log::Error("EFFECT", std::string("no exist Upgrade Type : ") +
                                     (*name ? std::string(name) : std::to_string(static_cast<int>(type))));
    return E_EFFECT_TYPE::UPGRADE_ATK;
}
