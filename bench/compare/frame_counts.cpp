// frame_counts: the stretches of the game that bench/callgrind.sh counts instructions of. Run under
// callgrind, each stretch starts from zeroed counters and ends in a dump named after it; run alone it
// only plays them. The script divides by the frames a stretch ran.
//   frame_counts startup              start-up to the first picture, then to the home screen
//   frame_counts battle FRAMES        a battle frame built and not read, one with no reader at all,
//                                     one rendered and read back, and frames with 10 and 5,000 ink
//                                     segments on the screen
//   frame_counts reload TIMES         a stage's way home, from LoadHome to the new scene's first frame
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/inkduel/AsideWork.h"
#include "bench/HeadlessBattle.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderModule.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) (void)(name)
#endif

namespace {

struct Stretch {
    explicit Stretch(const char* name) : name_(name) { CALLGRIND_ZERO_STATS; }
    ~Stretch() { CALLGRIND_DUMP_STATS_AT(name_); }
    Stretch(const Stretch&) = delete;
    Stretch& operator=(const Stretch&) = delete;

private:
    const char* name_;
};

engine::RenderModule& Render(engine::Engine& engine) {
    return *static_cast<engine::RenderModule*>(engine.renderModule());
}

// A frame on the screen: one pixel read waits for it, as a window's present would.
void Present(engine::Engine& engine) {
    std::vector<engine::Color32> one;
    Render(engine).ReadScreenPixels(0, 0, 1, 1, one);
}

int Startup() {
    // Counted from the process's start; each dump zeroes the counters for the next stretch.
    engine::Engine engine;
    std::shared_ptr<content::GameTemplates> templates = battle_bench::Launch(engine);
    // As the program does once set up: the music, the font and the home screen's pictures are made
    // on threads of their own.
    AsideWork music(templates->MusicStep());
    Render(engine).LoadFontAside();
    templates->PaintHomePicturesAside(PaintOnAThreadOfItsOwn);
    engine::HeadlessBackend backend(engine, {});
    engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
    backend.Step();
    Present(engine);
    CALLGRIND_DUMP_STATS_AT("first-picture");
    // The home screen is up once the game scene's first frame has been drawn.
    for (int i = 0; i < 120 && engine::SceneManager::GetActiveSceneIndex() != 1; ++i) {
        backend.Step();
        Present(engine);
    }
    backend.Step();
    Present(engine);
    CALLGRIND_DUMP_STATS_AT("home");
    EventManager::SetService(nullptr);
    return 0;
}

int BattleFrames(int frames) {
    {
        battle_bench::HeadlessBattle battle(engine::HeadlessDesc{});
        {
            Stretch s("battle-built-not-read");
            for (int i = 0; i < frames; ++i) battle.Step();
        }
        {
            Stretch s("battle-rendered");
            for (int i = 0; i < frames; ++i) {
                battle.Step();
                Present(battle.engine);
            }
        }
        engine::LineRenderer& line = battle_bench::AddInk();
        for (int segments : {10, 5000}) {
            battle_bench::SetInk(line, segments);
            battle.Step();
            Stretch s(segments == 10 ? "ink-10" : "ink-5000");
            for (int i = 0; i < frames; ++i) battle.Step();
        }
    }
    engine::HeadlessDesc unreadDesc;
    unreadDesc.buildOnlyReadFrames = true;
    battle_bench::HeadlessBattle unread(unreadDesc);
    Stretch s("battle-no-reader");
    for (int i = 0; i < frames; ++i) unread.Step();
    return 0;
}

int Reloads(int times) {
    engine::Engine engine;
    battle_bench::Launch(engine);
    engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
    for (int i = 0; i < 60 && engine::SceneManager::GetActiveSceneIndex() != 1; ++i) engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    auto reload = [&] {
        GameManager::Instance()->LoadHome();
        engine.Frame(1 / 60.f);  // the load happens at the end of this frame
        engine.Frame(1 / 60.f);  // the new scene's first frame
    };
    reload();  // the first one may still build what later ones keep
    {
        Stretch s("stage-reload");
        for (int i = 0; i < times; ++i) reload();
    }
    EventManager::SetService(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    int count = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == "startup") return Startup();
    if (mode == "battle" && count > 0) return BattleFrames(count);
    if (mode == "reload" && count > 0) return Reloads(count);
    std::fprintf(stderr, "usage: frame_counts startup | battle FRAMES | reload TIMES\n");
    return 2;
}
