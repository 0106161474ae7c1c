// Installs the engine modules the game runs with (UI, physics, animation); the app and the scenario
// tests set up an engine the same way.
#pragma once

namespace engine {
class Engine;
}

namespace content {
void InstallEngineModules(engine::Engine& engine);
}
