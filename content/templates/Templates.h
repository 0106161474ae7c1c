// The template library: object trees held outside every scene, copied by the game's factories.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "content/backgrounds/Backgrounds.h"
#include "content/characters/Characters.h"
#include "content/effects/Effects.h"
#include "content/screens/Screens.h"
#include "content/sounds/Sounds.h"
#include "content/weapons/Weapons.h"
#include "engine/core/GameObject.h"

namespace content {

struct TemplateLibrary {
    CharacterTemplates characters;  // players, previews, enemies, bosses, gift-box materials
    EffectTemplates effects;
    WeaponTemplates weapons;
    std::shared_ptr<BackgroundTemplates> backgrounds;
    // The drawing's templates.
    engine::Ref<engine::GameObject> line;
    std::vector<engine::Ref<engine::GameObject>> weaponBases;  // by E_WEAPON_BASE_TYPE
    std::vector<engine::Ref<engine::GameObject>> propSets;     // by accessory index
    std::vector<engine::Ref<engine::GameObject>> utilities;    // by E_UTILITY_TYPE
    std::vector<engine::Ref<engine::GameObject>> sketches;     // by E_SKETCH_TYPE
    SoundLibrary sounds;
    screens::ScreenSprites screenSprites;
    // Set before the screens' part is built: where the home screen's pictures are painted.
    screens::PaintAside homePicturesAside;
};

// Builds every template into the current engine's template store; the scene builders keep the library.
std::shared_ptr<const TemplateLibrary> BuildTemplates();

// The same library built a part at a time, for a program that spreads the work over several of the
// browser's frames; the parts come in BuildTemplates' order, so the result is the same. After the
// objects, further steps make the music a bar at a time, so its first play does not make it whole.
class TemplateBuilder {
public:
    TemplateBuilder();
    // Builds the next part in the current engine; true once every part is built.
    bool Step();
    bool done() const;
    // Every object template is built (the music may still be in the making).
    bool partsDone() const;
    // The finished library; every part left is built first.
    std::shared_ptr<const TemplateLibrary> Finish();
    // Makes the next bar of the music, true once it is all made; it touches nothing but the music,
    // so another thread may call it while the objects are built and the music plays. The music is
    // started by the first call, or else once the objects are built.
    std::function<bool()> MusicStep();
    // The home screen's pictures are painted by `aside` once made (a program with threads).
    void PaintHomePicturesAside(screens::PaintAside aside) { library_->homePicturesAside = std::move(aside); }

private:
    void StartMusic(int rate);

    std::shared_ptr<TemplateLibrary> library_;
    int musicRate_ = 0;  // 0: the music is not started
    size_t next_ = 0;
    bool musicMade_ = false;
};

}  // namespace content
