#include "apps/inkduel/DataDirLock.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

std::unique_ptr<DataDirLock> DataDirLock::Take(const std::filesystem::path& dataDir, std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)dataDir;
    (void)error;
    return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
#else
    // The lock file itself holds nothing; the lock lives with the open file and ends with the process.
    std::filesystem::path file = dataDir / ".lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK ? "another instance is running on the data folder " + dataDir.string()
                                   : "cannot lock " + file.string() + ": " + std::strerror(err);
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
