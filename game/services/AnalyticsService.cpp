/*
 * Looks up events kept in memory, and appends events to a file as one JSON object a line. The file
 * writer combines an event's name, time and parameters with the user properties set so far, and
 * flushes the line before returning.
 */
#include "game/services/AnalyticsService.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

// Returns the first match, or null; the pointer leads into this event's parameters and lasts only
// as long as they do.
const AnalyticsParameter* MemoryAnalyticsService::Event::Find(const std::string& parameter) const {
    for (const auto& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

std::vector<std::string> MemoryAnalyticsService::Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::filesystem::path file) : file_(std::move(file)) {
    out_.reset(std::fopen(file_.c_str(), "a"));
    if (!out_) engine::Log::Warning("ANALYTICS", "cannot open " + file_.string() + "; events are dropped");
}

void JsonLinesAnalyticsService::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // Collection starts switched off, so events logged before it is enabled are dropped, not
    // queued.
    if (!enabled_ || !out_) return;
    nlohmann::ordered_json line;
    line["name"] = name;
    // The game's clock, so a run with a fixed dt logs the same times every time.
    auto now =
        engine::Engine::HasCurrent() ? engine::Engine::Current().WallNow() : std::chrono::system_clock::now();
    line["time"] = std::chrono::duration<double>(now.time_since_epoch()).count();
    // Made an empty object first, so an event without user properties gets an empty object here
    // and not null.
    line["user"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : user_) line["user"][key] = value;
    line["params"] = nlohmann::ordered_json::array();
    // An int 3 named stage becomes name stage, type int, value 3; a monostate is written as type
    // string with a null value.
    for (const auto& p : parameters) {
        nlohmann::ordered_json param;
        param["name"] = p.name;
        if (auto* s = std::get_if<std::string>(&p.value))
            param["type"] = "string", param["value"] = *s;
        else if (auto* i = std::get_if<int64_t>(&p.value))
            param["type"] = "int", param["value"] = *i;
        else if (auto* d = std::get_if<double>(&p.value))
            param["type"] = "double", param["value"] = *d;
        else
            param["type"] = "string", param["value"] = nullptr;
        line["params"].push_back(std::move(param));
    }
    // Without an indent, dump puts everything on one line and escapes line breaks inside strings.
    std::string text = line.dump() + '\n';
    std::fwrite(text.data(), 1, text.size(), out_.get());
    std::fflush(out_.get());
}
