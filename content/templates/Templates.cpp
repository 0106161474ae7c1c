#include "content/templates/Templates.h"

#include "content/screens/Screens.h"

#include "engine/core/Engine.h"
#include "game/combat/Player.h"
#include "game/core/Enums.h"

namespace content {

namespace {

engine::GameObject* BuildPlayer(int skin) {
    // Placeholder figure until the characters are modelled: the object the game places and starts.
    engine::GameObject* root = engine::GameObject::Create("Character" + std::to_string(skin));
    root->AddComponent<Player>();
    engine::GameObject::Create("model", root);
    return root;
}

engine::GameObject* BuildBackground(int environment) {
    return engine::GameObject::Create("Background" + std::to_string(environment));
}

}  // namespace

std::shared_ptr<const TemplateLibrary> BuildTemplates() {
    auto library = std::make_shared<TemplateLibrary>();
    engine::Engine& engine = engine::Engine::Current();
    engine.BeginTemplates();
    for (int i = 0; i < static_cast<int>(E_PLAYER_TYPE::MAX); ++i) library->players.emplace_back(BuildPlayer(i));
    for (int i = 0; i < static_cast<int>(E_ENVIRONMENT_TYPE::MAX); ++i)
        library->backgrounds.emplace_back(BuildBackground(i));
    library->utilities = screens::BuildUtilityTemplates();
    library->screenSprites = screens::BuildScreenSprites();
    engine.EndTemplates();
    library->sounds = BuildSounds();
    return library;
}

}  // namespace content
