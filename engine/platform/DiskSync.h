// DiskSync: makes replaced files durable on a thread of its own, so the frame that saved does not
// wait for the disk. The file is already renamed into place and readable when a sync is asked for;
// only the flush of its data and of its folder happens here. Wait() returns once every sync asked for
// so far is done; the destructor finishes them before the thread ends.
#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class DiskSync {
public:
    using SyncFn = std::function<void(const std::filesystem::path&)>;
    // `sync` makes one file durable (default: fsync of the file, then of its folder).
    explicit DiskSync(SyncFn sync = {});
    ~DiskSync();
    DiskSync(const DiskSync&) = delete;
    DiskSync& operator=(const DiskSync&) = delete;

    void Sync(std::filesystem::path file);
    void Wait();
    bool Pending() const;

    static void SyncFileAndFolder(const std::filesystem::path& file);

private:
    void Run();

    SyncFn sync_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::filesystem::path> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above is set up
};

}  // namespace engine
