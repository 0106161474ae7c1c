// Saves reach the disk off the frame: every sync asked for is done once Wait returns, a path asked
// for again before its sync starts is synced once, and a scene load waits for what is pending.
#include <gtest/gtest.h>

// The page has no threads: its storage keeps its own batched sync, and these tests are native only.
#ifndef __EMSCRIPTEN__
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "EngineFixture.h"
#include "engine/platform/DiskSync.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {

// A sync that holds until the test opens the gate, and counts what it synced.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int started = 0;
    std::vector<std::string> synced;

    DiskSync::SyncFn Fn() {
        return [this](const std::filesystem::path& p) {
            std::unique_lock lock(mutex);
            ++started;
            changed.notify_all();
            changed.wait(lock, [this] { return open; });
            synced.push_back(p.string());
        };
    }
    void WaitStarted(int n) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started >= n; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

}  // namespace

TEST(DiskSyncTest, WaitReturnsOnceEverySyncAskedForIsDone) {
    Gate gate;
    DiskSync sync(gate.Fn());
    EXPECT_FALSE(sync.Pending());
    sync.Sync("a");
    gate.WaitStarted(1);
    EXPECT_TRUE(sync.Pending());  // held at the gate
    sync.Sync("b");
    sync.Sync("b");  // asked for again before its sync began: one sync covers both
    sync.Sync("a");  // "a" is being synced already, with what it held then: synced again
    gate.Open();
    sync.Wait();
    EXPECT_FALSE(sync.Pending());
    EXPECT_EQ(gate.synced, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(DiskSyncTest, TheLastSyncsAreDoneBeforeTheThreadEnds) {
    Gate gate;
    gate.Open();
    {
        DiskSync sync(gate.Fn());
        for (const char* p : {"x", "y", "z"}) sync.Sync(p);
    }
    EXPECT_EQ(gate.synced, (std::vector<std::string>{"x", "y", "z"}));
}

TEST(DiskSyncTest, TheRealSyncLeavesTheFileAsItWas) {
    auto dir = std::filesystem::temp_directory_path() / ("inkduel-disksync-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "f.txt") << "kept"; }
    DiskSync sync;
    sync.Sync(dir / "f.txt");
    sync.Sync(dir / "missing.txt");  // gone before its sync: nothing to do
    sync.Wait();
    std::ifstream in(dir / "f.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "kept");
    std::filesystem::remove_all(dir);
}

// A save writes its file in place whether or not its folder is there yet, leaves no temporary file,
// and the real sync of files spread over folders (one batch) keeps each as written.
TEST(DiskSyncTest, FilesWrittenIntoFoldersOldAndNewAreInPlaceAndStayAsWritten) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("inkduel-writeatomic-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "old");
    const struct {
        fs::path file;
        std::string text;
    } cases[] = {
        {dir / "old" / "save.dat", "in a folder that was there"},
        {dir / "old" / "settings.json", "a second file of that folder"},
        {dir / "new" / "save.dat", "in a folder made by the write"},
        {dir / "a" / "b" / "save.dat", "two folders deep"},
    };
    DiskSync sync;
    for (const auto& c : cases) {
        ASSERT_TRUE(Files::WriteAtomic(c.file, c.text, false)) << c.text;
        sync.Sync(c.file);
    }
    sync.Wait();
    for (const auto& c : cases) {
        EXPECT_EQ(Files::ReadText(c.file, 1024).value_or("(missing)"), c.text);
        EXPECT_FALSE(fs::exists(Files::TempPath(c.file))) << c.text;
    }
    fs::remove_all(dir);
}

TEST_F(EngineTest, ASceneLoadWaitsForThePendingSyncs) {
    Gate gate;
    engine.platform().UseDiskSync(std::make_unique<DiskSync>(gate.Fn()));
    bool pendingWhenBuilt = true;
    engine.RegisterScene(0, [&] { pendingWhenBuilt = engine.platform().diskSync()->Pending(); });
    engine.platform().diskSync()->Sync("save");
    std::thread opener([&] {
        gate.WaitStarted(1);
        gate.Open();
    });
    engine.LoadSceneNow(0);
    opener.join();
    EXPECT_FALSE(pendingWhenBuilt);
    EXPECT_EQ(gate.synced, (std::vector<std::string>{"save"}));
}

#endif  // __EMSCRIPTEN__
