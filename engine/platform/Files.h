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
enum class ReadStatus { Ok, Missing, Unreadable };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;   // with Ok
    std::string error;  // with Unreadable: why, as the system says it
};
ReadResult Read(const std::filesystem::path& path);
// The text, or nullopt when the file is missing or unreadable.
std::optional<std::string> ReadText(const std::filesystem::path& path);

// Writes to "<path>.tmp" and renames it over the old file, so a crash never leaves half a file. With `flush`,
// the data reaches the disk before the rename and the folder is synced after it. With `previous`, the old
// file is first renamed there (one previous generation). On failure the temporary file is removed and the
// files already there are left as they were.
bool WriteAtomic(const std::filesystem::path& path, std::string_view content, bool flush = true,
                 const std::filesystem::path& previous = {});
// "<path>.tmp", the temporary file WriteAtomic uses.
std::filesystem::path TempPath(const std::filesystem::path& path);
// Moves a damaged file aside as "<name>.corrupt-<unix time>"; the new path, or nullopt when the rename
// failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
// Counts the files replaced or moved so far, so a backend whose storage needs an explicit flush
// (the browser's IndexedDB) knows when to run one.
uint64_t ChangeCount();

}  // namespace engine::Files
