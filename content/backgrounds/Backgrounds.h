// The seven battle backgrounds: ground, scenery and the seven skies of SkySetting (one shown at a
// time). Built as templates; the background factory places a copy at its fixed position.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace content {

// The backgrounds by E_ENVIRONMENT_TYPE. Only the first is built with the library; each other one is
// built into the template store on its first use, so start-up does not pay for all seven.
class BackgroundTemplates {
public:
    BackgroundTemplates();
    // The template of `environment`, or null past the last one.
    const engine::GameObject* Get(int environment);

private:
    std::vector<engine::Ref<engine::GameObject>> built_;
};

}  // namespace content
