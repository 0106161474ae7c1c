// Planted for the configure step: a relative include that walks from the fighters up into the hub. The
// layer guard must reject it (never compiled).
#include "../hub/GameManager.h"
