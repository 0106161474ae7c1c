// The game manager's process-wide flags. They sit in a base of their own so the services can set and
// read them without the manager's header, which pulls in the whole game.
#pragma once

struct GameManagerStatics {
    static inline bool isAdsInit = false;
    static inline bool isMainScene = false;
};
