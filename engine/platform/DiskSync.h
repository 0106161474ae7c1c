// DiskSync: makes replaced files durable on a thread of its own, so the frame that saved does not
// wait for the disk. The file is already renamed into place and readable when a sync is asked for;
// only the flush of its data and of its folder happens here. What is queued while a batch is synced
// becomes the next batch, each path once and each folder synced once a batch. Wait() returns once
// every sync asked for so far is done; the destructor finishes them before the thread ends.
#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class DiskSync {
public:
    using SyncFn = std::function<void(const std::filesystem::path&)>;
    // `sync` makes one file durable. By default each file's data is flushed, then each folder of the
    // batch once.
    explicit DiskSync(SyncFn sync = {});
    ~DiskSync();
    DiskSync(const DiskSync&) = delete;
    DiskSync& operator=(const DiskSync&) = delete;

    void Sync(std::filesystem::path file);
    void Wait();
    bool Pending() const;

private:
    void Run();
    void SyncBatch(const std::vector<std::filesystem::path>& files);

    SyncFn sync_;  // empty: the default, whose folders are synced once a batch
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::filesystem::path> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above is set up
};

}  // namespace engine
