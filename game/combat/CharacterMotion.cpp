// CharacterBase: walking, bounds, the attack cycle's end, the battle start pose and weapon mounting.
#include <string_view>

#include "engine/core/Engine.h"
#include "game/combat/CharacterBase.h"
#include "game/core/Const.h"

// Ends a swing in both places that record it, the animator's bools and IsAttackAni.
// EnemyActionBase::Attack refuses to start a new swing while that flag is set, so the two have to
// change together.
void CharacterBase::AttackEndCallBack() {
    SetBool(E_ANIMATION_TYPE::IDLE, true);
    SetBool(E_ANIMATION_TYPE::ATTACK, false);
    IsAttackAni = false;
}

// Polls the animator for the end of a swing: the current state must be this weapon's attack state
// and its normalized time must have reached 1, one full pass. The call at the end is virtual, so
// an Enemy also gets to tell its behaviour.
void CharacterBase::AttackEndUpdate() {
    int i = static_cast<int>(weaponType);
    // The weapon kind indexes strAttackState, so a value outside 0 to 2 has to leave before the
    // lookup.
    if (i < 0 || i >= 3 || !anim) return;
    // The name of GetAttackState, compared in place: this runs every frame.
    constexpr std::string_view kLayer = "BaseLayer.";
    const std::string& attack = strAttackState[static_cast<size_t>(i)];
    std::string_view current = anim->currentStateName();
    // Equal length, prefix and suffix together amount to full equality without building a string.
    // The prefix has 10 characters, so a 6-character attack name needs a state name of exactly 16;
    // the size test rules out extra text in the middle.
    if (current.size() != kLayer.size() + attack.size() || !current.starts_with(kLayer) ||
        !current.ends_with(attack))
        return;
    if (anim->normalizedTime() >= 1.f) AttackEndCallBack();
}

std::string CharacterBase::GetAttackState() const {
    int i = static_cast<int>(weaponType);
    if (i < 0 || i >= 3) return "";
    return "BaseLayer." + strAttackState[static_cast<size_t>(i)];
}

// Can be called on every step: the animator is written only when the direction changes. It sets
// the animation and moveType alone; moving the object is the caller's job.
void CharacterBase::SetMoveData(bool front) {
    E_MOVE_TYPE target = front ? E_MOVE_TYPE::FOWARD : E_MOVE_TYPE::BACK;
    if (moveType == target) return;
    moveType = target;
    SetBool(E_ANIMATION_TYPE::IDLE, false);
    SetBool(E_ANIMATION_TYPE::MOVE_FOWARD, front);
    SetBool(E_ANIMATION_TYPE::MOVE_BACK, !front);
}

void CharacterBase::MoveStop() {
    // Back to NONE, so that the next SetMoveData passes its early return even when the direction
    // is the same as before.
    moveType = E_MOVE_TYPE::NONE;
    SetBool(E_ANIMATION_TYPE::IDLE, true);
    SetBool(E_ANIMATION_TYPE::MOVE_FOWARD, false);
    SetBool(E_ANIMATION_TYPE::MOVE_BACK, false);
}

// Tells whether a step towards greater x (plus) or smaller x may start from here. The comparisons
// are strict: standing exactly on a bound blocks the way out but not the way back.
bool CharacterBase::MoveRangeCheck(bool plus) const {
    float x = transform().position().x;
    return plus ? x < Const::MAX_CHARACTER_POS_X : x > Const::MIN_CHARACTER_POS_X;
}

void CharacterBase::GameStart() {
    float y = 0;
    switch (weaponType) {
        case E_WEAPON_BASE_TYPE::HAMMER:
            y = 0.5f;
            break;
        case E_WEAPON_BASE_TYPE::SWORD:
            y = 0.57f;
            break;
        case E_WEAPON_BASE_TYPE::SPEAR:
            y = 0.6f;
            break;
        default:
            // A negative height marks a weapon kind without a start pose; the position then stays
            // as it was.
            y = -1;
            break;
    }
    if (y >= 0) {
        engine::Vec3 p = transform().localPosition();
        transform().SetLocalPosition({p.x, y, 3.16f});
    }
    SetBool(E_ANIMATION_TYPE::IDLE, true);
    SetHpBar(true);
}

// More than a lookup: it also switches on the hand point of this kind and switches off the others.
// Kind 1 leaves point 1 active and 0 and 2 inactive; a kind out of range switches all of them off
// and returns null.
engine::Transform* CharacterBase::GetWeaponBasePoint(E_WEAPON_BASE_TYPE type) {
    int index = static_cast<int>(type);
    for (int i = 0; i < 3; ++i)
        if (weaponBasePoints[static_cast<size_t>(i)])
            weaponBasePoints[static_cast<size_t>(i)]->SetActive(i == index);
    if (index < 0 || index >= 3 || !weaponBasePoints[static_cast<size_t>(index)]) return nullptr;
    return &weaponBasePoints[static_cast<size_t>(index)]->transform();
}

engine::Transform* CharacterBase::GetSummonWeaponPoint() {
    int index = static_cast<int>(weaponType);
    if (index < 0 || index >= 3 || !weaponSummonPoints[static_cast<size_t>(index)]) return nullptr;
    return &weaponSummonPoints[static_cast<size_t>(index)]->transform();
}

void CharacterBase::SetWeaponData(engine::GameObject* drawWeapon, E_WEAPON_BASE_TYPE type, float scale) {
    // Recorded before the early return below, so the weapon and its kind change even when nothing
    // gets mounted.
    weapon = drawWeapon;
    weaponType = type;
    engine::Transform* p = GetWeaponBasePoint(type);
    if (!p || !drawWeapon) return;  // a body without this kind's hand point, or no weapon, mounts nothing
    auto& t = drawWeapon->transform();
    // The parent comes first, because the position, scale and angles set after it are relative to
    // the hand point.
    t.SetParent(&p->gameObject(), true);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({scale, scale, scale});
    t.SetLocalEulerAngles({0, 0, 0});
}

void CharacterBase::SetWeaponData(engine::GameObject* drawWeapon, E_WEAPON_BASE_TYPE type, int prop,
                                  float scale) {
    propIndex = prop;
    SetWeaponData(drawWeapon, type, scale);
}
