#include "content/Content.h"

#include "content/EngineModules.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "engine/core/Engine.h"
#include "engine/render/FontLines.h"
#include "engine/render/RenderModule.h"
#include "game/data/Strings.h"
#include "game/data/TableCache.h"
#include "game/hub/HubEnums.h"

namespace content {
namespace {

// The renderer takes the current language's script faces and the characters of its column.
void FollowTheLanguage() {
    engine::RenderModule* render = engine::RenderModule::Find();
    if (!render) return;
    const StringTable& table = strings::Table();
    std::string column;
    const std::string ownName = "language." + strings::Current();
    for (const std::string& key : table.keys()) {
        // Another language's own name shows only while that language is on, with its own glyphs.
        if (key.starts_with("language.") && key != ownName) continue;
        if (const std::string* cell = table.Find(key, strings::Current())) column += *cell;
    }
    render->SetTextLanguage(strings::Current(), engine::DecodeUtf8(column));
}

}  // namespace

GameTemplates::GameTemplates()
    : builder_(std::make_unique<TemplateBuilder>()), tables_(std::make_shared<TableCache>()) {}
GameTemplates::~GameTemplates() = default;

bool GameTemplates::BuildStep() {
    return library_ || builder_->Step();
}

std::function<bool()> GameTemplates::MusicStep() {
    return builder_->MusicStep();
}

void GameTemplates::PaintHomePicturesAside(screens::PaintAside aside) {
    builder_->PaintHomePicturesAside(std::move(aside));
}

const TemplateLibrary& GameTemplates::Library() {
    if (!library_) library_ = builder_->Finish();
    return *library_;
}

std::shared_ptr<GameTemplates> RegisterContent(engine::Engine& engine) {
    engine.MakeCurrent();
    InstallEngineModules(engine);
    // The renderer draws the language's texts with its script's faces, now and after every change.
    strings::SetOnLanguageChange("renderer", FollowTheLanguage);
    FollowTheLanguage();
    // The templates wait for the first build of the game scene, so the start-up scene's first frame
    // does not wait for them; every later build reuses them.
    auto templates = std::make_shared<GameTemplates>();
    engine.RegisterScene(static_cast<int>(E_SCENE_TYPE::INIT), [] { BuildStartupScene(); });
    engine.RegisterScene(static_cast<int>(E_SCENE_TYPE::MAIN),
                         [templates] { BuildGameScene(templates->Library(), templates->tables()); });
    return templates;
}

}  // namespace content
