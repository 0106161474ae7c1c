/*
 * Reads whole files within a size limit, and replaces files by writing a temporary one beside them
 * and renaming it. A read opens the path, checks what it opened and then collects the bytes; the
 * status tells a missing file from one that cannot be read. A write goes through temporary file,
 * optional flush, rename and optional folder sync in that order. Successful replacements and moves
 * raise one shared counter, which is a plain integer, so calls that touch it must not overlap on
 * different threads.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace engine::Files {

namespace {

uint64_t& Changes() {
    static uint64_t changes = 0;
    return changes;
}

void SyncFolder(const std::filesystem::path& file) {
    std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Makes the rename itself durable; some file systems cannot sync a folder, which changes nothing here.
    ::fsync(fd);
    ::close(fd);
}

// write() may take less than it is given: if 6 of 10 bytes go out, the next round starts at p + 6
// with 4 left. A call interrupted by a signal is repeated. Empty content succeeds without a write.
bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// 1048576 becomes "1024 KB", while 1500 stays "1500 bytes".
std::string LimitText(size_t maxBytes) {
    return maxBytes % 1024 == 0 ? std::to_string(maxBytes / 1024) + " KB"
                                : std::to_string(maxBytes) + " bytes";
}

// Checks the open descriptor, not the path, so the file that was checked is the one that is read.
// The caller closes fd.
ReadResult ReadOpened(int fd, size_t maxBytes) {
    ReadResult r;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.status = ReadStatus::Unreadable;
        r.error = std::strerror(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::Unreadable;
        r.error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        return r;
    }
    // Builds a fresh result, so text already read is not handed out with the refusal.
    auto tooLarge = [&] {
        ReadResult big;
        big.status = ReadStatus::TooLarge;
        big.error = "larger than " + LimitText(maxBytes);
        return big;
    };
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
    // The size can grow while reading (and /proc files report 0), so the bound is on the bytes read too.
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = ReadStatus::Unreadable;
            r.error = std::strerror(errno);
            r.text.clear();
            return r;
        }
        // Tested before appending, so the text never grows past the limit. With a limit of 100 and
        // 60 bytes held, 40 more pass and 41 are refused.
        if (r.text.size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
        r.text.append(buf, static_cast<size_t>(n));
    }
    r.status = ReadStatus::Ok;
    return r;
}

}  // namespace

uint64_t ChangeCount() {
    return Changes();
}

ReadResult Read(const std::filesystem::path& path, size_t maxBytes) {
    ReadResult r;
    // Non-blocking, so a FIFO without a writer opens at once and is refused below instead of waiting.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
        // Other errors, such as denied permission, say nothing about the content and must not look
        // like a missing file.
        if (errno == ENOENT || errno == ENOTDIR) {
            r.status = ReadStatus::Missing;
        } else {
            r.status = ReadStatus::Unreadable;
            r.error = std::strerror(errno);
        }
        return r;
    }
    r = ReadOpened(fd, maxBytes);
    ::close(fd);
    return r;
}

std::optional<std::string> ReadText(const std::filesystem::path& path, size_t maxBytes) {
    ReadResult r = Read(path, maxBytes);
    if (r.status != ReadStatus::Ok) return std::nullopt;
    return std::move(r.text);
}

std::filesystem::path TempPath(const std::filesystem::path& path) {
    // Staying in the same folder keeps both names on one file system, which rename() needs.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

bool WriteAtomic(const std::filesystem::path& path, std::string_view content, bool flush,
                 const std::filesystem::path& previous) {
    std::filesystem::path tmp = TempPath(path);
    constexpr int kCreate = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    // O_TRUNC clears a temporary file left over from an interrupted write.
    int fd = ::open(tmp.c_str(), kCreate, 0644);
    // The folder is made only when it is missing: a save every second need not ask the disk first.
    if (fd < 0 && errno == ENOENT && path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        fd = ::open(tmp.c_str(), kCreate, 0644);
    }
    if (fd < 0) return false;
    // Without the flush before the rename, a power cut could leave the new name pointing at data
    // that never reached the disk.
    bool ok = WriteAll(fd, content) && (!flush || ::fsync(fd) == 0);
    // close() stands first so that it runs even after a failed write; it can itself report a late
    // write error.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    bool rotated = false;
    // ENOENT only means there is no old file to keep, as on a first save, so the write goes on.
    if (!previous.empty()) {
        if (std::rename(path.c_str(), previous.c_str()) == 0)
            rotated = true;
        else if (errno != ENOENT) {
            ::unlink(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        // Puts the old file back where the caller expects it.
        if (rotated) std::rename(previous.c_str(), path.c_str());
        return false;
    }
    if (flush) SyncFolder(path);
    ++Changes();
    return true;
}

bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    SyncFolder(to);
    ++Changes();
    return true;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    auto secs =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::filesystem::path aside = path;
    aside += ".corrupt-" + std::to_string(secs);
    std::error_code ec;
    // Two moves within one second would get the same name, and the rename would replace the
    // earlier file; the suffix -1, -2 and so on avoids that. If the check itself fails, the loop
    // ends and the rename decides.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = path;
        aside += ".corrupt-" + std::to_string(secs) + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) return std::nullopt;
    ++Changes();
    return aside;
}

}  // namespace engine::Files
