// headless_soak: plays stages headless for a number of frames and prints, at the frames asked for,
// the resident and peak memory, the stages played and the frame's cost. Used by the comparison
// program; run by hand, never by the tests.
//   headless_soak [--frames N] [--at F1,F2,...] [--every-frame] [--no-gpu] [--read-every K] [--stage S]
// --stage S plays stage S over and over, so frames late in a run can be set against early ones.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/compare/StagePlayer.h"
#include "content/Content.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"
#include "game/hub/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/EventManager.h"
#include "game/services/LocalAdService.h"
#include "game/services/LocalRemoteConfigService.h"
#include "game/services/RemoteConfigData.h"
#include "tests/support/TestPaths.h"

namespace {

// CPU time of the whole process, all threads added up, so on several cores it can grow faster than
// the wall clock. It doesn't advance while the threads sleep.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the calling thread only. main calls it, so what CpuSeconds gains beyond it is work done
// on other threads.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// VmRSS and VmHWM of this process, MB.
std::pair<double, double> Memory() {
    // Both figures stay 0 if this file can't be opened.
    std::ifstream in("/proc/self/status");
    std::string line;
    double rss = 0, hwm = 0;
    while (std::getline(in, line)) {
        // The kernel gives these in kB. atof skips the blanks after the six-character label and
        // stops at the unit, so 204800 kB becomes 200.0.
        if (line.rfind("VmRSS:", 0) == 0) rss = std::atof(line.c_str() + 6) / 1024.0;
        if (line.rfind("VmHWM:", 0) == 0) hwm = std::atof(line.c_str() + 6) / 1024.0;
    }
    return {rss, hwm};
}

// The set drops repeats and empty parts: "1000,,20000,1000" gives 1000 and 20000. A part that is
// not a number becomes 0, which no frame matches because frames count from 1.
std::set<int> ParseList(const std::string& s) {
    std::set<int> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.insert(std::atoi(part.c_str()));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 1000, readEvery = 0, sameStage = 0;
    bool everyFrame = false, gpu = true;
    std::set<int> at;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the value so the loop doesn't read it as an option. A missing value gives
        // an empty string, which atoi turns into 0.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--frames")
            frames = std::atoi(value().c_str());
        else if (a == "--at")
            at = ParseList(value());
        else if (a == "--every-frame")
            everyFrame = true;
        else if (a == "--no-gpu")
            gpu = false;
        else if (a == "--read-every")
            readEvery = std::atoi(value().c_str());
        else if (a == "--stage")
            sameStage = std::atoi(value().c_str());
        else {
            std::fprintf(stderr, "headless_soak: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    // The last frame is reported even when --at leaves it out.
    at.insert(frames);

    namespace fs = std::filesystem;
    // The process id keeps runs going on at the same time out of each other's data.
    fs::path data = fs::temp_directory_path() / ("inkduel_soak_" + std::to_string(::getpid()));
    fs::create_directories(data);
    {
        engine::Engine engine;
        engine::PlatformDesc desc;
        desc.dataDir = data;
        desc.contentDir = inkduel_test::BinaryDir() / "content";
        engine.SetPlatform(std::make_unique<engine::Platform>(desc));
        // A fixed seed starts each run from the same random state, so runs can be compared.
        engine::Random::InitState(7);
        RemoteConfigData::SetService(
            std::make_shared<LocalRemoteConfigService>(data / "remote_config.json", true));
        EventManager::SetService(std::make_shared<JsonLinesAnalyticsService>(data / "analytics.jsonl"));
        auto ads = std::make_shared<LocalAdService>(LocalAdSettings::FromConfig(engine.platform()));
        AdsManager::SetService(ads);
        // The returned templates can be dropped here: the game scene's builder holds a share of
        // them and builds them on first use, so that cost lands in the frames measured below.
        content::RegisterContent(engine);
        if (auto* render = dynamic_cast<engine::RenderModule*>(engine.renderModule())) {
            engine::Engine* owner = &engine;
            // The lambda shares ownership of the ad service but holds the engine by plain pointer,
            // so it must not be called once the engine is gone. The interface goes into the list
            // first, then the ads.
            render->SetOverlayFill([owner, ads](engine::DrawList2D& list) {
                if (engine::UiSystem* ui = engine::UiSystem::Of(*owner)) ui->BuildDrawList(list);
                auto& p = owner->platform();
                ads->Draw(list, {static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())});
            });
        }
        engine::HeadlessDesc hd;
        hd.gpu = gpu;
        hd.rasterizeEveryFrame = everyFrame;
        engine::HeadlessBackend backend(engine, hd);
        bench::StagePlayer player(engine);
        engine.LoadSceneNow(0);
        // Taken after the scene is loaded, so set-up is left out of the figures. cpuStart stays
        // put for the running total, while the two marks move on at each report.
        double cpuStart = CpuSeconds(), threadMark = ThreadCpuSeconds(), cpuMark = cpuStart;
        int markFrame = 0, stagesSeen = -1;
        for (int frame = 1; frame <= frames; ++frame) {
            engine.MakeCurrent();
            // Must come before Step, which plays the frame this input is meant for.
            player.BeforeFrame();
            // stagesSeen starts at -1, which no count equals, so this passes on the first frame
            // and again whenever the player has left a stage.
            if (sameStage > 0 && player.stagesPlayed() != stagesSeen) {
                stagesSeen = player.stagesPlayed();
                if (GameManager* gm = GameManager::Existing()) gm->UserData().SetCurrentStage(sameStage);
            }
            backend.Step();
            // The pixel itself is thrown away; asking for it makes this a frame that is read. With
            // K = 10 that is frames 10, 20, 30 and so on.
            if (readEvery > 0 && frame % readEvery == 0) engine::ScreenCapture::Capture({0, 0, 1, 1});
            if (at.count(frame)) {
                auto [rss, hwm] = Memory();
                double thread = ThreadCpuSeconds(), cpu = CpuSeconds();
                // Costs are averaged since the previous report: with --at 1000,20000 the second
                // line divides by 19000. The peak memory, in contrast, covers the process's whole
                // life.
                int span = std::max(1, frame - markFrame);
                std::printf(
                    "frame %d rss_mb %.1f peak_mb %.1f stages %d stage %d main_ms_per_frame %.4f "
                    "cpu_ms_per_frame %.3f cpu_s %.2f rasterized %lld\n",
                    frame, rss, hwm, player.stagesPlayed(),
                    GameManager::Existing() ? GameManager::Existing()->UserData().CurrentStage() : 0,
                    (thread - threadMark) * 1000.0 / span, (cpu - cpuMark) * 1000.0 / span, cpu - cpuStart,
                    static_cast<long long>(
                        static_cast<engine::RenderModule*>(engine.renderModule())->rasterizedFrames()));
                std::fflush(stdout);
                // These are the readings from before the printing, so the cost of the report falls
                // into the next stretch.
                threadMark = thread;
                cpuMark = cpu;
                markFrame = frame;
            }
        }
        EventManager::SetService(nullptr);
        AdsManager::SetService(nullptr);
    }
    std::error_code ec;
    // Runs after the block above has destroyed the engine. With the error code a failed removal
    // doesn't throw, and the run still returns 0.
    fs::remove_all(data, ec);
    return 0;
}
