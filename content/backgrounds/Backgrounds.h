// The seven battle backgrounds: ground, scenery and the seven skies of SkySetting (one shown at a
// time). Built as templates; the background factory places a copy at its fixed position.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace content {

std::vector<engine::Ref<engine::GameObject>> BuildBackgroundTemplates();

}  // namespace content
