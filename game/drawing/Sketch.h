// Sketch: the picture of a power drawing, traced by the player. The power-drawing issue fills in the
// matching; the sketch factory sets its kind.
#pragma once
#include "engine/core/Behaviour.h"
#include "game/core/Enums.h"

class Sketch : public engine::Behaviour {
public:
    INKDUEL_COMPONENT(Sketch)
    E_SKETCH_TYPE SketchType = E_SKETCH_TYPE::NONE;
};
