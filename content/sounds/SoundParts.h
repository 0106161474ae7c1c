// The builders behind BuildSounds, one file a kind of sound.
#pragma once
#include "content/sounds/Sounds.h"

namespace content::sounds {

ClipList BuildEffects(int sampleRate);         // by E_SFX
ClipList BuildWeaponSounds(int sampleRate);    // by soundId
ClipList BuildFeedbackSounds(int sampleRate);  // by FeedbackSound
// By E_BGM; the tunes also join `inParts`, which may make them a part at a time before they play.
ClipList BuildMusic(int sampleRate, std::vector<std::shared_ptr<MusicInParts>>& inParts);

}  // namespace content::sounds
