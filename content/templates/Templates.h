// The template library: object trees held outside every scene, copied by the game's factories.
#pragma once
#include <memory>
#include <vector>

#include "content/screens/Screens.h"
#include "content/sounds/Sounds.h"
#include "engine/core/GameObject.h"

namespace content {

struct TemplateLibrary {
    std::vector<engine::Ref<engine::GameObject>> players;      // by E_PLAYER_TYPE
    std::vector<engine::Ref<engine::GameObject>> backgrounds;  // by E_ENVIRONMENT_TYPE
    SoundLibrary sounds;
    std::vector<engine::Ref<engine::GameObject>> utilities;  // by E_UTILITY_TYPE (the screens' UI ones)
    screens::ScreenSprites screenSprites;
};

// Builds every template into the current engine's template store; the scene builders keep the library.
std::shared_ptr<const TemplateLibrary> BuildTemplates();

}  // namespace content
