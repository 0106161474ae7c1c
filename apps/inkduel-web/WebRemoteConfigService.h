// The web build's remote-configuration service. The page fetches remote_config.json beside it (never
// cached, abandoned after 3 s) while the program starts; the fetch is answered from the main loop, by
// Poll before each frame, once the page says the request has settled. The answer itself is read as the
// desktop reads its file: the page writes the body to `file`, or nothing when the fetch failed.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "game/services/LocalRemoteConfigService.h"

class WebRemoteConfigService : public IRemoteConfigService {
public:
    WebRemoteConfigService(std::filesystem::path file, std::function<bool()> settled)
        : file_(std::move(file)), settled_(std::move(settled)), reader_(file_, true) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        reader_.CheckAndFixDependenciesAsync(std::move(done));
    }
    void SetDefaults(const std::map<std::string, double>& defaults) override {
        reader_.SetDefaults(defaults);
    }
    void FetchAsync(double cacheLifetimeSeconds, std::function<void()> done) override {
        lifetime_ = cacheLifetimeSeconds;
        pending_ = std::move(done);
        Poll();
    }
    ConfigInfo Info() const override { return reader_.Info(); }
    void ActivateFetched() override { reader_.ActivateFetched(); }
    double GetDouble(const std::string& key) const override { return reader_.GetDouble(key); }

    // Completes a waiting fetch once the page's request has settled.
    void Poll() {
        if (!pending_ || !settled_()) return;
        std::function<void()> done = std::move(pending_);
        pending_ = nullptr;
        reader_.FetchAsync(lifetime_, std::move(done));
    }

private:
    std::filesystem::path file_;
    std::function<bool()> settled_;
    LocalRemoteConfigService reader_;
    std::function<void()> pending_;
    double lifetime_ = 0;
};
