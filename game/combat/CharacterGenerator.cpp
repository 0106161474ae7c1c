/*
 * Builds fighters by copying scene templates and putting the copies under the character layer. The
 * enum value of a type is the index into its template list, and CopyOf turns a bad index or an
 * empty slot into null, which the create methods hand back to their caller. Player copies are only
 * named and parented, while both kinds of enemy go through PlaceEnemy for type, name and pose.
 */
#include "game/combat/CharacterGenerator.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/combat/Enemy.h"
#include "game/core/EnumNames.h"
#include "game/core/LayerManager.h"

namespace {

// The bounds test comes first because the slot is read in the same condition; an index equal to
// the list's size is already out of range.
engine::GameObject* CopyOf(const CharacterGenerator::TemplateList& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)])
        return nullptr;
    return engine::Instantiate(*list[static_cast<size_t>(index)]);
}

engine::GameObject* Layer() {
    return LayerManager::Instance()->GetGameLayer(E_GAME_LAYER::CHARACTER);
}

// Relies on the skins standing first in the enum, with C8 as the last of them. Later values are
// refused even if the list has a slot there.
bool IsSkin(E_PLAYER_TYPE type) {
    return static_cast<int>(type) <= static_cast<int>(E_PLAYER_TYPE::C8);
}

}  // namespace

engine::GameObject* CharacterGenerator::GetPlayerTemplateInstantiate(E_PLAYER_TYPE type) {
    return IsSkin(type) ? CopyOf(playerTemplates, static_cast<int>(type)) : nullptr;
}

engine::GameObject* CharacterGenerator::GetPlayerUITemplateInstantiate(E_PLAYER_TYPE type) {
    return IsSkin(type) ? CopyOf(playerUITemplates, static_cast<int>(type)) : nullptr;
}

engine::GameObject* CharacterGenerator::CreatePlayer(E_PLAYER_TYPE type) {
    engine::GameObject* o = GetPlayerTemplateInstantiate(type);
    if (!o) return nullptr;  // no template for this skin: nothing is made
    o->name = ToString(type);
    o->transform().SetParent(Layer(), true);
    return o;
}

engine::GameObject* CharacterGenerator::CreatePlayerUI(E_PLAYER_TYPE type) {
    engine::GameObject* o = GetPlayerUITemplateInstantiate(type);
    if (!o) return nullptr;  // no portrait template for this skin: nothing is made
    o->name = ToString(type);
    o->transform().SetParent(Layer(), true);
    return o;
}

// Takes the copy as it comes from CopyOf, null included, so the two callers need no check of their
// own.
engine::GameObject* CharacterGenerator::PlaceEnemy(engine::GameObject* o, E_ENEMY_TYPE type,
                                                   const char* prefix, engine::Vec3 pos, engine::Vec3 rot,
                                                   float scale) {
    if (!o) return nullptr;  // no template for this enemy: nothing to place
    if (auto* enemy = o->GetComponent<Enemy>()) enemy->enemyType = type;
    o->name = std::string(prefix) + ToString(type);
    auto& t = o->transform();
    t.SetParent(Layer(), true);
    // The pose is set after parenting because the scale is local to the layer: a scale of 2 means
    // twice the layer's own scale on each axis.
    t.SetPosition(pos);
    t.SetEulerAngles(rot);
    t.SetLocalScale({scale, scale, scale});
    return o;
}

engine::GameObject* CharacterGenerator::CreateEnemy(E_ENEMY_TYPE type, engine::Vec3 pos, engine::Vec3 rot,
                                                    float scale) {
    return PlaceEnemy(CopyOf(enemyTemplates, static_cast<int>(type)), type, "ENEMY : ", pos, rot, scale);
}

engine::GameObject* CharacterGenerator::CreateEnemyBoss(E_ENEMY_TYPE type, engine::Vec3 pos, engine::Vec3 rot,
                                                        float scale) {
    return PlaceEnemy(CopyOf(enemyBossTemplates, static_cast<int>(type)), type, "ENEMYBOSS : ", pos, rot,
                      scale);
}
