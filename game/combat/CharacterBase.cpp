#include "game/combat/CharacterBase.h"

#include "engine/core/Engine.h"

namespace {

engine::GameObject* FindDescendant(engine::GameObject& root, const std::string& name) {
    for (engine::GameObject* child : root.transform().children()) {
        if (child->name == name) return child;
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void CharacterBase::InitCharacterPoint() {
    pointsFound_ = true;
    for (size_t i = 0; i < 3; ++i) {
        weaponBasePoints[i] = FindDescendant(gameObject(), strWeaponBasePoint[i]);
        weaponSummonPoints[i] = FindDescendant(gameObject(), strSummonWeaponPoint[i]);
    }
}

engine::Transform* CharacterBase::GetWeaponBasePoint(E_WEAPON_BASE_TYPE type) {
    if (!pointsFound_) InitCharacterPoint();
    auto index = static_cast<size_t>(type);
    for (size_t i = 0; i < 3; ++i)
        if (weaponBasePoints[i]) weaponBasePoints[i]->SetActive(i == index);
    if (index >= 3 || !weaponBasePoints[index]) return nullptr;
    return &weaponBasePoints[index]->transform();
}

void CharacterBase::SetWeaponData(engine::GameObject* drawWeapon, E_WEAPON_BASE_TYPE type, float scale) {
    weapon = drawWeapon;
    weaponType = type;
    engine::Transform* point = GetWeaponBasePoint(type);
    if (!point || !drawWeapon) return;
    auto& t = drawWeapon->transform();
    t.SetParent(&point->gameObject(), true);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({scale, scale, scale});
    t.SetLocalEulerAngles({0, 0, 0});
}

void CharacterBase::SetWeaponData(engine::GameObject* drawWeapon, E_WEAPON_BASE_TYPE type, int prop,
                                  float scale) {
    propIndex = prop;
    SetWeaponData(drawWeapon, type, scale);
}
