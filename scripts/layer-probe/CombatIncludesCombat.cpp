// Configure-time control for the fighters' probe: on their include path their own header builds, so the
// probe's failure can only come from the hub's header.
#include "game/combat/CombatEnums.h"

int main() {
    return static_cast<int>(E_GAME_STATE::PAUSE);
}
