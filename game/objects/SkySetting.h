// SkySetting: the sky variants inside a background; exactly the chosen one is shown.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/data/TableEnums.h"

class SkySetting : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(SkySetting)
    std::vector<engine::Ref<engine::GameObject>> skys;  // by E_SKY_TYPE

    void SetSky(E_SKY_TYPE type) {
        for (size_t i = 0; i < skys.size(); ++i)
            if (skys[i]) skys[i]->SetActive(static_cast<int>(i) == static_cast<int>(type));
    }
};
