// WidgetInfo: one line of the UI state dump, what automation and tests read to see the screen.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WidgetInfo {
    std::string path;                 // object names from the canvas's child down: "MAIN/textStage"
    std::string handler;              // the button's handler name, "" when none
    std::optional<std::string> text;  // a label's or input field's text
    std::optional<float> fill;        // a filled image's fill amount
    bool active = true;
};

// [{path, handler, text, fill, active}], absent values as null.
nlohmann::json ToJson(const std::vector<WidgetInfo>& widgets);

}  // namespace engine
