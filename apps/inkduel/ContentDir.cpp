/*
 * Locates the shipped content by testing folders around the data folder and the executable in a
 * fixed order, where the first match wins.
 */
#include "apps/inkduel/ContentDir.h"

#include <system_error>
#include <vector>

namespace fs = std::filesystem;

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return fs::current_path(ec);
    return exe.parent_path();
}

fs::path FindContentDir(const fs::path& dataDir) {
    fs::path exeDir = ExecutableDir();
    std::vector<fs::path> candidates;
    if (!dataDir.empty()) candidates.push_back(dataDir / "content");
    candidates.push_back(exeDir / "content");
    candidates.push_back(exeDir / ".." / "share" / "inkduel");
    candidates.push_back(exeDir / ".." / "content");         // build/tests, build/bench
    candidates.push_back(exeDir / ".." / ".." / "content");  // build/apps/inkduel
    for (const fs::path& dir : candidates) {
        std::error_code ec;
        // Both folders must exist, so a content folder holding only tables/ is passed over. With
        // the error code, a missing path counts as no match instead of throwing.
        if (fs::is_directory(dir / "tables", ec) && fs::is_directory(dir / "fonts", ec))
            return dir.lexically_normal();
    }
    return exeDir / "content";
}
