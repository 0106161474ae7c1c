// The remote-configuration service as the game uses it: a dependency check, defaults, an asynchronous
// fetch, the record of the last fetch, activation and reading one value. Continuations may run on a
// worker thread of the service.
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>

enum class DependencyStatus { Available, UnavailableOther };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};
};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetDefaults(const std::map<std::string, double>& defaults) = 0;
    virtual void FetchAsync(double cacheLifetimeSeconds, std::function<void()> done) = 0;
    virtual ConfigInfo Info() const = 0;
    virtual void ActivateFetched() = 0;
    virtual double GetDouble(const std::string& key) const = 0;
};

std::string ToString(DependencyStatus status);
std::string FormatFetchTime(std::chrono::system_clock::time_point t);
