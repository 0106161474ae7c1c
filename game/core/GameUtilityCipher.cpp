#include "game/core/GameUtility.h"

std::string GameUtility::Encoding(const std::string& json) { return json; }
std::optional<std::string> GameUtility::Decoding(const std::string& code) { return code; }
RijndaelManaged GameUtility::CreateRijndaelManaged() { return {}; }
