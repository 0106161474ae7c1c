// The analytics service as the game uses it: enable collection, set a user property, log an event with
// typed parameters in order. Failures of the service are not visible to the game.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsParameter {
    std::string name;
    std::variant<std::monostate, std::string, int64_t, double> value;  // monostate: no value yet
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// Keeps what it was given; tests read it.
class MemoryAnalyticsService : public IAnalyticsService {
public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
        std::map<std::string, std::string> user;  // user properties when it was logged
        const AnalyticsParameter* Find(const std::string& parameter) const;
    };
    bool enabled = false;
    std::map<std::string, std::string> userProperties;
    std::vector<Event> events;

    void SetAnalyticsCollectionEnabled(bool on) override { enabled = on; }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        userProperties[name] = value;
    }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        events.push_back({name, parameters, userProperties});
    }
    std::vector<std::string> Names() const;
};

// The desktop and headless stand-in: one JSON object a line in a file of the data folder.
class JsonLinesAnalyticsService : public IAnalyticsService {
public:
    explicit JsonLinesAnalyticsService(std::filesystem::path file);
    void SetAnalyticsCollectionEnabled(bool on) override { enabled_ = on; }
    void SetUserProperty(const std::string& name, const std::string& value) override { user_[name] = value; }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    std::filesystem::path file_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out_{nullptr, &std::fclose};  // appended to
    bool enabled_ = false;
    std::map<std::string, std::string> user_;
};
