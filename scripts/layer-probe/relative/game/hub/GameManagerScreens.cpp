// Planted for the configure step: a relative include that walks from the hub up into the screens. The
// layer guard must reject it (never compiled).
#include "../ui/PopupMain.h"
