// Configure-time probe: compiled with the fighters' include path only, this must fail (the hub sits above
// them). The hub's header here needs nothing above combat, so only its place can stop it. If it ever
// compiles, configuration stops.
#include "game/combat/CombatEnums.h"
#include "game/hub/HubEnums.h"

int main() {
    return static_cast<int>(E_SCENE_TYPE::INIT);
}
