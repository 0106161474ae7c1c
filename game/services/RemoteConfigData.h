// RemoteConfigData: the process-wide result of remote configuration — which stage table the player
// plays — and the once-per-launch fetch that decides it. The fetch's continuations may run on the
// service's worker thread; they hand over through atomics (the table choice, the start-up flag).
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "game/data/StageTableChoice.h"
#include "game/data/TableEnums.h"
#include "game/services/RemoteConfigService.h"

class RemoteConfigData {
public:
    RemoteConfigData() = delete;

    // Key of the remote value that picks the stage table.
    static inline const std::string tableParameter = "table_select";
    // Last answer of the service's dependency check; "unavailable" until one arrives.
    static inline std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};
    // The stage table DataManager loads; B whenever the remote value truncates to non-zero. The tables own
    // the value, this is its name here.
    static constexpr std::atomic<E_TABLE_STAGE_TYPE>& stageTableType = StageTableChoice::stageTableType;
    // Set once remote configuration has answered or failed; start-up waits for it (SceneInit).
    static inline std::atomic<bool> answered{false};

    // Whether an answer may still decide the table: start-up closes the window when it stops waiting, and an
    // answer after that is discarded, so the table chosen at start-up holds for the whole process.
    enum class AnswerWindow { Open, Answered, Closed };
    static inline std::atomic<AnswerWindow> answerWindow{AnswerWindow::Open};
    // Called by start-up when its wait runs out; false when an answer got in first (it is being applied).
    static bool CloseAnswerWindow();

    // The service the app installs at launch; without one, Init gives the start-up signal at once.
    static void SetService(std::shared_ptr<IRemoteConfigService> service);
    static IRemoteConfigService* Service();

    // Every value above as a new launch has it (LaunchState::Reset).
    static void ResetLaunch();

    static void Init();
    static void LoadAdsConfigActive();
    static void InitializeRemoteConfig();
    static void InitRemoteConfigData();
    static void FetchDataAsync();
    static void FetchComplete();
    static void SetData();

private:
    static inline std::shared_ptr<IRemoteConfigService> service_;
    static inline std::atomic<bool> lateAnswerLogged_{false};
};
