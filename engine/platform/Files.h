// Small file helpers for the platform layer: whole-file reads and atomic replacement.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

std::optional<std::string> ReadText(const std::filesystem::path& path);
// Writes to a temporary file beside `path` and renames it over the old one, so a crash never leaves
// half a file. With `flush`, the data reaches the disk before the rename.
bool WriteAtomic(const std::filesystem::path& path, std::string_view content, bool flush = true);
// Moves a damaged file aside as "<name>.corrupt-<unix time>"; returns the new path.
std::filesystem::path MoveAside(const std::filesystem::path& path);
// Counts the files replaced or moved so far, so a backend whose storage needs an explicit flush
// (the browser's IndexedDB) knows when to run one.
uint64_t ChangeCount();

}  // namespace engine::Files
