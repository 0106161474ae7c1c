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
    const std::string& language = strings::Current();
    std::string column;
    for (std::string_view key : table.keys()) {
        // Another language's own name shows only while that language is on, with its own glyphs; the
        // page's own texts are drawn by the browser.
        constexpr std::string_view kName = "language.";
        if (key.starts_with(kName) ? key.substr(kName.size()) != language
                                   : key.starts_with(strings::kPageKeys))
            continue;
        if (const std::string* cell = table.Find(key, language)) column += *cell;
    }
    render->SetTextLanguage(language, engine::DecodeUtf8(column));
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
