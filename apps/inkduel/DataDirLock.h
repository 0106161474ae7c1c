// An advisory lock on the data folder for as long as the program runs, so two processes never
// interleave their saves: the second one to start on a folder is refused. In the browser the page keeps
// one tab at a time itself, and the lock always succeeds.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

class DataDirLock {
public:
    // Takes the lock on `dataDir`; null with `error` set when another process holds it.
    static std::unique_ptr<DataDirLock> Take(const std::filesystem::path& dataDir, std::string& error);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};
