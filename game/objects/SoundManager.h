// SoundManager: plays the game's effect sounds and music. Sound lands with the services; until then
// playing is a hook that plays nothing.
#pragma once
#include "game/core/Enums.h"
#include "game/core/Singleton.h"

class SoundManager : public Singleton<SoundManager> {
public:
    INKDUEL_COMPONENT(SoundManager)
    void PlaySFX(E_SFX type) { (void)type; }  // hook: plays the effect sound on a free channel
};
