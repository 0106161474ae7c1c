// BackGroundGenerator: creates the stage background of an environment with its sky, from the scene's
// background templates, under the background layer root.
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "game/core/Singleton.h"
#include "game/data/TableEnums.h"

class BackGroundGenerator : public Singleton<BackGroundGenerator> {
public:
    INKDUEL_COMPONENT(BackGroundGenerator)

    // The template of an E_ENVIRONMENT_TYPE, built on its first use; null for a kind without one.
    std::function<const engine::GameObject*(int)> backgroundTemplate;
    const engine::Vec3 backgoundPos{0, 1.18f, 1.7f};

    // None for a kind past BACKGROUND7 or a missing template.
    engine::GameObject* CreateBackground(E_ENVIRONMENT_TYPE type, E_SKY_TYPE skyType);
};
