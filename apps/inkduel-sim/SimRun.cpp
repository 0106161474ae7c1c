#include "apps/inkduel-sim/SimRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/inkduel-sim/Progress.h"
#include "apps/inkduel-sim/SimPaths.h"
#include "apps/inkduel-sim/SimPlayer.h"
#include "engine/core/Engine.h"
#include "engine/time/WallClock.h"

namespace fs = std::filesystem;

namespace {

std::string PlayerFolder(int player) {
    char name[32];
    std::snprintf(name, sizeof name, "p%07d", player);
    return name;
}

constexpr const char* kPartFile = "attempts.part.csv";

// Where players play before their folders go into the output: a memory file system when there is one,
// since the game saves every second of play (a new file renamed over the old), which costs a disk file
// system dearly. INKDUEL_SIM_SCRATCH names another folder; set empty, players play in the output itself.
fs::path ScratchRoot() {
    if (const char* env = std::getenv("INKDUEL_SIM_SCRATCH")) return env;
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return {};
}

// Moves the folder `from` to `to`, copied with all it holds where a rename cannot cross file systems;
// false, with a line, when it could not be moved.
bool MoveFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return true;  // a player that left nothing
    fs::create_directories(to.parent_path(), ec);
    fs::rename(from, to, ec);
    if (ec) {
        ec.clear();
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    }
    if (ec) std::cerr << "\nSIM: cannot move " << from << " to " << to << ": " << ec.message() << "\n";
    std::error_code removed;
    fs::remove_all(from, removed);
    return !ec;
}

// What identifies a run; shards of one run agree on all of it.
nlohmann::ordered_json RunRecord(const SimRunOptions& o, const SimPolicy& policy) {
    nlohmann::ordered_json j;
    j["players"] = o.players;
    j["stages"] = o.stages;
    j["seed"] = o.seed;
    j["policy"] = policy.name;
    j["table"] = o.table ? std::string(1, o.table) : std::string();
    j["tables"] = o.tables.string();
    j["screen"] = std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight);
    j["startTime"] = o.startTime;
    return j;
}

bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// The child: plays one player, writes its rows and tells the parent of each attempt through the pipe
// ('a' an attempt, 'w' a stage won).
[[noreturn]] void PlayInChild(const PlayerRun& run, int progressFd,
                              std::unique_ptr<engine::Engine> prepared) {
    // One core a player: the software rasterizer's own threads would only contend with the other jobs.
    setenv("LP_NUM_THREADS", "0", 0);
    std::error_code ec;
    fs::create_directories(run.dataDir, ec);
    // The game's own log lines go to the player's folder, not over the progress bar.
    int log = open((run.dataDir / "game.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) dup2(log, STDOUT_FILENO), dup2(log, STDERR_FILENO), close(log);
    std::ofstream rows(run.dataDir / kPartFile, std::ios::binary);
    int status = PlaySimPlayer(
        run,
        [&](const AttemptRow& row) {
            rows << ToCsvLine(row) << '\n';
            char mark = row.result == "win" ? 'w' : 'a';
            ssize_t ignored = write(progressFd, &mark, 1);
            (void)ignored;
        },
        nullptr, std::move(prepared));
    rows.flush();
    std::fflush(nullptr);
    _exit(rows ? status : 1);
}

}  // namespace

std::pair<int, int> ShardRange(int players, int shard, int shards) {
    auto edge = [&](int i) { return static_cast<int>(static_cast<int64_t>(players) * i / shards); };
    return {edge(shard - 1), edge(shard)};
}

int RunSimulation(const SimRunOptions& o) {
    PolicyLoad policy = LoadPolicy(o.policy, FindPolicyDir());
    if (!policy.error.empty()) {
        std::cerr << policy.error << "\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(o.out / "players", ec);
    if (ec) {
        std::cerr << "SIM: cannot create " << o.out << ": " << ec.message() << "\n";
        return 1;
    }
    auto [first, last] = ShardRange(o.players, o.shard, o.shards);
    nlohmann::ordered_json record = RunRecord(o, policy.policy);
    if (o.shards > 1) record["shard"] = {o.shard, o.shards};

    // The content every player starts from, built once here; each forked player gets its own copy.
    PlayerRun shape;
    shape.tables = o.tables;
    shape.screenWidth = o.screenWidth;
    shape.screenHeight = o.screenHeight;
    std::unique_ptr<engine::Engine> prepared = PrepareSimEngine(shape);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    Progress progress(last - first, o.progress);
    struct Running {
        int player;
        fs::path playedIn, dataDir;
    };
    std::map<pid_t, Running> running;
    fs::path scratch = ScratchRoot();
    if (!scratch.empty()) {
        scratch /= "inkduel-sim-" + std::to_string(getpid());
        fs::create_directories(scratch, ec);
        if (ec) scratch.clear();
    }
    int next = first, failed = 0, contentError = 0;
    std::fflush(nullptr);  // children must not repeat what the parent has buffered
    while (next < last || !running.empty()) {
        while (next < last && static_cast<int>(running.size()) < o.jobs) {
            PlayerRun run;
            run.player = next;
            run.runSeed = o.seed;
            run.stages = o.stages;
            fs::path dataDir = o.out / "players" / PlayerFolder(next);
            fs::remove_all(dataDir, ec);  // a rerun starts a fresh installation
            run.dataDir = scratch.empty() ? dataDir : scratch / PlayerFolder(next);
            fs::remove_all(run.dataDir, ec);
            run.tables = o.tables;
            run.table = o.table;
            run.policy = policy.policy;
            run.screenWidth = o.screenWidth;
            run.screenHeight = o.screenHeight;
            run.clockStart = *engine::WallClock::ParseStartTime(o.startTime);
            pid_t pid = fork();
            if (pid < 0) {
                std::cerr << "SIM: fork failed\n";
                return 1;
            }
            if (pid == 0) {
                close(pipeFds[0]);
                PlayInChild(run, pipeFds[1], std::move(prepared));
            }
            running[pid] = {next++, run.dataDir, dataDir};
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        // Short, since a player that ends says nothing on the pipe and the next one waits for it.
        poll(&fd, 1, 10);
        char marks[256];
        for (ssize_t n; (n = read(pipeFds[0], marks, sizeof marks)) > 0;)
            for (ssize_t i = 0; i < n; ++i) progress.Attempt(marks[i] == 'w');
        int status = 0;
        for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;) {
            int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
            if (code == 3) contentError = 3;
            if (code != 0) {
                ++failed;
                std::cerr << "\nSIM: player " << running[pid].player << " ended with status " << code << "\n";
            }
            // Moved whatever way the player ended, so what it left is there to read.
            const Running& ended = running[pid];
            if (ended.playedIn != ended.dataDir && !MoveFolder(ended.playedIn, ended.dataDir)) ++failed;
            running.erase(pid);
            progress.PlayerDone();
        }
        progress.Draw();
    }
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (!scratch.empty()) fs::remove_all(scratch, ec);
    progress.Finish();

    std::ofstream csv(o.out / "attempts.csv", std::ios::binary);
    csv << AttemptCsvHeader() << '\n';
    for (int p = first; p < last; ++p) {
        fs::path part = o.out / "players" / PlayerFolder(p) / kPartFile;
        std::ifstream in(part, std::ios::binary);
        if (in.peek() != std::ifstream::traits_type::eof()) csv << in.rdbuf();
        in.close();
        fs::remove(part, ec);
    }
    if (!csv || !WriteText(o.out / "run.json", record.dump(2) + "\n")) {
        std::cerr << "SIM: cannot write the results into " << o.out << "\n";
        return 1;
    }
    if (contentError) return contentError;
    return failed ? 1 : 0;
}

int MergeShards(const SimMergeOptions& o) {
    struct Shard {
        fs::path dir;
        nlohmann::ordered_json record;
        int index = 0;
    };
    std::vector<Shard> shards;
    nlohmann::ordered_json common;
    int count = 0;
    for (const fs::path& dir : o.shards) {
        std::ifstream in(dir / "run.json");
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("shard")) {
            std::cerr << "SIM: " << (dir / "run.json") << " is not the record of a shard\n";
            return 2;
        }
        Shard s{dir, j, j["shard"][0].get<int>()};
        int m = j["shard"][1].get<int>();
        j.erase("shard");
        if (shards.empty()) common = j, count = m;
        if (j != common || m != count) {
            std::cerr << "SIM: " << dir << " belongs to another run than " << shards.front().dir << "\n";
            return 2;
        }
        shards.push_back(std::move(s));
    }
    std::sort(shards.begin(), shards.end(), [](const Shard& a, const Shard& b) { return a.index < b.index; });
    for (int i = 0; i < count; ++i)
        if (i >= static_cast<int>(shards.size()) || shards[i].index != i + 1) {
            std::cerr << "SIM: shard " << i + 1 << " of " << count << " is missing or given twice\n";
            return 2;
        }
    if (static_cast<int>(shards.size()) != count) {
        std::cerr << "SIM: more shards than the run has\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(o.out / "players", ec);
    std::ofstream csv(o.out / "attempts.csv", std::ios::binary);
    csv << AttemptCsvHeader() << '\n';
    for (const Shard& s : shards) {
        std::ifstream in(s.dir / "attempts.csv", std::ios::binary);
        std::string line;
        std::getline(in, line);  // the header
        while (std::getline(in, line)) csv << line << '\n';
        for (const auto& entry : fs::directory_iterator(s.dir / "players", ec)) {
            fs::path to = o.out / "players" / entry.path().filename();
            fs::remove_all(to, ec);
            // Hard links keep a merge of a million players cheap; a copy where links cannot be made.
            fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
            if (ec) fs::copy(entry.path(), to, fs::copy_options::recursive, ec);
            if (ec) {
                std::cerr << "SIM: cannot copy " << entry.path() << ": " << ec.message() << "\n";
                return 1;
            }
        }
    }
    if (!csv || !WriteText(o.out / "run.json", common.dump(2) + "\n")) {
        std::cerr << "SIM: cannot write the merged results into " << o.out << "\n";
        return 1;
    }
    return 0;
}
