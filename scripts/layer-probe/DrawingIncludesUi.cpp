// Configure-time probe: compiled with the drawing's include path only, this must fail (the screens sit
// above it). The screens' header here needs nothing but the game's core, so only its place can stop it. If
// it ever compiles, configuration stops.
#include "game/drawing/DrawScreens.h"
#include "game/ui/ScreenEnums.h"

int main() {
    return static_cast<int>(E_POPUP_TYPE::MAIN);
}
