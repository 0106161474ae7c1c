#include "content/templates/Templates.h"

#include "engine/core/Engine.h"
#include "game/core/Enums.h"

namespace content {

namespace {

engine::GameObject* BuildBackground(int environment) {
    return engine::GameObject::Create("Background" + std::to_string(environment));
}

}  // namespace

std::shared_ptr<const TemplateLibrary> BuildTemplates() {
    auto library = std::make_shared<TemplateLibrary>();
    engine::Engine& engine = engine::Engine::Current();
    engine.BeginTemplates();
    library->characters = BuildCharacters();
    library->effects = BuildEffects();
    library->weapons = BuildWeapons();
    for (int i = 0; i < static_cast<int>(E_ENVIRONMENT_TYPE::MAX); ++i)
        library->backgrounds.emplace_back(BuildBackground(i));
    engine.EndTemplates();
    library->sounds = BuildSounds();
    return library;
}

}  // namespace content
