// Remote configuration through the start-up scene: the table choice and the start-up signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/data/DataManager.h"
#include "game/data/UserInfo.h"
#include "game/hub/SceneInit.h"
#include "game/services/EventManager.h"
#include "game/services/LocalRemoteConfigService.h"
#include "game/services/RemoteConfigData.h"
#include "tests/support/FreshLaunch.h"

using namespace engine;

namespace {

// Answers as a test tells it: a value, a failure, a fetch left pending, or missing dependencies.
class ScriptedRemoteConfig : public IRemoteConfigService {
public:
    DependencyStatus dependency = DependencyStatus::Available;
    // Info reports this status whatever the fetch did, so a test can finish a fetch and still have
    // it count as failed or pending.
    LastFetchStatus status = LastFetchStatus::Success;
    // Once activated, GetDouble returns this for whichever key is asked.
    double value = 0;
    int fetches = 0;
    bool holdAnswer = false;  // keeps the fetch's continuation for the test to call later
    std::function<void()> heldAnswer;

    // Answers inside the call, so no frame has to pass before the caller goes on.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        done(dependency);
    }
    void SetDefaults(const std::map<std::string, double>& d) override { defaults = d; }
    // The first argument is ignored: each call counts as a real fetch and nothing is cached. With
    // holdAnswer set, the continuation is stored and nothing happens until the test calls
    // heldAnswer.
    void FetchAsync(double, std::function<void()> done) override {
        ++fetches;
        if (holdAnswer)
            heldAnswer = std::move(done);
        else
            done();
    }
    ConfigInfo Info() const override {
        ConfigInfo info;
        info.lastFetchStatus = status;
        info.lastFetchFailureReason = FetchFailureReason::Error;
        return info;
    }
    // Nothing clears the flag again, so a service reused for several launches keeps returning
    // `value` instead of the defaults after its first activation.
    void ActivateFetched() override { activated = true; }
    double GetDouble(const std::string& key) const override {
        if (activated) return value;
        auto it = defaults.find(key);
        return it == defaults.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> defaults;
    bool activated = false;
};

// The service and the chosen table are static and would carry over into later tests, so the
// destructor removes the one and puts the other back to A.
class RemoteConfigTest : public ::testing::Test {
protected:
    Engine engine;
    std::shared_ptr<ScriptedRemoteConfig> remote = std::make_shared<ScriptedRemoteConfig>();

    RemoteConfigTest() { inkduel_test::LaunchGame(engine); }
    ~RemoteConfigTest() override {
        RemoteConfigData::SetService(nullptr);
        RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::A;
    }
    // Frames until the game scene is up, or -1.
    int Start(int limit = 400) {
        RemoteConfigData::SetService(remote);
        engine.LoadSceneNow(0);
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(1.f / 60.f);
            if (SceneManager::GetActiveSceneIndex() == 1) return i;
        }
        return -1;
    }
};

struct TableCase {
    LastFetchStatus status;
    double value;
    E_TABLE_STAGE_TYPE expected;
    // Checked as well as the enum, to show that the choice reached the tables that were really
    // loaded.
    const char* stageFile;
};

TEST_F(RemoteConfigTest, RemoteValuePicksTheStageTable) {
    // The values lie on both sides of 1: 0.9 still gives A, while 1 and 1.5 give B. The failure
    // row also carries 1, so its table A can only come from the fetch status.
    const TableCase cases[] = {
        {LastFetchStatus::Success, 1, E_TABLE_STAGE_TYPE::B, "table_stageB"},
        {LastFetchStatus::Success, 0.5, E_TABLE_STAGE_TYPE::A, "table_stageA"},
        {LastFetchStatus::Success, 0.9, E_TABLE_STAGE_TYPE::A, "table_stageA"},
        {LastFetchStatus::Success, 1.5, E_TABLE_STAGE_TYPE::B, "table_stageB"},
        {LastFetchStatus::Failure, 1, E_TABLE_STAGE_TYPE::A, "table_stageA"},  // no network: table A
    };
    for (const TableCase& c : cases) {
        RemoteConfigData::stageTableType = E_TABLE_STAGE_TYPE::A;
        RemoteConfigData::answerWindow = RemoteConfigData::AnswerWindow::Open;  // each case is a new launch
        // Cleared so that start-up has to wait for its signal again instead of finding the one
        // left by the previous row.
        EventManager::IsInit = false;
        remote->status = c.status;
        remote->value = c.value;
        ASSERT_LT(Start(), 30) << c.value;  // the signal comes at once
        EXPECT_EQ(RemoteConfigData::stageTableType.load(), c.expected) << c.value;
        EXPECT_EQ(DataManager::Instance()->tables().stageFileName, c.stageFile) << c.value;
    }
}

TEST_F(RemoteConfigTest, LaterReloadsDoNotFetchAgain) {
    remote->value = 1;
    ASSERT_GT(Start(), 0);
    // Loads the game scene directly, as a return home does, without going through the start-up
    // scene. The fetch count stays at one and table B is kept.
    SceneManager::LoadScene(1);
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(remote->fetches, 1);
    EXPECT_EQ(DataManager::Instance()->tables().stageFileName, "table_stageB");
}

TEST_F(RemoteConfigTest, NoSignalMeansTheStartupTimeout) {
    remote->dependency = DependencyStatus::UnavailableOther;
    int frames = Start();
    // At 60 frames a second, 180 frames make 3 s; 179 leaves one frame for rounding in the summed
    // time.
    EXPECT_GE(frames, 179);
    EXPECT_EQ(remote->fetches, 0);
    EXPECT_EQ(RemoteConfigData::stageTableType.load(), E_TABLE_STAGE_TYPE::A);

    EventManager::IsInit = false;
    remote->dependency = DependencyStatus::Available;
    // Now the dependencies are fine and a fetch's continuation runs at once, but Info says
    // Pending, which must not count as a signal either.
    remote->status = LastFetchStatus::Pending;
    EXPECT_GE(Start(), 179);
}

TEST_F(RemoteConfigTest, AnswerAfterTheStartupWaitIsDiscardedForTheProcess) {
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so it has to be removed before that vector
    // goes out of scope.
    Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
    remote->holdAnswer = true;
    remote->value = 1;  // would pick table B
    ASSERT_GE(Start(), 179);
    ASSERT_TRUE(remote->heldAnswer);
    for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60.f);  // a table-A stage is on screen

    remote->heldAnswer();
    remote->heldAnswer();  // a second late answer is dropped without another line
    for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60.f);
    EXPECT_EQ(RemoteConfigData::stageTableType.load(), E_TABLE_STAGE_TYPE::A);
    // Reloading the scene is where a wrongly accepted late answer would show, as table B in place
    // of A.
    SceneManager::LoadScene(1);  // the way home after a result
    for (int i = 0; i < 3; ++i) engine.Frame(1.f / 60.f);
    EXPECT_EQ(DataManager::Instance()->tables().stageFileName, "table_stageA");
    Log::SetSink(nullptr);
    int discarded = 0;
    // Counts by the word "discarded", so the log message must keep that word for this test to
    // hold.
    for (const std::string& line : lines) discarded += line.find("discarded") != std::string::npos ? 1 : 0;
    EXPECT_EQ(discarded, 1);
}

// A later launch in the same process (the tests, the simulator) reports its own late answer once again.
TEST(RemoteConfigLaunchTest, EachLaunchReportsItsOwnLateAnswer) {
    for (int launch = 0; launch < 2; ++launch) {
        Engine engine;
        inkduel_test::LaunchGame(engine);
        auto remote = std::make_shared<ScriptedRemoteConfig>();
        remote->holdAnswer = true;
        RemoteConfigData::SetService(remote);
        // Declared inside the loop, so each launch counts only its own lines; a message limited to
        // once per process would leave the second launch with 0.
        std::vector<std::string> lines;
        Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
        engine.LoadSceneNow(0);
        // Up to 240 frames, or 4 s, leaves room for the 3 s start-up wait to run out while the
        // answer is held.
        for (int i = 0; i < 240 && SceneManager::GetActiveSceneIndex() != 1; ++i) engine.Frame(1.f / 60.f);
        ASSERT_EQ(SceneManager::GetActiveSceneIndex(), 1) << "launch " << launch;
        ASSERT_TRUE(remote->heldAnswer);
        remote->heldAnswer();
        Log::SetSink(nullptr);
        RemoteConfigData::SetService(nullptr);
        int discarded = 0;
        for (const std::string& line : lines)
            discarded += line.find("discarded") != std::string::npos ? 1 : 0;
        EXPECT_EQ(discarded, 1) << "launch " << launch;
    }
}

TEST(LocalRemoteConfigTest, ReadsTheFileAndFailsWithoutIt) {
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("inkduel-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a service reads it.
    std::ofstream(dir / "remote_config.json") << R"({"table_select": 1, "other": 2.5})";
    for (bool synchronous : {true, false}) {
        LocalRemoteConfigService service(dir / "remote_config.json", synchronous);
        service.SetDefaults({{"table_select", 0}});
        // Atomic because in the asynchronous mode another thread sets it. Waiting for it also
        // keeps the captured reference valid until the callback has run.
        std::atomic<bool> done{false};
        service.FetchAsync(0, [&] { done = true; });
        while (!done) std::this_thread::yield();  // the worker answers; no timed wait
        EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);
        // The file's 1 has been fetched, but the default of 0 stays in force until ActivateFetched
        // is called.
        EXPECT_EQ(service.GetDouble("table_select"), 0);  // not active yet
        service.ActivateFetched();
        EXPECT_EQ(service.GetDouble("table_select"), 1);
    }
    // Missing, malformed and non-numeric answers all fail the fetch.
    std::ofstream(dir / "garbage.json") << "{table_select: one";
    // Valid JSON, but the value is the string "1" and not a number, which must fail the fetch just
    // as broken syntax does.
    std::ofstream(dir / "text.json") << R"({"table_select": "1"})";
    for (const char* name : {"none.json", "garbage.json", "text.json"}) {
        // Synchronous mode, so the status can be read straight after the call without waiting.
        LocalRemoteConfigService failing(dir / name, true);
        failing.FetchAsync(0, [] {});
        EXPECT_EQ(failing.Info().lastFetchStatus, LastFetchStatus::Failure) << name;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
