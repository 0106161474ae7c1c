// Planted for the configure step: a relative include from an engine file into the game, which the
// layer roots alone would let through. The guard (scripts/layer-guard.cmake) must reject it.
#include "../../game/core/GameManagerStatics.h"
