// ModalPanel: marks a panel that keeps the pointer. A press that lands on it (or on anything below it)
// belongs to the UI alone for the whole press, so code that reads the raw pointer (the drawing) leaves it
// alone; the panel's raycast targets already keep buttons beneath it from the press.
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class ModalPanel final : public Behaviour {
public:
    INKDUEL_COMPONENT(ModalPanel)
};

}  // namespace engine
