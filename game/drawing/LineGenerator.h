// LineGenerator: creates the line objects of strokes from the scene's line template. A line is made at
// the world origin without rotation and attached keeping that pose, so its points are world points.
// The created line belongs to the scene under its parent.
#pragma once
#include "engine/core/GameObject.h"
#include "game/core/Singleton.h"

class LineGenerator : public Singleton<LineGenerator> {
public:
    INKDUEL_COMPONENT(LineGenerator)
    engine::Ref<engine::GameObject> lineTemplate;

    // None when the template is missing.
    engine::GameObject* CreateLine(engine::GameObject* parent);
};
