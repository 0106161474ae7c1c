// Configure-time probe: compiled with the engine core's include path only, this must fail (the game's
// headers are not visible to the engine). If it ever compiles, configuration stops.
#include "engine/core/Engine.h"
#include "game/core/LayerEnums.h"

int main() {
    return static_cast<int>(E_GAME_LAYER::LINE);
}
