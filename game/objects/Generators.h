// The factories of everything the game creates at run time besides characters and lines. Each is a scene
// singleton holding template lists that the scene builder fills; an operation makes an instance of one
// template, names it, attaches it (keeping its world pose) and places it. A missing template gives none.
// The created objects belong to the scene; the factories keep nothing.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Coroutine.h"
#include "engine/time/CoroutineFwd.h"
#include "game/core/Singleton.h"
#include "game/data/TableEnums.h"
#include "game/objects/ObjectEnums.h"

using TemplateList = std::vector<engine::Ref<engine::GameObject>>;

class WeaponGenerator : public Singleton<WeaponGenerator> {
public:
    INKDUEL_COMPONENT(WeaponGenerator)
    TemplateList summonWeaponTemplates;  // by E_SKETCH_TYPE
    TemplateList enemyWeaponTemplates;   // by the stage table's enemyWeaponId

    engine::GameObject* CreateSummonWeapon(E_SKETCH_TYPE type, engine::GameObject* parent, float scale);
    engine::GameObject* CreateEnemyWeapon(int type, engine::GameObject* parent);
};

class WeaponBaseGenerator : public Singleton<WeaponBaseGenerator> {
public:
    INKDUEL_COMPONENT(WeaponBaseGenerator)
    TemplateList weaponBaseTemplate;  // HAMMER, SWORD, SPEAR

    engine::GameObject* CreateDrawWeaponBase(E_WEAPON_BASE_TYPE type, engine::GameObject* parent,
                                             engine::Vec3 localPos, engine::Vec3 rot, engine::Vec3 scale);
};

class WeaponPropGenerator : public Singleton<WeaponPropGenerator> {
public:
    INKDUEL_COMPONENT(WeaponPropGenerator)
    TemplateList weaponPropTemplates;  // by accessory index

    engine::GameObject* CreateWeaponProp(int type, engine::GameObject* parent);
};

class SketchGenerator : public Singleton<SketchGenerator> {
public:
    INKDUEL_COMPONENT(SketchGenerator)
    TemplateList sketchsTemplates;  // by E_SKETCH_TYPE
    const engine::Vec3 pos{0.02f, -6.82f, 0};

    engine::GameObject* CreateSketch(E_SKETCH_TYPE type);
};

class UtilityGenerator : public Singleton<UtilityGenerator> {
public:
    INKDUEL_COMPONENT(UtilityGenerator)
    TemplateList templates;  // by E_UTILITY_TYPE

    engine::GameObject* CreateUtility(E_UTILITY_TYPE type, engine::GameObject* parent);
};

class EffectGenerator : public Singleton<EffectGenerator> {
public:
    INKDUEL_COMPONENT(EffectGenerator)
    TemplateList effectTemplates;            // by E_EFFECT_TYPE
    TemplateList damageEffectTemplate;       // by E_SKETCH_EFFECT_TYPE
    TemplateList enemyDamageEffectTemplate;  // by E_ENEMY_TYPE

    // destroyTime 0 keeps the effect until its owner destroys it.
    engine::GameObject* CreateEffect(E_EFFECT_TYPE type, engine::GameObject* parent,
                                     float destroyTime = 1.0f);
    engine::GameObject* CreateEffect(E_EFFECT_TYPE type, engine::Vec3 pos, float destroyTime = 1.0f);
    engine::Coroutine CreateEffect(E_EFFECT_TYPE type, engine::Vec3 pos, float delay, float destroyTime);
    void CreateEffectDelay(E_EFFECT_TYPE type, engine::Vec3 pos, float delay, float destroyTime = 1.0f);
    engine::GameObject* CreateEffect(E_SKETCH_EFFECT_TYPE type, engine::Vec3 pos, float destroyTime = 1.0f);
    engine::GameObject* CreateEffect(E_UPGRADE_TYPE upgradeType, engine::Vec3 pos, float destroyTime = 1.0f);
    engine::GameObject* CreateEnemyDamageEffect(E_ENEMY_TYPE type, engine::Vec3 pos,
                                                float destroyTime = 1.0f);
    engine::GameObject* GetEffectInstantiate(E_EFFECT_TYPE type);
    engine::GameObject* GetEffectInstantiate(E_SKETCH_EFFECT_TYPE type);
    static E_EFFECT_TYPE GetUpgradeType(E_UPGRADE_TYPE type);
};
