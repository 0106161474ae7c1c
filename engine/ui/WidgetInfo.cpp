/*
 * Turns the widget list into a JSON array, one object per widget and in the same order.
 */
#include "engine/ui/WidgetInfo.h"

namespace engine {

nlohmann::json ToJson(const std::vector<WidgetInfo>& widgets) {
    // Starting from an explicit array makes an empty list come out as [] instead of null.
    nlohmann::json out = nlohmann::json::array();
    for (const WidgetInfo& w : widgets) {
        nlohmann::json j;
        j["path"] = w.path;
        j["handler"] = w.handler;
        j["text"] = w.text ? nlohmann::json(*w.text) : nlohmann::json(nullptr);
        j["fill"] = w.fill ? nlohmann::json(*w.fill) : nlohmann::json(nullptr);
        j["active"] = w.active;
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace engine
