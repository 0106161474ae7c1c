/*
 * Picks the stage table once per launch by a chain of calls: dependency check, defaults, fetch,
 * then FetchComplete, which turns a successful answer into a table. Steps after the check run
 * inside service callbacks, maybe on another thread. The answer and the start-up timeout compete
 * for answerWindow, and the first to move it from Open wins. The service must be set before Init.
 */
#include "game/services/RemoteConfigData.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/Log.h"

void RemoteConfigData::SetService(std::shared_ptr<IRemoteConfigService> service) {
    service_ = std::move(service);
}
IRemoteConfigService* RemoteConfigData::Service() {
    return service_.get();
}

// The installed service is kept, so Init can run again without another SetService.
void RemoteConfigData::ResetLaunch() {
    dependencyStatus = DependencyStatus::UnavailableOther;
    stageTableType = E_TABLE_STAGE_TYPE::A;
    answered = false;
    answerWindow = AnswerWindow::Open;
    lateAnswerLogged_ = false;
}

void RemoteConfigData::Init() {
    if (!service_) {
        // No service on this build: the default table holds and start-up goes on.
        answered = true;
        return;
    }
    LoadAdsConfigActive();
}

void RemoteConfigData::LoadAdsConfigActive() {
    dependencyStatus = DependencyStatus::UnavailableOther;
    service_->CheckAndFixDependenciesAsync([](DependencyStatus status) {
        dependencyStatus = status;
        if (status == DependencyStatus::Available) {
            InitializeRemoteConfig();
        } else {
            engine::Log::Error("REMOTE",
                               "Could not resolve all remote config dependencies: " + ToString(status));
        }
    });
}

void RemoteConfigData::InitializeRemoteConfig() {
    InitRemoteConfigData();
    FetchDataAsync();
}

void RemoteConfigData::InitRemoteConfigData() {
    service_->SetDefaults({{tableParameter, 0.0}});
}

void RemoteConfigData::FetchDataAsync() {
    service_->FetchAsync(0, [] { FetchComplete(); });
}

bool RemoteConfigData::CloseAnswerWindow() {
    AnswerWindow open = AnswerWindow::Open;
    // On failure the exchange writes the current state into open, so closing twice still returns
    // true and only Answered gives false.
    return answerWindow.compare_exchange_strong(open, AnswerWindow::Closed) || open == AnswerWindow::Closed;
}

void RemoteConfigData::FetchComplete() {
    ConfigInfo info = service_->Info();
    // Returning before the window is claimed leaves it open for a later answer.
    if (info.lastFetchStatus == LastFetchStatus::Pending) {
        engine::Log::Info("REMOTE", "Latest Fetch call still pending.");
        return;
    }
    AnswerWindow open = AnswerWindow::Open;
    if (!answerWindow.compare_exchange_strong(open, AnswerWindow::Answered)) {
        // exchange returns the previous flag, so the warning appears once until ResetLaunch.
        if (!lateAnswerLogged_.exchange(true))
            engine::Log::Warning("REMOTE", "answer arrived after start-up stopped waiting; discarded");
        return;
    }
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Pending:
            return;
        // A failure leaves stageTableType as it was and still goes on to set answered.
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                engine::Log::Info("REMOTE",
                                  "Fetch throttled until " + FormatFetchTime(info.throttledEndTime));
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                engine::Log::Info("REMOTE", "Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Success:
            // GetDouble reads activated values, so this must come before SetData.
            service_->ActivateFetched();
            engine::Log::Info("REMOTE", "Remote data loaded and ready (last fetch time " +
                                            FormatFetchTime(info.fetchTime) + ").");
            SetData();
            break;
    }
    // Set last, so a thread that sees true also sees the table chosen above.
    answered = true;
}

void RemoteConfigData::SetData() {
    double value = service_->GetDouble(tableParameter);
    char line[64];
    std::snprintf(line, sizeof line, "tableValue : %g", value);  // as a stream prints a double
    engine::Log::Info("REMOTE", line);
    // Truncation toward zero: 0.9 keeps table A, 1.5 picks B.
    double truncated = std::trunc(value);
    // -0.5 truncates to -0.0, which equals 0 and gives A; -1 and 2 both give B.
    stageTableType = truncated == 0 ? E_TABLE_STAGE_TYPE::A : E_TABLE_STAGE_TYPE::B;
}
