// The screens' costs: refreshing the four upgrade buttons and the coins after a purchase (goal: at most
// 100 us), and a stage's way out, from LoadHome to the first frame of the new scene without rendering
// (goal: at most 20 ms). Both run on the real content.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/data/Timer.h"
#include "game/hub/GameManager.h"
#include "game/hub/SceneInit.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "game/ui/PopupMain.h"
#include "game/ui/PopupManager.h"
#include "tests/support/TestPaths.h"

namespace {

struct Game {
    engine::Engine engine;
    Game() {
        EventManager::SetService(std::make_shared<MemoryAnalyticsService>());
        EventManager::IsInit = false;
        SceneInit::remoteConfigInit = false;
        UserInfo::ClearMemorySave();
        Timer::ResetClassValues();
        engine::PlatformDesc desc;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
        content::RegisterContent(engine);
        engine.LoadSceneNow(static_cast<int>(E_SCENE_TYPE::INIT));
        for (int i = 0; i < 60 && engine::SceneManager::GetActiveSceneIndex() != 1; ++i)
            engine.Frame(1 / 60.f);
        engine.Frame(1 / 60.f);
    }
    ~Game() { EventManager::SetService(nullptr); }
    PopupMain& Main() { return *PopupManager::Instance()->GetPopup<PopupMain>(E_POPUP_TYPE::MAIN); }
};

void BM_SetUpgradeUIAndCoin(benchmark::State& state) {
    Game game;
    PopupMain& main = game.Main();
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) main.SetUpgradeUI(static_cast<E_UPGRADE_TYPE>(i));
        main.SetCoin();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetUpgradeUIAndCoin)->Unit(benchmark::kMicrosecond);

void BM_StageReload(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        GameManager::Instance()->LoadHome();
        game.engine.Frame(1 / 60.f);  // the load happens at the end of this frame
        game.engine.Frame(1 / 60.f);  // the new scene's first frame
    }
}
BENCHMARK(BM_StageReload)->Unit(benchmark::kMillisecond);

}  // namespace
