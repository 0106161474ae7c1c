// SketchPart: the game manager's state of the power drawing — fever armed, a sketch on the board, the
// preview shown, the capture that judges the tracing and the summoned weapon (GameManagerSketch.cpp).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/TableEnums.h"

class SketchScreenShot;

struct SketchPart {
    bool IsFeverUse = false;
    bool IsSketch = false;
    bool IsWeaponSummon = false;
    E_SKETCH_TYPE sketchType = static_cast<E_SKETCH_TYPE>(0);
    engine::Ref<engine::GameObject> previewSketch;
    engine::Ref<SketchScreenShot> sketchScreenShot;
};
