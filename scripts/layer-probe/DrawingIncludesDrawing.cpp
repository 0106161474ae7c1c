// Configure-time control for the drawing's probe: on its include path its own header builds, so the
// probe's failure can only come from the screens' header.
#include "game/drawing/DrawScreens.h"

int main() {
    return InkGauge{}.setInk ? 1 : 0;
}
