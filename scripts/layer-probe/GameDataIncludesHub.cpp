// Configure-time probe: compiled with the tables' include path only, this must fail (the hub sits above
// the tables). If it ever compiles, configuration stops.
#include "game/data/Timer.h"
#include "game/hub/GameManager.h"

int main() {
    return GameManager::isMainScene ? 0 : 1;
}
