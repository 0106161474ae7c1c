#include "apps/inkduel/DataDirLock.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

std::unique_ptr<DataDirLock> DataDirLock::Take(const std::filesystem::path& dataDir, std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)dataDir;
    (void)error;
    return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
#else
    // The folder itself is locked, so a read-only folder needs no file of its own; the lock lives with
    // the open folder and ends with the process. A folder that cannot be opened holds nothing to keep
    // apart (nothing can be saved there either), so only another holder refuses the run.
    int fd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
        error = "another instance is running on the data folder " + dataDir.string();
        return nullptr;
    }
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
#endif
}

DataDirLock::~DataDirLock() {
#ifndef __EMSCRIPTEN__
    if (fd_ >= 0) ::close(fd_);
#endif
}
