// The game's content: templates (built once per process into the engine's template store) and the two
// scenes' builders. Apps and scenario tests call RegisterContent once per engine.
#pragma once

namespace engine {
class Engine;
}

namespace content {

enum class TemplateBuild {
    OnFirstGameScene,  // the start-up scene's first frame does not wait for them
    // Now, with every sound synthesized: for a process that forks many players from one engine, so each
    // starts from the built library instead of building its own.
    Now,
};

// Installs the engine modules, builds the templates (when `when` says) and registers scene 0 (start-up)
// and scene 1 (game) with the engine.
void RegisterContent(engine::Engine& engine, TemplateBuild when = TemplateBuild::OnFirstGameScene);

}  // namespace content
