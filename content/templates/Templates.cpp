#include "content/templates/Templates.h"

#include "content/backgrounds/Backgrounds.h"
#include "content/drawing/DrawingTemplates.h"
#include "content/screens/Screens.h"
#include "content/sketches/Sketches.h"
#include "engine/core/Engine.h"
#include "game/core/Enums.h"

namespace content {

std::shared_ptr<const TemplateLibrary> BuildTemplates() {
    auto library = std::make_shared<TemplateLibrary>();
    engine::Engine& engine = engine::Engine::Current();
    engine.BeginTemplates();
    library->characters = BuildCharacters();
    library->effects = BuildEffects();
    library->weapons = BuildWeapons();
    library->backgrounds = BuildBackgroundTemplates();
    library->line = BuildLineTemplate();
    library->weaponBases = BuildWeaponBaseTemplates();
    library->propSets = BuildPropSetTemplates();
    library->utilities = BuildUtilityTemplates();
    library->sketches = sketches::BuildSketchTemplates();
    library->screenSprites = screens::BuildScreenSprites(library->characters.playerPreviews);
    engine.EndTemplates();
    library->sounds = BuildSounds();
    return library;
}

}  // namespace content
