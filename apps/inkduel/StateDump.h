// The state dump of automation: one JSON object describing the running game (keys in a fixed order,
// enumeration values by member name, null for an object that does not exist).
#pragma once
#include <nlohmann/json.hpp>

nlohmann::ordered_json BuildStateDump();
