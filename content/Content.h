// The game's content: templates (built once per process into the engine's template store) and the two
// scenes' builders. Apps and scenario tests call RegisterContent once per engine.
#pragma once

namespace engine {
class Engine;
}

namespace content {

// Installs the engine modules, builds the templates and registers scene 0 (start-up) and scene 1
// (game) with the engine.
void RegisterContent(engine::Engine& engine);

}  // namespace content
