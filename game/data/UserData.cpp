/*
 * Turns the player record into one line of JSON and back. Reading starts from a default record,
 * overwrites the members the text holds and hands the result out only when the readers all
 * succeed. Whether a value makes sense in play is not judged here: a coin of -5 is read as it
 * stands and left to the loading code.
 */
#include "game/data/UserData.h"

#include <nlohmann/json.hpp>

#include "engine/platform/JsonBounds.h"

namespace {
using Json = nlohmann::ordered_json;

bool ReadInt(const Json& j, const char* name, int& field, std::string& error) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    // The range is tested on the JSON value, before get<int> narrows it: 2147483648 is refused,
    // not wrapped to a negative number. A value written 1.0 is a float and is refused too.
    if (!it->is_number_integer() || *it < INT32_MIN || *it > INT32_MAX) {
        error = std::string("member ") + name + " is not a 32-bit integer";
        return false;
    }
    field = it->get<int>();
    return true;
}

bool ReadList(const Json& j, const char* name, std::vector<int>& field, std::string& error) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = std::string("member ") + name + " is not a list";
        return false;
    }
    // Filled apart and moved in at the end, so a bad element leaves the field as it was. An empty
    // list is valid and replaces the default.
    std::vector<int> out;
    for (const auto& v : *it) {
        if (!v.is_number_integer() || v < INT32_MIN || v > INT32_MAX) {
            error = std::string("member ") + name + " holds a non-integer";
            return false;
        }
        out.push_back(v.get<int>());
    }
    field = std::move(out);
    return true;
}
}  // namespace

std::string UserData::ToJson() const {
    // ordered_json keeps the order of these assignments; plain nlohmann::json would sort the
    // members by name.
    Json j = Json::object();
    j["stage"] = stage;
    j["coin"] = coin;
    j["attackLevel"] = attackLevel;
    j["hpLevel"] = hpLevel;
    j["inkLevel"] = inkLevel;
    j["coinOffLevel"] = coinOffLevel;
    j["fever"] = fever;
    j["tryCount"] = tryCount;
    j["powerDrawCount"] = powerDrawCount;
    j["stackDrawCount"] = stackDrawCount;
    j["stackBattleCount"] = stackBattleCount;
    j["equipSkin"] = equipSkin;
    j["buySkinCount"] = buySkinCount;
    j["lastLoginTime"] = lastLoginTime;
    j["totalPlayTime"] = totalPlayTime;
    j["haveSketch"] = haveSketch;
    j["newSketch"] = newSketch;
    j["haveSkin"] = haveSkin;
    return j.dump();
}

std::optional<UserData> UserData::FromJson(const std::string& text, std::string* errorOut) {
    std::string error;
    auto fail = [&](std::string why) -> std::optional<UserData> {
        if (errorOut) *errorOut = std::move(why);
        return std::nullopt;
    };
    Json j = engine::ParseBoundedJson<Json>(text);
    if (j.is_discarded())
        return fail("not valid JSON (or nested deeper than " + std::to_string(engine::kMaxJsonDepth) + ")");
    // find on an array or a number just answers end(), so without this test a text like [] would
    // load as a record of defaults.
    if (!j.is_object()) return fail("not a JSON object");
    UserData d;
    // The chain stops at the first reader that fails, so error names that member.
    bool ok =
        ReadInt(j, "stage", d.stage, error) && ReadInt(j, "coin", d.coin, error) &&
        ReadInt(j, "attackLevel", d.attackLevel, error) && ReadInt(j, "hpLevel", d.hpLevel, error) &&
        ReadInt(j, "inkLevel", d.inkLevel, error) && ReadInt(j, "coinOffLevel", d.coinOffLevel, error) &&
        ReadInt(j, "fever", d.fever, error) && ReadInt(j, "tryCount", d.tryCount, error) &&
        ReadInt(j, "powerDrawCount", d.powerDrawCount, error) &&
        ReadInt(j, "stackDrawCount", d.stackDrawCount, error) &&
        ReadInt(j, "stackBattleCount", d.stackBattleCount, error) &&
        ReadInt(j, "equipSkin", d.equipSkin, error) && ReadInt(j, "buySkinCount", d.buySkinCount, error) &&
        ReadInt(j, "totalPlayTime", d.totalPlayTime, error) &&
        ReadList(j, "haveSketch", d.haveSketch, error) && ReadList(j, "newSketch", d.newSketch, error) &&
        ReadList(j, "haveSkin", d.haveSkin, error);
    if (!ok) return fail(error);
    // Kept as it reads, even when it is no time: loading counts such a visit as none and says so, since
    // the field only dates the last visit and the rest of the record is good.
    if (auto it = j.find("lastLoginTime"); it != j.end())
        d.lastLoginTime = it->is_string() ? it->get<std::string>() : it->dump();
    // A visit time stored as a number has become its digits by now, and null the text "null".
    return d;
}
