#include "game/data/UserData.h"

std::string UserData::ToJson() const { return "{}"; }
std::optional<UserData> UserData::FromJson(const std::string&, std::string*) { return std::nullopt; }
