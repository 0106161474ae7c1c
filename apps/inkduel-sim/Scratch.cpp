/*
 * Gives a run a private folder under a scratch root and clears away those that dead runs left. The
 * constructor sweeps first, then creates the folder, locks it and only then sets path_, so an
 * empty path means that no scratch folder is in use. Remove may be called early, since the
 * destructor's second call then finds nothing to do.
 */
#include "apps/inkduel-sim/Scratch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "inkduel-sim-";

fs::path ScratchRoot() {
    if (const char* env = std::getenv("INKDUEL_SIM_SCRATCH")) return env;
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return {};
}

bool ProcessGone(pid_t pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

// The fresh open has a lock state of its own, so the test conflicts with any other holder, and
// close gives up a lock won here. A missing lock file counts as free, other open errors as held.
bool LockFree(const fs::path& lockFile) {
    int fd = open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

}  // namespace

void RemoveStaleScratch(const fs::path& root) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root, ec)) {
        std::string name = e.path().filename().string();
        if (!name.starts_with(kPrefix) || !e.is_directory(ec)) continue;
        pid_t pid = 0;
        const char* digits = name.data() + kPrefix.size();
        auto [end, err] = std::from_chars(digits, name.data() + name.size(), pid);
        if (err != std::errc() || end != name.data() + name.size() || pid <= 0 || pid == getpid()) continue;
        // Both tests are needed: forked players can outlive the run's process and still hold its
        // lock.
        if (ProcessGone(pid) && LockFree(e.path() / "owner.lock")) fs::remove_all(e.path(), ec);
    }
}

ScratchFolder::ScratchFolder() {
    fs::path root = ScratchRoot();
    if (root.empty()) return;
    RemoveStaleScratch(root);
    fs::path dir = root / (std::string(kPrefix) + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);  // a folder of a process that had our id before us
    fs::create_directories(dir, ec);
    if (ec) return;
    // Kept open without close-on-exec trouble: players are forked, never exec'd, and hold it too.
    lock_ = open((dir / "owner.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock_ < 0 || flock(lock_, LOCK_EX) != 0) {
        fs::remove_all(dir, ec);
        return;
    }
    path_ = dir;
}

ScratchFolder::~ScratchFolder() {
    Remove();
}

void ScratchFolder::Remove() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
    path_.clear();
    // Closing, rather than unlocking, leaves the lock with forked players that still have the
    // descriptor open.
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
}
