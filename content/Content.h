// The game's content: templates (built once per process into the engine's template store) and the two
// scenes' builders. Apps and scenario tests call RegisterContent once per engine.
#pragma once
#include <functional>
#include <memory>

#include "content/screens/PaintAside.h"

namespace engine {
class Engine;
}
class TableCache;

namespace content {

class TemplateBuilder;
struct TemplateLibrary;

// The game scene's templates. Its first build makes them; a program without threads may make them
// ahead of it a part at a time, between frames, so no single frame waits for all of them.
class GameTemplates {
public:
    GameTemplates();
    ~GameTemplates();
    GameTemplates(const GameTemplates&) = delete;
    GameTemplates& operator=(const GameTemplates&) = delete;

    // Builds the next part in the current engine; true once every part is built.
    bool BuildStep();
    // The whole library, building what is left first.
    const TemplateLibrary& Library();
    // The music's next bar, true once it is all made; safe to call from a thread of its own.
    std::function<bool()> MusicStep();
    // The home screen's pictures are painted by `aside` once made (a program with threads).
    void PaintHomePicturesAside(screens::PaintAside aside);
    // The game tables parsed so far, kept for every later load of the game scene.
    const std::shared_ptr<TableCache>& tables() const { return tables_; }

private:
    std::unique_ptr<TemplateBuilder> builder_;
    std::shared_ptr<const TemplateLibrary> library_;
    std::shared_ptr<TableCache> tables_;
};

// Installs the engine modules and registers scene 0 (start-up) and scene 1 (game) with the engine. The
// templates wait for the game scene's first build, unless the caller builds them ahead with the answer.
std::shared_ptr<GameTemplates> RegisterContent(engine::Engine& engine);

}  // namespace content
