/*
 * Names, inspects, clears and locks the folder a run writes to. The folder-name functions decide
 * what counts as a player entry, ForeignEntry builds on them to spot strangers, and RemoveRunFiles
 * deletes only after ForeignEntry finds none. What is shared lies on disk: the run record,
 * replaced by rename, and a lock file whose descriptor the caller keeps.
 */
#include "apps/inkduel-sim/RunFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRunFiles[] = {"run.json", "run.json.tmp", "attempts.csv", "attempts.csv.tmp",
                                     "run.lock"};

bool IsRunFile(const std::string& name) {
    for (const char* f : kRunFiles)
        if (name == f) return true;
    return false;
}

// Inside players/: a player's folder, or one being played or moved in (".pNNNNNNN.playing",
// ".pNNNNNNN.moving").
bool IsPlayerEntry(const std::string& name) {
    if (PlayerOfFolder(name)) return true;
    for (const char* suffix : {".playing", ".moving"}) {
        std::string s = suffix;
        // The size test keeps the length given to substr from wrapping below zero. For
        // ".p0000042.playing", 17 characters, it takes 17 - 1 - 8 = 8 from index 1, which is
        // "p0000042".
        if (name.size() > s.size() + 1 && name[0] == '.' && name.ends_with(s) &&
            PlayerOfFolder(name.substr(1, name.size() - 1 - s.size())))
            return true;
    }
    return false;
}

}  // namespace

std::string PlayerFolder(int player) {
    char name[32];
    std::snprintf(name, sizeof name, "p%07d", player);
    return name;
}

// Exactly seven digits are accepted, so n stays at or below 9999999 and cannot overflow an int.
// PlayerFolder pads to seven, 42 giving "p0000042", so the two undo each other from 0 to 9999999.
std::optional<int> PlayerOfFolder(const std::string& name) {
    if (name.size() != 8 || name[0] != 'p') return std::nullopt;
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

std::string ForeignEntry(const fs::path& out) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(out, ec)) {
        std::string name = e.path().filename().string();
        if (name == "players" && e.is_directory()) {
            for (const auto& p : fs::directory_iterator(e.path(), ec))
                if (!IsPlayerEntry(p.path().filename().string()) || !p.is_directory())
                    return (fs::path("players") / p.path().filename()).string();
        } else if (!IsRunFile(name) || e.is_directory()) {
            // A directory named like a run file, or a plain file named players, is foreign too.
            return name;
        }
    }
    return {};
}

bool HoldsRun(const fs::path& out) {
    std::error_code ec;
    // run.lock alone does not count, so LockRunFolder creating it in an empty folder does not make
    // the folder look used.
    return fs::exists(out / "run.json", ec) || fs::exists(out / "players", ec) ||
           fs::exists(out / "attempts.csv", ec);
}

bool RemoveRunFiles(const fs::path& out, std::string& error) {
    std::error_code ec;
    if (std::string foreign = ForeignEntry(out); !foreign.empty()) {
        error = (out / foreign).string() + " is not written by a run";
        return false;
    }
    for (const auto& e : fs::directory_iterator(out / "players", ec)) {
        fs::remove_all(e.path(), ec);
        if (ec) break;
    }
    if (!ec) fs::remove(out / "players", ec);
    // run.lock stays: once it is unlinked, another process could create and lock a new file of
    // that name while the old lock is still held.
    for (const char* f : kRunFiles)
        if (!ec && std::string(f) != "run.lock") fs::remove(out / f, ec);
    if (ec) error = "cannot remove the old run in " + out.string() + ": " + ec.message();
    return !ec;
}

nlohmann::ordered_json ReadRunRecord(const fs::path& out) {
    std::ifstream in(out / "run.json");
    if (!in) return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

bool WriteRunRecord(const fs::path& out, const nlohmann::ordered_json& record) {
    fs::path tmp = out / "run.json.tmp";
    {
        // The block closes the stream, flushing its buffer, before the rename puts the file in
        // place.
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << record.dump(2) << "\n";
        if (!file) return false;
    }
    std::error_code ec;
    fs::rename(tmp, out / "run.json", ec);
    return !ec;
}

std::string HostName() {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

bool OwnerAlive(const nlohmann::ordered_json& record) {
    if (!record.is_object() || record.value("state", "") != "running" || !record.contains("owner"))
        return false;
    const auto& owner = record["owner"];
    if (!owner.is_object() || owner.value("host", "") != HostName()) return false;
    int pid = owner.value("pid", 0);
    // Signal 0 only tests for the process; EPERM means it exists but belongs to another user. The
    // host is compared first because a pid means nothing on another machine.
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

std::string DifferingKey(const nlohmann::ordered_json& want, const nlohmann::ordered_json& have) {
    // Keys found only in `have` are ignored, so a record may carry more than the caller asks
    // about.
    for (const auto& [key, value] : want.items())
        if (!have.contains(key) || have[key] != value) return key;
    return {};
}

int LockRunFolder(const fs::path& out, bool wait) {
    int fd = open((out / "run.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    // O_CLOEXEC only: the players are forked, never exec'd, so they keep the lock while they live.
    if (flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}
