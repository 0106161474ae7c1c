// The balance simulator's two speeds: stages a simulated player gets through per second on one core
// (and how that rises with --jobs), and the report over 1, 4 and 16 million analytics events.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/inkduel-sim/ReportData.h"
#include "apps/inkduel-sim/ReportHtml.h"
#include "apps/inkduel-sim/SimPlayer.h"
#include "apps/inkduel-sim/SimRun.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScratch = fs::temp_directory_path() / ("inkduel-bench-sim-" + std::to_string(getpid()));
const fs::path kPolicies = inkduel_test::SourceDir() / "apps/inkduel-sim/policies";

SimPolicy Policy(const char* name) {
    return LoadPolicy(name, kPolicies).policy;
}

// Seconds of CPU the process has used, all threads.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// One skilled player through six stages (a bonus stage and a power drawing among them), in this process.
// Args: screen width (height is 16:9 of it).
void BM_SimPlayerStages(benchmark::State& state) {
    int stages = 0, frames = 0;
    double seconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        PlayerRun run;
        run.player = 0;
        run.runSeed = 3;
        run.stages = 6;
        run.dataDir = kScratch / "player";
        fs::remove_all(run.dataDir);
        run.policy = Policy("skilled");
        run.screenWidth = static_cast<int>(state.range(0));
        run.screenHeight = run.screenWidth * 16 / 9;
        int played = 0;
        auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        PlaySimPlayer(
            run, [&](const AttemptRow& r) { stages += r.result == "win"; }, &played);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
        frames += played;
    }
    state.counters["stages_per_s"] = stages / seconds;
    state.counters["stages_per_cpu_s"] = stages / cpuSeconds;
    state.counters["frames_per_stage"] = stages ? static_cast<double>(frames) / stages : 0;
    state.counters["ms_per_frame"] = frames ? 1000 * seconds / frames : 0;
}
BENCHMARK(BM_SimPlayerStages)->Arg(720)->Arg(180)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// A run of 2 × jobs players through four stages with --jobs jobs: stages per second in all, and per job.
void BM_SimRunJobs(benchmark::State& state) {
    int jobs = static_cast<int>(state.range(0));
    double stages = 0;
    for (auto _ : state) {
        SimRunOptions o;
        o.players = 2 * jobs;
        o.stages = 4;
        o.jobs = jobs;
        o.policy = "skilled";
        o.seed = 9;
        o.progress = false;
        o.screenWidth = 180;
        o.screenHeight = 320;
        o.out = kScratch / ("jobs" + std::to_string(jobs));
        fs::remove_all(o.out);
        RunSimulation(o);
        std::ifstream csv(o.out / "attempts.csv");
        std::string line;
        while (std::getline(csv, line)) stages += line.find(",win,") != std::string::npos;
    }
    state.counters["stages_per_s"] = benchmark::Counter(stages, benchmark::Counter::kIsRate);
    state.counters["stages_per_s_per_job"] = benchmark::Counter(stages / jobs, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimRunJobs)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// Seconds of CPU, user and system, of this process and of its children that have ended.
double CpuSecondsWithChildren() {
    auto seconds = [](int who) {
        rusage u{};
        getrusage(who, &u);
        auto s = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
        };
        return s(u.ru_utime) + s(u.ru_stime);
    };
    return seconds(RUSAGE_SELF) + seconds(RUSAGE_CHILDREN);
}

// A run as the command line gives it, 16 players through 10 stages on one job: cleared stages per second
// of CPU, the run's own and its players' together.
void BM_SimRunCpu(benchmark::State& state) {
    double stages = 0, cpuSeconds = 0;
    for (auto _ : state) {
        SimRunOptions o;
        o.players = 16;
        o.stages = 10;
        o.seed = 5;
        o.progress = false;
        o.out = kScratch / "cpu";
        fs::remove_all(o.out);
        const double cpuStart = CpuSecondsWithChildren();
        RunSimulation(o);
        cpuSeconds += CpuSecondsWithChildren() - cpuStart;
        std::ifstream csv(o.out / "attempts.csv");
        std::string line;
        while (std::getline(csv, line)) stages += line.find(",win,") != std::string::npos;
    }
    state.counters["stages_per_cpu_s"] = cpuSeconds > 0 ? stages / cpuSeconds : 0;
    state.counters["cpu_s"] = cpuSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimRunCpu)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(5)->UseRealTime();

// `count` events made of the lines a simulated player really wrote, each copy under a new cuid.
fs::path EventLog(int count) {
    fs::path file = kScratch / ("events-" + std::to_string(count) + ".jsonl");
    if (fs::exists(file)) return file;
    PlayerRun run;
    run.stages = 3;
    run.dataDir = kScratch / "seed-player";
    run.policy = Policy("spender");
    run.screenWidth = 180;
    run.screenHeight = 320;
    PlaySimPlayer(run, [](const AttemptRow&) {});
    std::ifstream in(run.dataDir / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string cuid = lines.front().substr(lines.front().find("\"cuid\":\"") + 8, 36);
    std::ofstream out(file, std::ios::binary);
    for (int copy = 0, written = 0; written < count; ++copy) {
        char other[40];
        std::snprintf(other, sizeof other, "%08x-0000-4000-8000-%012x", copy, copy);
        for (const std::string& line : lines) {
            if (written++ == count) break;
            std::string l = line;
            for (size_t at = 0; (at = l.find(cuid, at)) != std::string::npos; at += 36)
                l.replace(at, 36, other);
            out << l << '\n';
        }
    }
    return file;
}

// Args: millions of events (1, 4, 16; the 16M log takes about 10 GB of scratch). Peak memory is the
// process's: measure it with /usr/bin/time -f %M around one --benchmark_filter at a time.
void BM_ReportEvents(benchmark::State& state) {
    fs::path log = EventLog(static_cast<int>(state.range(0)) * 1'000'000);
    int64_t events = 0;
    for (auto _ : state) {
        std::string error;
        RunStats run = ReadRun({log}, "million", error);
        std::string page = BuildReportPage({run}, "lib");
        benchmark::DoNotOptimize(page);
        events += run.events;
    }
    state.counters["events_per_s"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
    state.counters["MB"] = static_cast<double>(fs::file_size(log)) / 1e6;
}
BENCHMARK(BM_ReportEvents)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

}  // namespace
