#include "content/templates/Templates.h"

#include "content/backgrounds/Backgrounds.h"
#include "content/drawing/DrawingTemplates.h"
#include "content/screens/Screens.h"
#include "content/sketches/Sketches.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace content {

namespace {

using Part = void (*)(TemplateLibrary&);

// In the order the parts depend on each other (the screens paint the player previews).
constexpr Part kParts[] = {
    [](TemplateLibrary& l) { l.characters = BuildCharacters(); },
    [](TemplateLibrary& l) { l.effects = BuildEffects(); },
    [](TemplateLibrary& l) { l.weapons = BuildWeapons(); },
    [](TemplateLibrary& l) { l.backgrounds = std::make_shared<BackgroundTemplates>(); },
    [](TemplateLibrary& l) {
        l.line = BuildLineTemplate();
        l.weaponBases = BuildWeaponBaseTemplates();
        l.propSets = BuildPropSetTemplates();
        l.utilities = BuildUtilityTemplates();
    },
    [](TemplateLibrary& l) { l.sketches = sketches::BuildSketchTemplates(); },
    [](TemplateLibrary& l) {
        l.screenSprites = screens::BuildScreenSprites(l.characters.playerPreviews, l.homePicturesAside);
    },
};
constexpr size_t kPartCount = sizeof(kParts) / sizeof(kParts[0]);

// Sounds are made at the rate they are heard at, so nothing resamples them on the way out.
int HeardRate() {
    if (!engine::Engine::HasCurrent()) return kSoundSampleRate;
    engine::AudioMixer* mixer = engine::AudioMixer::Of(engine::Engine::Current());
    return mixer ? mixer->sampleRate() : kSoundSampleRate;
}

}  // namespace

TemplateBuilder::TemplateBuilder() : library_(std::make_shared<TemplateLibrary>()) {}

void TemplateBuilder::StartMusic(int rate) {
    AddMusic(library_->sounds, rate);
    musicRate_ = rate;
}

std::function<bool()> TemplateBuilder::MusicStep() {
    // Started on the first ask, so a program that never asks (the page) does not pay for the music
    // before its first picture.
    if (!musicRate_) StartMusic(HeardRate());
    return [parts = library_->sounds.inParts] {
        for (const auto& part : parts)
            if (!part->Step()) return false;
        return true;
    };
}

bool TemplateBuilder::Step() {
    if (done()) return true;
    if (partsDone()) {
        // The objects are all there; what is left is the music, a bar a step.
        musicMade_ = library_->sounds.MakeStep();
        return done();
    }
    engine::Engine& engine = engine::Engine::Current();
    // Only the part's own objects go to the template store: between parts the scene runs as usual.
    engine.BeginTemplates();
    kParts[next_++](*library_);
    engine.EndTemplates();
    if (partsDone()) {
        const int rate = HeardRate();
        // A mixer changed since the music was started hears another rate: the music is made again.
        if (rate != musicRate_) StartMusic(rate);
        AddEffects(library_->sounds, rate);
    }
    return done();
}

bool TemplateBuilder::partsDone() const {
    return next_ == kPartCount;
}

bool TemplateBuilder::done() const {
    return partsDone() && musicMade_;
}

std::shared_ptr<const TemplateLibrary> TemplateBuilder::Finish() {
    // The music not made by steps yet is made when it first plays.
    while (!partsDone()) Step();
    return library_;
}

std::shared_ptr<const TemplateLibrary> BuildTemplates() {
    return TemplateBuilder().Finish();
}

}  // namespace content
