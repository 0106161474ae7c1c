/*
 * Fills a SoundLibrary group by group from the builders, shares its clips with a scene's manager,
 * and lets callers advance the music piecemeal.
 */
#include "content/sounds/Sounds.h"

#include "content/sounds/SoundParts.h"
#include "game/objects/SoundManager.h"

namespace content {

SoundLibrary BuildSounds(int sampleRate) {
    SoundLibrary library;
    AddEffects(library, sampleRate);
    AddMusic(library, sampleRate);
    return library;
}

void AddMusic(SoundLibrary& library, int sampleRate) {
    // BuildMusic only appends to inParts, so a second call, for a new sample rate, would otherwise
    // keep stepping the old tunes first.
    library.inParts.clear();
    library.bgms = sounds::BuildMusic(sampleRate, library.inParts);
}

void AddEffects(SoundLibrary& library, int sampleRate) {
    library.sfxs = sounds::BuildEffects(sampleRate);
    library.summonWeaponSfxs = sounds::BuildWeaponSounds(sampleRate);
    library.feedbackSfxs = sounds::BuildFeedbackSounds(sampleRate);
}

bool SoundLibrary::MakeStep() const {
    // Stops at the first unfinished tune, so a call makes at most one new part.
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
