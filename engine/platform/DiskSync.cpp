/*
 * Flushes queued paths with fsync on one worker thread. Callers add a path under the mutex and
 * wake the worker, which takes the whole queue, lets go of the mutex while the disk works, and
 * then wakes those waiting for the queue to run dry. The mutex guards the queue and both flags.
 */
#include "engine/platform/DiskSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace engine {

namespace {
void SyncPath(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;  // replaced or removed since: whatever took its place is synced on its own
    ::fsync(fd);
    ::close(fd);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}
}  // namespace

DiskSync::DiskSync(SyncFn sync) : sync_(std::move(sync)) {
    thread_ = std::thread([this] { Run(); });
}

DiskSync::~DiskSync() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the worker cannot miss it between checking its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void DiskSync::Sync(std::filesystem::path file) {
    {
        std::lock_guard lock(mutex_);
        // One sync of a path covers every write before it.
        for (const auto& queued : queue_)
            if (queued == file) return;
        queue_.push_back(std::move(file));
    }
    wake_.notify_one();
}

void DiskSync::Wait() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the batch in hand has left the queue but may not be on disk
    // yet.
    done_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool DiskSync::Pending() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty() || busy_;
}

void DiskSync::SyncBatch(const std::vector<std::filesystem::path>& files) {
    // A given function replaces the folder syncs as well.
    if (sync_) {
        for (const auto& file : files) sync_(file);
        return;
    }
    std::vector<std::filesystem::path> folders;
    for (const auto& file : files) {
        SyncPath(file, O_RDONLY);
        std::filesystem::path folder = FolderOf(file);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    for (const auto& folder : folders) SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

void DiskSync::Run() {
    std::unique_lock lock(mutex_);
    std::vector<std::filesystem::path> batch;
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to do
        batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        // Set before the mutex is released, or Wait() could see an empty queue and return during
        // the batch.
        busy_ = true;
        lock.unlock();
        SyncBatch(batch);
        lock.lock();
        busy_ = false;
        // Paths queued during the batch keep the waiters asleep until a later round.
        if (queue_.empty()) done_.notify_all();
    }
}

}  // namespace engine
