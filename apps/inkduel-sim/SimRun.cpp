#include "apps/inkduel-sim/SimRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "apps/inkduel-sim/LoadedGlDriver.h"
#include "apps/inkduel-sim/Progress.h"
#include "apps/inkduel-sim/RunFolder.h"
#include "apps/inkduel-sim/Scratch.h"
#include "apps/inkduel-sim/SimPaths.h"
#include "apps/inkduel-sim/SimPlayer.h"
#include "engine/core/Engine.h"
#include "engine/time/WallClock.h"
#include "game/data/TableError.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPartFile = "attempts.part.csv";

// The signal that asks the run to stop (SIGINT or SIGTERM), 0 while none has come. A signal handler can
// only leave a flag, so this one flag lives at file scope.
volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    stopSignal = signal;
}

// SIGINT and SIGTERM set the flag while the run plays; the old handlers come back after.
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        struct sigaction on {};
        on.sa_handler = OnStopSignal;
        sigemptyset(&on.sa_mask);
        sigaction(SIGINT, &on, &oldInt_);
        sigaction(SIGTERM, &on, &oldTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldInt_ {
    }, oldTerm_{};
};

// ".NAME.SUFFIX": a player's folder while it is played or moved in.
std::string HiddenName(const std::string& name, const char* suffix) {
    std::string hidden(1, '.');
    hidden.append(name).append(suffix);
    return hidden;
}

// Moves a finished player's folder to its place in the output. A rename is atomic; where it cannot cross
// file systems, the copy goes to a hidden name first, so a folder under the player's own name is always
// whole. False, with a line, when it could not be moved.
bool MoveFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return true;  // a player that left nothing
    fs::rename(from, to, ec);
    if (ec) {
        ec.clear();
        fs::path moving = to.parent_path() / HiddenName(to.filename().string(), ".moving");
        fs::remove_all(moving, ec);
        fs::copy(from, moving, fs::copy_options::recursive, ec);
        if (!ec) fs::rename(moving, to, ec);
    }
    if (ec) std::cerr << "\nSIM: cannot move " << from << " to " << to << ": " << ec.message() << "\n";
    std::error_code removed;
    fs::remove_all(from, removed);
    return !ec;
}

// What identifies a run; shards of one run agree on all of it but "shard" and "playerRange".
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

// The record without what changes while a run goes on.
nlohmann::ordered_json Identity(nlohmann::ordered_json record) {
    for (const char* key : {"state", "owner", "playersComplete"}) record.erase(key);
    return record;
}

std::string Quoted(const std::string& arg) {
    if (!arg.empty() && arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                              "-_./=:,+@%") == std::string::npos)
        return arg;
    std::string out(1, '\'');
    for (char c : arg)
        if (c == '\'')
            out.append("'\\''");
        else
            out.push_back(c);
    out.push_back('\'');
    return out;
}

std::string ResumeCommand(const SimRunOptions& o) {
    std::string line = "inkduel-sim";
    for (const std::string& a : o.args)
        if (a != "--force" && a != "--resume") line.append(" ").append(Quoted(a));
    line.append(" --resume");
    return line;
}

// The one line a player's content error left in its log (TABLE: ...), or a pointer to the log.
std::string ContentErrorLine(const fs::path& log, int player) {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("TABLE: ")) return line;
    return "SIM: player " + std::to_string(player) + " met a content error; see " + log.string();
}

// attempts.csv from the parts of the players [first, last) that are in the output, in player order;
// written to a new file renamed over the old.
bool WriteAttempts(const fs::path& out, int first, int last) {
    fs::path tmp = out / "attempts.csv.tmp";
    {
        std::ofstream csv(tmp, std::ios::binary | std::ios::trunc);
        csv << AttemptCsvHeader() << '\n';
        for (int p = first; p < last; ++p) {
            std::ifstream in(out / "players" / PlayerFolder(p) / kPartFile, std::ios::binary);
            if (in && in.peek() != std::ifstream::traits_type::eof()) csv << in.rdbuf();
        }
        if (!csv) return false;
    }
    std::error_code ec;
    fs::rename(tmp, out / "attempts.csv", ec);
    return !ec;
}

// The child: plays one player, writes its rows and tells the parent of each attempt through the pipe
// (five bytes: 'a' an attempt or 'w' a stage won, then the player's number).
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
            char message[5] = {row.result == "win" ? 'w' : 'a'};
            int32_t player = run.player;
            std::memcpy(message + 1, &player, sizeof player);
            ssize_t ignored = write(progressFd, message, sizeof message);
            (void)ignored;
        },
        nullptr, std::move(prepared));
    rows.flush();
    std::fflush(nullptr);
    _exit(rows ? status : 1);
}

// A run's hold on its output folder: refused, or taken with the players already complete in it.
struct Claim {
    int exitCode = 0;  // non-zero: refused, with the line said
    int lock = -1;
    bool heldRun = false;  // the folder held this run before (a resume)
    bool created = false;  // the folder did not exist
    bool complete = false;
    std::set<int> done;
};

Claim ClaimFolder(const SimRunOptions& o, const nlohmann::ordered_json& identity) {
    Claim c;
    std::error_code ec;
    const fs::path& out = o.out;
    auto refuse = [&](const std::string& line, int code = 2) {
        std::cerr << "SIM: " << line << "\n";
        if (c.lock >= 0) close(c.lock);
        c.lock = -1;
        c.exitCode = code;
        return c;
    };
    c.created = !fs::exists(out, ec);
    if (!c.created && !fs::is_directory(out, ec)) return refuse(out.string() + " is not a folder");
    if (!c.created)
        if (std::string foreign = ForeignEntry(out); !foreign.empty())
            return refuse(out.string() + " holds " + foreign +
                          ", which no run writes; give --out an empty folder or a run's own");
    bool holds = !c.created && HoldsRun(out);
    nlohmann::ordered_json old = ReadRunRecord(out);
    if (holds && !o.force && !o.resume) {
        std::string what = old.is_object() ? " (" + std::to_string(old.value("players", 0)) + " players, " +
                                                 std::to_string(old.value("stages", 0)) + " stages, seed " +
                                                 std::to_string(old.value("seed", 0)) + ", policy " +
                                                 old.value("policy", std::string("?")) + ", " +
                                                 old.value("state", std::string("?")) + ")"
                                           : "";
        return refuse(out.string() + " holds another run" + what +
                      "; --resume goes on with it, --force replaces it, or give another --out");
    }
    fs::create_directories(out / "players", ec);
    if (ec) return refuse("cannot create " + out.string() + ": " + ec.message(), 1);
    if (holds && o.resume && OwnerAlive(old))
        return refuse(out.string() + " is still being run by process " +
                      std::to_string(old["owner"].value("pid", 0)) + "; stop it before resuming");
    c.lock = LockRunFolder(out, false);
    if (c.lock < 0 && holds && o.resume) {
        // The owner is gone; its players end with it (they die with their parent).
        std::cerr << "SIM: waiting for the players of the interrupted run to end\n";
        c.lock = LockRunFolder(out, true);
    }
    if (c.lock < 0) return refuse("another inkduel-sim is writing " + out.string());
    if (holds && o.force) {
        std::string error;
        if (!RemoveRunFiles(out, error)) return refuse(error, 1);
        fs::create_directories(out / "players", ec);
        return c;
    }
    if (!holds) return c;
    if (!old.is_object()) return refuse((out / "run.json").string() + " is unreadable; --force starts again");
    nlohmann::ordered_json had = Identity(old);
    std::string key = DifferingKey(identity, had);
    if (key.empty()) key = DifferingKey(had, identity);
    if (!key.empty())
        return refuse(out.string() + " holds a run with another " + key + " (" +
                      (had.contains(key) ? had[key].dump() : "none") + ", asked " +
                      (identity.contains(key) ? identity[key].dump() : "none") + "); --force replaces it");
    c.heldRun = true;
    c.complete = old.value("state", "") == "complete";
    // What the old run left half played or half moved is played again.
    for (const auto& e : fs::directory_iterator(out / "players", ec))
        if (e.path().filename().string().starts_with(".")) fs::remove_all(e.path(), ec);
    auto [first, last] = ShardRange(o.players, o.shard, o.shards);
    for (int p = first; p < last; ++p)
        if (fs::is_directory(out / "players" / PlayerFolder(p), ec)) c.done.insert(p);
    return c;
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
        return 3;
    }
    auto [first, last] = ShardRange(o.players, o.shard, o.shards);
    nlohmann::ordered_json identity = RunRecord(o, policy.policy);
    if (o.shards > 1) identity["shard"] = {o.shard, o.shards};
    identity["playerRange"] = {first, last};

    // The content every player starts from, built once here before any folder is touched; each forked
    // player gets its own copy.
    PlayerRun shape;
    shape.tables = o.tables;
    shape.screenWidth = o.screenWidth;
    shape.screenHeight = o.screenHeight;
    std::unique_ptr<engine::Engine> prepared;
    try {
        prepared = PrepareSimEngine(shape);
    } catch (const TableError& e) {
        std::cerr << e.what() << "\n";
        return 3;
    }

    const LoadedGlDriver glDriver;
    Claim claim = ClaimFolder(o, identity);
    if (claim.exitCode) return claim.exitCode;
    std::error_code ec;
    auto release = [&](bool removeLock) {
        if (removeLock) fs::remove(o.out / "run.lock", ec);
        close(claim.lock);
    };
    if (claim.complete) {
        std::cerr << "SIM: " << o.out.string() << " holds this run complete already\n";
        release(false);
        return 0;
    }
    nlohmann::ordered_json record = identity;
    record["state"] = "running";
    record["owner"] = {{"pid", getpid()}, {"host", HostName()}};
    if (!WriteRunRecord(o.out, record)) {
        std::cerr << "SIM: cannot write " << (o.out / "run.json") << "\n";
        release(true);
        return 1;
    }

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    Progress progress(last - first - static_cast<int>(claim.done.size()), o.stages, o.jobs, o.progress);
    struct Running {
        int player;
        fs::path playedIn, dataDir;
    };
    std::map<pid_t, Running> running;
    ScratchFolder scratch;
    StopSignals signals;
    int next = first, failed = 0;
    std::optional<std::string> contentError;
    std::string pending;  // pipe bytes of a message not yet whole
    const pid_t parent = getpid();
    std::fflush(nullptr);  // children must not repeat what the parent has buffered
    while ((next < last || !running.empty()) && !stopSignal && !contentError) {
        while (next < last && static_cast<int>(running.size()) < o.jobs && !stopSignal) {
            if (claim.done.count(next)) {
                ++next;
                continue;
            }
            PlayerRun run;
            run.player = next;
            run.runSeed = o.seed;
            run.stages = o.stages;
            fs::path dataDir = o.out / "players" / PlayerFolder(next);
            // Never played under its own name: a folder under that name is a finished player.
            run.dataDir = scratch.empty() ? o.out / "players" / HiddenName(PlayerFolder(next), ".playing")
                                          : scratch.path() / PlayerFolder(next);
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
                stopSignal = SIGTERM;
                break;
            }
            if (pid == 0) {
                // A player dies with its run, so a killed run leaves none playing on.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent) _exit(1);
                signal(SIGINT, SIG_DFL);
                signal(SIGTERM, SIG_DFL);
                close(pipeFds[0]);
                PlayInChild(run, pipeFds[1], std::move(prepared));
            }
            running[pid] = {next++, run.dataDir, dataDir};
        }
        pollfd fd{pipeFds[0], POLLIN, 0};
        // Short, since a player that ends says nothing on the pipe and the next one waits for it.
        poll(&fd, 1, 10);
        char bytes[250];
        for (ssize_t n; (n = read(pipeFds[0], bytes, sizeof bytes)) > 0;)
            pending.append(bytes, static_cast<size_t>(n));
        size_t used = 0;
        for (; used + 5 <= pending.size(); used += 5) {
            int32_t player = 0;
            std::memcpy(&player, pending.data() + used + 1, sizeof player);
            progress.Attempt(player, pending[used] == 'w');
        }
        pending.erase(0, used);
        int status = 0;
        for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;) {
            auto it = running.find(pid);
            if (it == running.end()) continue;
            Running ended = it->second;
            running.erase(it);
            int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
            if (stopSignal) {  // killed by the same Ctrl-C, most likely: played again on --resume
                fs::remove_all(ended.playedIn, ec);
                continue;
            }
            if (code == 3) {
                contentError = ContentErrorLine(ended.playedIn / "game.log", ended.player);
                fs::remove_all(ended.playedIn, ec);
                break;
            }
            if (code != 0) {
                ++failed;
                std::cerr << "\nSIM: player " << ended.player << " ended with status " << code << "\n";
            }
            // Moved whatever way the player ended, so what it left is there to read.
            if (!MoveFolder(ended.playedIn, ended.dataDir)) ++failed;
            progress.PlayerDone(ended.player);
        }
        progress.Draw();
    }
    // Stopping early: the players still playing are ended and their folders dropped.
    for (const auto& [pid, r] : running) kill(pid, SIGKILL);
    for (const auto& [pid, r] : running) {
        waitpid(pid, nullptr, 0);
        fs::remove_all(r.playedIn, ec);
    }
    close(pipeFds[0]);
    close(pipeFds[1]);
    scratch.Remove();

    if (contentError) {
        progress.Clear();
        std::cerr << *contentError << "\n";
        if (claim.heldRun) {
            record = identity;
            record["state"] = "interrupted";
            WriteRunRecord(o.out, record);
            release(false);
        } else {
            // Nothing that looks like a run stays behind.
            std::string ignored;
            RemoveRunFiles(o.out, ignored);
            release(true);
            if (claim.created) fs::remove(o.out, ec);
        }
        return 3;
    }
    progress.Finish();
    if (int signal = stopSignal) {
        int complete = 0;
        for (int p = first; p < last; ++p)
            complete += fs::is_directory(o.out / "players" / PlayerFolder(p), ec);
        record = identity;
        record["state"] = "interrupted";
        record["playersComplete"] = complete;
        bool written = WriteAttempts(o.out, first, last) && WriteRunRecord(o.out, record);
        std::cerr << "SIM: stopped by " << (signal == SIGINT ? "SIGINT" : "SIGTERM") << "; " << complete
                  << " of " << last - first << " players are complete in " << o.out.string()
                  << (written ? "" : " (the record could not be written)")
                  << "\nSIM: resume with: " << ResumeCommand(o) << "\n";
        release(false);
        return 128 + signal;
    }
    record = identity;
    record["state"] = "complete";
    if (!WriteAttempts(o.out, first, last) || !WriteRunRecord(o.out, record)) {
        std::cerr << "SIM: cannot write the results into " << o.out << "\n";
        release(false);
        return 1;
    }
    for (int p = first; p < last; ++p) fs::remove(o.out / "players" / PlayerFolder(p) / kPartFile, ec);
    release(true);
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
        if (j.value("state", "") != "complete") {
            std::cerr << "SIM: shard " << dir << " is not complete; run it again with --resume\n";
            return 2;
        }
        Shard s{dir, j, j["shard"][0].get<int>()};
        int m = j["shard"][1].get<int>();
        for (const char* key : {"shard", "playerRange", "state"}) j.erase(key);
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
    // The merged run is the folder's one run, as a run's own is.
    if (fs::exists(o.out, ec)) {
        std::string foreign = ForeignEntry(o.out), error;
        if (!foreign.empty()) {
            std::cerr << "SIM: " << o.out.string() << " holds " << foreign << ", which no run writes\n";
            return 2;
        }
        if (HoldsRun(o.out) && !o.force) {
            std::cerr << "SIM: " << o.out.string() << " holds another run; --force replaces it\n";
            return 2;
        }
        if (HoldsRun(o.out) && !RemoveRunFiles(o.out, error)) {
            std::cerr << "SIM: " << error << "\n";
            return 1;
        }
    }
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
    common["playerRange"] = {0, common.value("players", 0)};
    common["state"] = "complete";
    if (!csv || !WriteRunRecord(o.out, common)) {
        std::cerr << "SIM: cannot write the merged results into " << o.out << "\n";
        return 1;
    }
    return 0;
}
