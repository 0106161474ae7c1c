// The builders behind BuildSounds, one file a kind of sound.
#pragma once
#include "content/sounds/Sounds.h"

namespace content::sounds {

ClipList BuildEffects(int sampleRate);         // by E_SFX
ClipList BuildMusic(int sampleRate);           // by E_BGM
ClipList BuildWeaponSounds(int sampleRate);    // by soundId
ClipList BuildFeedbackSounds(int sampleRate);  // by FeedbackSound

}  // namespace content::sounds
