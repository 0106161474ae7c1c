// compare: the start-up and headless figures side by side, in one run, by hand (never by the tests).
// Under a display (Xvfb will do): the first-frame time after exec of inkduel and of bare_gles, a bare
// SDL2 + GL ES 2 program, interleaved run by run, with their medians and ratio (the figure that holds
// on a noisy machine) and inkduel's home screen; then headless frames per second with and without
// rendering, peak memory at 1,000 and 20,000 frames, and the allocations of a battle frame.
//   compare [--runs N] [--soak-frames N] [--startup-only 1] [--also INKDUEL]
// --also: another build of inkduel (an earlier commit's) joins the start-up rotation, for before and after.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

long long NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Ran {
    std::string out;
    long long startNs = 0, endNs = 0;
    int status = -1;
};

// Runs the program with extra environment entries, reading its standard output.
Ran Run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}) {
    Ran r;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    r.startNs = NowNs();
    int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (spawned != 0) {
        close(pipeFd[0]);
        std::fprintf(stderr, "compare: cannot run %s\n", args[0]);
        return r;
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    waitpid(pid, &r.status, 0);
    r.endNs = NowNs();
    return r;
}

// The number after `key ` on the first line that has it; -1 when none.
double Field(const std::string& text, const std::string& key) {
    size_t at = text.find(key + " ");
    if (at == std::string::npos) return -1;
    return std::atof(text.c_str() + at + key.size() + 1);
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string LineWith(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line))
        if (line.rfind(start, 0) == 0) last = line;
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7, soakFrames = 20000;
    bool startupOnly = false;
    std::string also;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--startup-only")) startupOnly = std::atoi(argv[i + 1]) != 0;
        if (!std::strcmp(argv[i], "--also")) also = argv[i + 1];
        if (!std::strcmp(argv[i], "--soak-frames")) soakFrames = std::max(1000, std::atoi(argv[i + 1]));
    }
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("inkduel_compare_" + std::to_string(getpid()));

    std::printf("Start-up, %d runs each, interleaved (ms after exec)\n", runs);
    // The game as configured, and without multisampling (a software GL pays dearly for it).
    std::vector<double> game, plain, bare, home, ratios, plainRatios, homeRatios, alsoRatios, alsoHomeRatios;
    auto firstFrame = [&](const std::vector<std::string>& env, double& homeMs,
                          const char* exe = INKDUEL_EXE) {
        fs::remove_all(data);  // every run a first launch
        std::vector<std::string> e = env;
        e.push_back("INKDUEL_REPORT_STARTUP=1");
        Ran g = Run({exe, "--data-dir", data.string(), "--frames", "90"}, e);
        double first = Field(g.out, "inkduel-startup first-frame"), h = Field(g.out, "inkduel-startup home");
        homeMs = h > 0 ? (h - static_cast<double>(g.startNs)) / 1e6 : -1;
        return first > 0 ? (first - static_cast<double>(g.startNs)) / 1e6 : -1;
    };
    for (int i = 0; i < runs; ++i) {
        // A program started right after another one ended starts 15-20 ms later under Xvfb, so each
        // start waits for the display to settle, and the order turns each run.
        double hMs = -1, unused = -1, gMs = -1, pMs = -1, bMs = -1, aMs = -1, aHomeMs = -1;
        const int programs = also.empty() ? 3 : 4;
        for (int k = 0; k < programs; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            switch ((i + k) % programs) {
                case 0:
                    gMs = firstFrame({}, hMs);
                    break;
                case 1:
                    pMs = firstFrame({"INKDUEL_MULTISAMPLE=0"}, unused);
                    break;
                case 3:
                    aMs = firstFrame({}, aHomeMs, also.c_str());
                    break;
                default: {
                    Ran b = Run({BARE_GLES_EXE});
                    double bFirst = Field(b.out, "bare-startup first-frame");
                    bMs = bFirst > 0 ? (bFirst - static_cast<double>(b.startNs)) / 1e6 : -1;
                }
            }
        }
        if (gMs < 0 || pMs < 0 || bMs < 0) {
            std::printf("  run %d: no first frame reported (is there a display?)\n", i + 1);
            continue;
        }
        game.push_back(gMs);
        plain.push_back(pMs);
        bare.push_back(bMs);
        if (hMs > 0) home.push_back(hMs), homeRatios.push_back(hMs / bMs);
        ratios.push_back(gMs / bMs);
        plainRatios.push_back(pMs / bMs);
        std::printf("  run %d: inkduel %.1f (home %.1f)  without multisampling %.1f  bare %.1f", i + 1, gMs,
                    hMs, pMs, bMs);
        if (aMs > 0 && aHomeMs > 0) {
            alsoRatios.push_back(aMs / bMs);
            alsoHomeRatios.push_back(aHomeMs / bMs);
            std::printf("  also %.1f (home %.1f)", aMs, aHomeMs);
        }
        std::printf("\n");
    }
    fs::remove_all(data);
    std::printf(
        "  median first frame: inkduel %.1f ms (ratio %.2f), without multisampling %.1f ms (ratio %.2f), "
        "bare %.1f ms\n",
        Median(game), Median(ratios), Median(plain), Median(plainRatios), Median(bare));
    std::printf("  median home screen: inkduel %.1f ms (ratio to bare %.2f)\n", Median(home),
                Median(homeRatios));
    if (!alsoRatios.empty())
        std::printf("  also: median ratio to bare, first frame %.2f, home screen %.2f\n", Median(alsoRatios),
                    Median(alsoHomeRatios));
    std::printf("\n");
    if (startupOnly) return 0;

    std::printf("Headless, 720 x 1280, stages played\n");
    for (bool render : {false, true}) {
        std::vector<std::string> args{HEADLESS_SOAK_EXE, "--frames", "1200", "--at", "1200"};
        if (render) args.push_back("--every-frame");
        Ran s = Run(args);
        std::string line = LineWith(s.out, "frame 1200");
        double wall = static_cast<double>(s.endNs - s.startNs) / 1e9;
        std::printf(
            "  %-28s %7.0f frames/s (wall, boot included)  %.3f ms CPU a frame, main thread %.3f ms\n",
            render ? "rendering every frame:" : "rendering only what is read:", 1200 / wall,
            Field(line, "cpu_ms_per_frame"), Field(line, "main_ms_per_frame"));
    }
    {
        Ran s = Run({HEADLESS_SOAK_EXE, "--frames", std::to_string(soakFrames), "--at", "1000"});
        std::string at1000 = LineWith(s.out, "frame 1000 "),
                    atEnd = LineWith(s.out, "frame " + std::to_string(soakFrames) + " ");
        std::printf("  peak RSS at 1,000 frames %.1f MB, at %d frames %.1f MB (%g stages played)\n",
                    Field(at1000, "peak_mb"), soakFrames, Field(atEnd, "peak_mb"), Field(atEnd, "stages"));
        std::printf("  main thread at frame 1,000 %.4f ms a frame, over the last stretch %.4f ms\n\n",
                    Field(at1000, "main_ms_per_frame"), Field(atEnd, "main_ms_per_frame"));
    }

    std::printf("A battle frame (headless rasterizes on the calling thread)\n");
    auto battle = [](const std::string& filter, const std::vector<std::string>& env) {
        Ran a = Run({BENCH_GAME_FRAME_EXE, "--benchmark_filter=" + filter, "--benchmark_repetitions=5",
                     "--benchmark_report_aggregates_only=true"},
                    env);
        std::istringstream in(a.out);
        std::string line;
        while (std::getline(in, line))
            if (line.find("_median") != std::string::npos) std::printf("  %s\n", line.c_str());
    };
    battle("BM_BattleFrame", {});
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("With llvmpipe's %u worker threads (CPU of all threads)\n", cores);
    battle("BM_BattleFrameRendered", {"LP_NUM_THREADS=" + std::to_string(cores)});
    return 0;
}
