// The stand-in remote-configuration service of the desktop and headless builds: the "server" is a JSON
// file ({"table_select": 1}); a missing or unreadable file is a failed fetch. The fetch runs on a worker
// thread, or at once on the calling thread when runs must repeat exactly (--fixed-dt).
#pragma once
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/services/RemoteConfigService.h"

class LocalRemoteConfigService : public IRemoteConfigService {
public:
    LocalRemoteConfigService(std::filesystem::path file, bool synchronous);
    ~LocalRemoteConfigService() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const std::map<std::string, double>& defaults) override;
    void FetchAsync(double cacheLifetimeSeconds, std::function<void()> done) override;
    ConfigInfo Info() const override;
    void ActivateFetched() override;
    double GetDouble(const std::string& key) const override;

    // The values of one answer; nullopt when it is not a JSON object of numbers (`badKey` names the first
    // value that is not a number, if that was the fault).
    static std::optional<std::map<std::string, double>> ParseAnswer(const std::string& text,
                                                                    std::string& badKey);

private:
    void Fetch();

    std::filesystem::path file_;
    bool synchronous_;
    mutable std::mutex mutex_;  // the worker writes what the main thread may read
    std::map<std::string, double> defaults_;
    std::map<std::string, double> fetched_;
    std::map<std::string, double> active_;
    ConfigInfo info_;
    std::thread worker_;
};
