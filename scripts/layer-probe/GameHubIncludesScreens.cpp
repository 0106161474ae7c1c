// Configure-time probe: compiled with the hub's include path, this must fail (the screens sit above the
// hub). The screens' header here needs nothing but the game's core and the hub, so only its place can stop
// it. If it ever compiles, configuration stops.
#include "game/hub/MainScreenEnums.h"
#include "game/ui/ScreenEnums.h"

int main() {
    return static_cast<int>(E_POPUP_TYPE::MAIN);
}
