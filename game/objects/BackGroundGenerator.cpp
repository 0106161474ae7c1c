#include "game/objects/BackGroundGenerator.h"

#include "engine/core/Engine.h"
#include "game/core/EnumNames.h"
#include "game/core/LayerManager.h"

engine::GameObject* BackGroundGenerator::CreateBackground(E_ENVIRONMENT_TYPE type, E_SKY_TYPE skyType) {
    auto index = static_cast<size_t>(type);
    if (index >= backgroundTemplates.size() || !backgroundTemplates[index]) return nullptr;
    engine::GameObject* parent = LayerManager::Instance()->GetGameLayer(E_GAME_LAYER::BACKGROUND);
    engine::GameObject* background = engine::Instantiate(*backgroundTemplates[index], parent);
    background->name = std::string(ToString(type));
    background->transform().SetPosition(backgoundPos);
    (void)skyType;  // hook: the sky objects of the background are chosen once skies exist
    return background;
}
