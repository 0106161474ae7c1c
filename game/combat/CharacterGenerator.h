// CharacterGenerator: creates the player, its shop preview, the enemy and the boss enemy from the
// scene's character templates, under the character layer root. It also holds the two gift-box
// materials of the bonus enemy's hit blink. A missing template yields none; the scene owns the copies.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/render/Material.h"
#include "game/core/Singleton.h"
#include "game/data/TableEnums.h"

class CharacterGenerator : public Singleton<CharacterGenerator> {
public:
    INKDUEL_COMPONENT(CharacterGenerator)
    using TemplateList = std::vector<engine::Ref<engine::GameObject>>;

    TemplateList playerTemplates;     // by E_PLAYER_TYPE
    TemplateList playerUITemplates;   // by E_PLAYER_TYPE
    TemplateList enemyTemplates;      // by E_ENEMY_TYPE
    TemplateList enemyBossTemplates;  // by E_ENEMY_TYPE
    std::shared_ptr<engine::Material> bnsBoxOriMat;
    std::shared_ptr<engine::Material> bnsBoxWhiteMat;

    engine::GameObject* CreatePlayer(E_PLAYER_TYPE type);
    engine::GameObject* CreatePlayerUI(E_PLAYER_TYPE type);
    engine::GameObject* CreateEnemy(E_ENEMY_TYPE type, engine::Vec3 pos, engine::Vec3 rot, float scale = 1.f);
    engine::GameObject* CreateEnemyBoss(E_ENEMY_TYPE type, engine::Vec3 pos, engine::Vec3 rot, float scale);

private:
    engine::GameObject* GetPlayerTemplateInstantiate(E_PLAYER_TYPE type);
    engine::GameObject* GetPlayerUITemplateInstantiate(E_PLAYER_TYPE type);
    engine::GameObject* PlaceEnemy(engine::GameObject* o, E_ENEMY_TYPE type, const char* prefix,
                                   engine::Vec3 pos, engine::Vec3 rot, float scale);
};
