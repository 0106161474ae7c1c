// Configure-time probe: compiled with the tables' include path only, this must fail (the hub sits above
// the tables). The hub's header here needs only the game's lists of names, so only its place can stop it. If
// it ever compiles, configuration stops.
#include "game/data/Timer.h"
#include "game/hub/HubEnums.h"

int main() {
    return static_cast<int>(E_GAME_STATE::PAUSE);
}
