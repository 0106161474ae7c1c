// What the fuzz entries share: invariant checks, a scratch folder, and engines set up once per process.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace fuzz {

[[noreturn]] void Fail(const char* what, const char* file, int line);
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::Fail(#cond, __FILE__, __LINE__))

// A folder of this process for files the entries write; removed at exit.
const std::filesystem::path& ScratchDir();
void WriteFile(const std::filesystem::path& path, std::string_view text);
// The shipped tables of the source tree.
std::filesystem::path ShippedTables();
// An engine whose platform reads the shipped tables and keeps the save in memory, made current.
engine::Engine& ShippedEngine();
// Silences the log: every rejected input would otherwise print a line.
void QuietLog();

}  // namespace fuzz
