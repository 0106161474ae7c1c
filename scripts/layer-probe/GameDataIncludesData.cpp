// Configure-time control for the game's probe: on the tables' include path their own header builds, so the
// probe's failure can only come from the hub's header.
#include "game/data/Timer.h"

int main() {
    return sizeof(Timer) > 0 ? 0 : 1;
}
