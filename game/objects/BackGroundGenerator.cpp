/*
 * Copies an environment's template into the scene, hangs it under the background layer and shows
 * the chosen sky.
 */
#include "game/objects/BackGroundGenerator.h"

#include "engine/core/Engine.h"
#include "game/core/EnumNames.h"
#include "game/core/LayerManager.h"
#include "game/objects/SkySetting.h"

engine::GameObject* BackGroundGenerator::CreateBackground(E_ENVIRONMENT_TYPE type, E_SKY_TYPE skyType) {
    int kind = static_cast<int>(type);
    // Tests the function object before it is used, since calling an empty std::function throws.
    if (kind < 0 || kind > 6 || !backgroundTemplate) return nullptr;
    const engine::GameObject* source = backgroundTemplate(kind);
    if (!source) return nullptr;  // no template for this environment: nothing is made
    engine::GameObject* background = engine::Instantiate(*source);
    background->name = ToString(type);
    if (engine::GameObject* parent = LayerManager::Instance()->GetGameLayer(E_GAME_LAYER::BACKGROUND))
        background->transform().SetParent(parent, true);
    // Set in world space after the parenting, so the layer root's own offset does not shift it.
    background->transform().SetPosition(backgoundPos);
    if (auto* sky = background->GetComponentInChildren<SkySetting>(true)) sky->SetSky(skyType);
    return background;
}
