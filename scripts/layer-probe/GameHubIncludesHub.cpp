// Configure-time control for the hub's probe: on the hub's include path its own header builds, so the
// probe's failure can only come from the screens' header.
#include "game/hub/MainScreenEnums.h"

int main() {
    return static_cast<int>(E_LAYER_TYPE::TOP);
}
