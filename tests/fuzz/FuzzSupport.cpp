/*
 * Sets up the scratch folder, the shipped engine and the silent log sink on first use, each behind
 * a function-local static, so later inputs reuse them. Fail ends in abort, which runs no static
 * destructors, so a broken invariant leaves the scratch folder on disk.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace fuzz {

void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "FUZZ: invariant broken at %s:%d: %s\n", file, line, what);
    std::abort();
}

const std::filesystem::path& ScratchDir() {
    struct Dir {
        std::filesystem::path path;
        Dir() {
            // The process id keeps fuzzers running side by side out of each other's files.
            path = std::filesystem::temp_directory_path() / ("inkduel-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(path);
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Dir dir;
    return dir.path;
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    // Truncating drops the tail of a longer earlier input; the temporary stream closes here,
    // before a reader opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

std::filesystem::path ShippedTables() {
    return std::filesystem::path(INKDUEL_SOURCE_DIR) / "content" / "tables";
}

engine::Engine& ShippedEngine() {
    // Lives until the process ends: destroyed among the statics, it would outlive the object registry.
    static engine::Engine& e = []() -> engine::Engine& {
        auto* made = new engine::Engine();
        made->MakeCurrent();
        engine::PlatformDesc desc;
        desc.tablesDir = ShippedTables();
        made->SetPlatform(std::make_unique<engine::Platform>(desc));
        return *made;
    }();
    // Repeated on every call, since Tables makes its own engine current in between.
    e.MakeCurrent();
    return e;
}

void QuietLog() {
    static bool done = [] {
        engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
