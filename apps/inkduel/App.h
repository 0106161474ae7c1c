// The game program: reads the options, sets up the platform, the engine and the content, then runs the
// desktop window or the headless loop with the automation script. Exit status: 0 normal end, 2 bad
// arguments or script line, 3 content error (tables, templates), 4 the data folder is in use by another
// instance.
//
// The set-up and the per-frame step live in App, apart from the backend that drives the frames, so a
// backend without a loop of its own (the browser's animation frame) runs the same program.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/inkduel/Options.h"
#include "apps/inkduel/Script.h"

namespace engine {
class Engine;
}
namespace content {
class GameTemplates;
}
class LocalAdService;
class IRemoteConfigService;
class DataDirLock;

constexpr int kAppExitOk = 0;
constexpr int kAppExitBadArguments = 2;
constexpr int kAppExitContentError = 3;
constexpr int kAppExitDataDirInUse = 4;

// What a backend without the desktop's files and threads puts in place of them.
struct AppEnvironment {
    std::filesystem::path contentDir;  // empty: the build's content folder
    // Makes the remote-configuration service over the answer file; empty: the desktop's file service.
    std::function<std::shared_ptr<IRemoteConfigService>(const std::filesystem::path& file, bool repeatable)>
        remoteConfig;
};

class App {
public:
    using ScreenshotFn = std::function<bool(const std::filesystem::path&)>;

    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Reads the options and the script and sets up everything up to the first frame. Answers the exit
    // status to stop with at once, or nullopt to run. A content error arrives as a TableError.
    std::optional<int> Setup(const std::vector<std::string>& args, const AppEnvironment& env = {});

    const AppOptions& options() const { return options_; }
    engine::Engine& engine() { return *engine_; }
    LocalAdService& ads() { return *ads_; }
    // The number of frames a run without a window lasts.
    int HeadlessFrames() const;

    // The backend saves screenshots its own way; set before the first frame.
    void SetScreenshot(ScreenshotFn screenshot) { screenshot_ = std::move(screenshot); }
    // Loads the start-up scene; the first frame follows.
    void Start();
    // Builds one more part of the game scene's templates ahead of its first build; true once all are
    // built. A backend without threads calls it between the start-up picture and the first frame, so
    // no single frame of the browser waits for all of them.
    bool PrepareStep();
    // Makes the next bar of the game's music, true once it is all made; touches nothing else, so a
    // backend with threads may call it from one of its own from the start.
    std::function<bool()> MusicStep();
    // The font and the home screen's pictures are made on threads of their own from now on.
    void PrepareAside();
    // Runs the script actions of `frame` (1-based) and the ad service's clocks; call before the frame.
    void BeforeFrame(int frame);
    // Whether the picture `frame` leaves is read: by a screenshot at the start of the next frame, or
    // by the last screenshot of a run without a window.
    bool ReadsPictureOf(int frame) const;
    bool failed() const { return failed_; }
    // After the last frame: the final screenshot and state dump. Answers the exit status.
    int Finish();

private:
    AppOptions options_;
    Script script_;
    std::unique_ptr<DataDirLock> dataDirLock_;  // held from before the first read of the folder to the end
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<LocalAdService> ads_;
    std::shared_ptr<content::GameTemplates> templates_;
    ScreenshotFn screenshot_;
    size_t next_ = 0;
    bool failed_ = false;
};

// The desktop and headless program.
int RunApp(const std::vector<std::string>& args);
