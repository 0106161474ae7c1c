#include "content/sounds/Sounds.h"

#include "content/sounds/SoundParts.h"
#include "game/objects/SoundManager.h"

namespace content {

SoundLibrary BuildSounds(int sampleRate) {
    SoundLibrary library;
    library.sfxs = sounds::BuildEffects(sampleRate);
    library.bgms = sounds::BuildMusic(sampleRate, library.inParts);
    library.summonWeaponSfxs = sounds::BuildWeaponSounds(sampleRate);
    library.feedbackSfxs = sounds::BuildFeedbackSounds(sampleRate);
    return library;
}

bool SoundLibrary::MakeStep() const {
    for (const auto& part : inParts)
        if (!part->Step()) return false;
    return true;
}

void AssignSounds(const SoundLibrary& library, SoundManager& manager) {
    manager.bgms = library.bgms;
    manager.sfxs = library.sfxs;
    manager.summonWeaponSfxs = library.summonWeaponSfxs;
    manager.feedbackSfxs = library.feedbackSfxs;
}

}  // namespace content
