// CharacterBase: what both fighters share. The duel fills it in; until then it holds the numbers the
// reports read, takes the battle start, and mounts a weapon on the hand point of its kind (the named
// children "HammerPoint", "SwordPoint", "SpearPoint" of the character's model).
#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/combat/CharacterData.h"
#include "game/core/Enums.h"

class CharacterBase : public engine::Behaviour {
public:
    static inline const std::array<std::string, 3> strWeaponBasePoint{"HammerPoint", "SwordPoint",
                                                                      "SpearPoint"};
    static inline const std::array<std::string, 3> strSummonWeaponPoint{
        "SummonHammerPoint", "SummonSwordPoint", "SummonSpearPoint"};

    CharacterData data;
    int attackCount = 0;
    int counterAttackCount = 0;
    E_WEAPON_BASE_TYPE weaponType = E_WEAPON_BASE_TYPE::HAMMER;
    bool IsPinch = false;
    int propIndex = 0;
    bool IsAttackAni = false;
    engine::Ref<engine::GameObject> weapon;
    std::array<engine::Ref<engine::GameObject>, 3> weaponBasePoints;
    std::array<engine::Ref<engine::GameObject>, 3> weaponSummonPoints;
    // The animator bools as last set; the duel drives the animator with them.
    std::array<bool, static_cast<size_t>(E_ANIMATION_TYPE::MAX)> animationFlags{};

    // hook: starts the attack rhythm, walking or the behaviour pattern; the duel replaces it
    virtual void GameStart() { isGameStart = true; }
    bool isGameStart = false;

    void InitCharacterPoint();
    // Activates the point of `type` alone; none beyond SPEAR.
    engine::Transform* GetWeaponBasePoint(E_WEAPON_BASE_TYPE type);
    void SetWeaponData(engine::GameObject* drawWeapon, E_WEAPON_BASE_TYPE type, float scale);
    void SetWeaponData(engine::GameObject* drawWeapon, E_WEAPON_BASE_TYPE type, int prop, float scale);
    // hook: records the bool; the duel adds the weapon suffix and passes it to the animator
    void SetBool(E_ANIMATION_TYPE type, bool on) { animationFlags[static_cast<size_t>(type)] = on; }
    bool GetBool(E_ANIMATION_TYPE type) const { return animationFlags[static_cast<size_t>(type)]; }
    virtual void MoveStop() {}                          // hook: stops walking; the duel replaces it
    virtual bool IsKnockBack() const { return false; }  // hook: a knock-back in progress, with the duel

private:
    bool pointsFound_ = false;
};
