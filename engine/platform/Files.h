// Small file helpers for the platform layer: whole-file reads and atomic replacement.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

// "No file" and "a file that is there but cannot be read" are different answers: the second must never be
// written over, since it may hold data that becomes readable again.
// A file larger than its kind allows is TooLarge: refused before it is read whole.
enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;   // with Ok
    std::string error;  // with Unreadable or TooLarge: why, as the system says it
};
// What one read may take when the caller names no bound of its kind.
inline constexpr size_t kDefaultReadLimit = size_t{1} << 20;
// Reads a regular file of at most `maxBytes`. A FIFO, device or folder in its place is Unreadable at once,
// without blocking on it.
ReadResult Read(const std::filesystem::path& path, size_t maxBytes = kDefaultReadLimit);
// The text, or nullopt when the file is missing, unreadable or too large.
std::optional<std::string> ReadText(const std::filesystem::path& path, size_t maxBytes = kDefaultReadLimit);

// Writes to "<path>.tmp" and renames it over the old file, so a crash never leaves half a file. With `flush`,
// the data reaches the disk before the rename and the folder is synced after it. With `previous`, the old
// file is first renamed there (one previous generation). On failure the temporary file is removed and the
// files already there are left as they were.
bool WriteAtomic(const std::filesystem::path& path, std::string_view content, bool flush = true,
                 const std::filesystem::path& previous = {});
// Renames `from` to `to` and syncs the folder, so the new name survives a power cut.
bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);
// "<path>.tmp", the temporary file WriteAtomic uses.
std::filesystem::path TempPath(const std::filesystem::path& path);
// Moves a damaged file aside as "<name>.corrupt-<unix time>"; the new path, or nullopt when the rename
// failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
// Counts the files replaced or moved so far, so a backend whose storage needs an explicit flush
// (the browser's IndexedDB) knows when to run one.
uint64_t ChangeCount();

}  // namespace engine::Files
