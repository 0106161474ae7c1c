// Configure-time control for the layer probe: with the same include path the engine's own header builds,
// so the probe's failure can only come from the game header.
#include "engine/core/Engine.h"

int main() {
    return sizeof(engine::TimeState) > 0 ? 0 : 1;
}
