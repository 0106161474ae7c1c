// Planted for the configure step: a relative include that walks from the tables up into the hub. The
// layer guard must reject it (never compiled).
#include "../hub/GameManager.h"
