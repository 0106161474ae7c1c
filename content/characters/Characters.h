// The character templates: nine player skins and their shop previews, seven enemies and their boss
// variants, and the bonus gift box's two materials.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace content {

struct CharacterTemplates {
    std::vector<engine::Ref<engine::GameObject>> players;         // by E_PLAYER_TYPE
    std::vector<engine::Ref<engine::GameObject>> playerPreviews;  // by E_PLAYER_TYPE
    std::vector<engine::Ref<engine::GameObject>> enemies;         // by E_ENEMY_TYPE
    std::vector<engine::Ref<engine::GameObject>> enemyBosses;     // by E_ENEMY_TYPE
    std::shared_ptr<engine::Material> giftBoxMaterial;
    std::shared_ptr<engine::Material> giftBoxWhiteMaterial;
};

// Call between BeginTemplates and EndTemplates.
CharacterTemplates BuildCharacters();

}  // namespace content
