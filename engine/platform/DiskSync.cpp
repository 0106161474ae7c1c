#include "engine/platform/DiskSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
void SyncPath(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;  // replaced or removed since: whatever took its place is synced on its own
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

void DiskSync::SyncFileAndFolder(const std::filesystem::path& file) {
    SyncPath(file, O_RDONLY);
    SyncPath(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."),
             O_RDONLY | O_DIRECTORY);
}

DiskSync::DiskSync(SyncFn sync) : sync_(sync ? std::move(sync) : SyncFn(SyncFileAndFolder)) {
    thread_ = std::thread([this] { Run(); });
}

DiskSync::~DiskSync() {
    {
        std::lock_guard lock(mutex_);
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
    done_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool DiskSync::Pending() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty() || busy_;
}

void DiskSync::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to do
        std::filesystem::path file = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        sync_(file);
        lock.lock();
        busy_ = false;
        if (queue_.empty()) done_.notify_all();
    }
}

}  // namespace engine
