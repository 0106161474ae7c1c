// The first player figure: a flat-shaded low-poly fighter with the named hand points the fighters use
// ("HammerPoint", "SwordPoint", "SpearPoint" and their summon points), for every skin until the
// characters are modelled. It faces -z in its own space, feet at its origin.
#pragma once
#include "engine/core/GameObject.h"

namespace content {

engine::GameObject* BuildPlayerFigure(int skin);

}  // namespace content
