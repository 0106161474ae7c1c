/*
 * Turns a policy's JSON text into a SimPolicy. LoadPolicy finds and reads the file and hands the
 * text to ParsePolicy, which parses it, lets ReadFields fill the policy by the table in Fields,
 * and then checks the values. Keys a file leaves out keep SimPolicy's defaults. The outcome is
 * told by the error string alone, so a caller must look at it before using the policy, which may
 * be half filled.
 */
#include "apps/inkduel-sim/Policy.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// ParsePolicy checks spend.order against this list and its message spells the same names out, so
// the two change together.
const char* const kUpgradeKinds[] = {"ATTACK", "HP", "INK", "OFF_COIN"};

using Json = nlohmann::json;

// One key of a policy file: where it sits ("draw.aimNoise"), what type it must have and where it goes.
struct Field {
    // The section and the key joined by a dot; a path without a dot is a top-level key.
    const char* path;
    const char* type;                                   // for the message
    std::function<bool(const Json&, SimPolicy&)> read;  // false: the wrong type
};

// Makes the reader of one plain number member; the member's type decides what JSON it takes.
template <class T>
std::function<bool(const Json&, SimPolicy&)> Number(T SimPolicy::*member) {
    return [member](const Json& v, SimPolicy& p) {
        // A whole-number member refuses 2.5 and also 3.0, which JSON parses as a float; a float
        // member takes 3 as well as 3.5.
        if (!v.is_number() || (std::is_integral_v<T> && !v.is_number_integer())) return false;
        p.*member = v.get<T>();
        return true;
    };
}

// The same for members of the nested battle style, which a pointer to a SimPolicy member cannot
// reach.
template <class T>
std::function<bool(const Json&, SimPolicy&)> BattleNumber(T autoplay::BattleStyle::*member) {
    return [member](const Json& v, SimPolicy& p) {
        if (!v.is_number() || (std::is_integral_v<T> && !v.is_number_integer())) return false;
        p.battle.*member = v.get<T>();
        return true;
    };
}

// A new policy key needs a row here: ReadFields refuses whatever the table lacks, and it learns
// the section names from these paths too.
std::vector<Field> Fields() {
    return {
        {"name", "a string",
         [](const Json& v, SimPolicy& p) { return v.is_string() && (p.name = v.get<std::string>(), true); }},
        {"about", "a string", [](const Json& v, SimPolicy&) { return v.is_string(); }},
        {"draw.propsLinked", "a whole number", Number(&SimPolicy::propsLinked)},
        {"draw.aimNoise", "a number", Number(&SimPolicy::aimNoise)},
        {"draw.strokeSteps", "a whole number", Number(&SimPolicy::strokeSteps)},
        {"draw.powerRate", "a number", Number(&SimPolicy::powerRate)},
        {"draw.powerWander", "a number", Number(&SimPolicy::powerWander)},
        {"draw.powerTremble", "a number", Number(&SimPolicy::powerTremble)},
        {"battle.reactionFrames", "a whole number", BattleNumber(&autoplay::BattleStyle::reactionFrames)},
        {"battle.closeGap", "a number", BattleNumber(&autoplay::BattleStyle::closeGap)},
        {"battle.period", "a whole number", BattleNumber(&autoplay::BattleStyle::period)},
        {"battle.pressFrames", "a whole number", BattleNumber(&autoplay::BattleStyle::pressFrames)},
        {"battle.stallTurns", "a whole number", BattleNumber(&autoplay::BattleStyle::stallTurns)},
        {"spend.order", "a list of upgrade kinds",
         [](const Json& v, SimPolicy& p) {
             if (!v.is_array()) return false;
             // The file's list replaces the order rather than adding to it.
             p.spendOrder.clear();
             for (const Json& k : v) {
                 if (!k.is_string()) return false;
                 // Any string passes here; ParsePolicy checks the names after the whole file is
                 // read.
                 p.spendOrder.push_back(k.get<std::string>());
             }
             return true;
         }},
        {"spend.rule", "\"cheapest\", \"inOrder\" or \"lowestLevel\"",
         [](const Json& v, SimPolicy& p) {
             if (!v.is_string()) return false;
             std::string r = v.get<std::string>();
             if (r == "cheapest")
                 p.spendRule = SpendRule::Cheapest;
             else if (r == "inOrder")
                 p.spendRule = SpendRule::InOrder;
             else if (r == "lowestLevel")
                 p.spendRule = SpendRule::LowestLevel;
             else
                 return false;
             return true;
         }},
        // The older spelling of "cheapest" (true) and "inOrder" (false).
        {"spend.cheapestFirst", "true or false",
         [](const Json& v, SimPolicy& p) {
             if (!v.is_boolean()) return false;
             // Writes the same member as spend.rule. The JSON object hands out its keys sorted, so
             // "rule" is read after "cheapestFirst" and wins when a file has both, wherever they
             // stand in it.
             p.spendRule = v.get<bool>() ? SpendRule::Cheapest : SpendRule::InOrder;
             return true;
         }},
        {"spend.keepCoins", "a whole number", Number(&SimPolicy::keepCoins)},
        {"spend.skinRate", "a number", Number(&SimPolicy::skinRate)},
        {"ads.rewardedRate", "a number", Number(&SimPolicy::rewardedRate)},
        {"giveUp.failsOnOneStage", "a whole number", Number(&SimPolicy::giveUpAfterFails)},
    };
}

// Reads `j` by the table; the first unknown key or wrong type is the answer.
std::string ReadFields(const Json& j, SimPolicy& p) {
    if (!j.is_object()) return "the policy is a JSON object";
    const std::vector<Field> fields = Fields();
    auto find = [&](const std::string& path) -> const Field* {
        for (const Field& f : fields)
            if (path == f.path) return &f;
        return nullptr;
    };
    // A section is whatever stands before a dot in the table: "draw" is one because of
    // "draw.aimNoise", while "name" and a misspelt "drw" are not.
    auto isSection = [&](const std::string& key) {
        for (const Field& f : fields)
            if (std::string(f.path).starts_with(key + ".")) return true;
        return false;
    };
    auto readOne = [&](const std::string& path, const Json& value) -> std::string {
        const Field* f = find(path);
        if (!f) return "unknown key \"" + path + "\"";
        if (!f->read(value, p)) return path + " must be " + f->type;
        return {};
    };
    for (const auto& [key, value] : j.items()) {
        // A misspelt section lands here and is refused as an unknown key. A top-level key spelt
        // "draw.aimNoise" also comes this way and is read like the nested form.
        if (!isSection(key)) {
            if (std::string e = readOne(key, value); !e.empty()) return e;
            continue;
        }
        if (!value.is_object()) return key + " must be an object";
        for (const auto& [inner, v] : value.items())
            if (std::string e = readOne(key + "." + inner, v); !e.empty()) return e;
    }
    return {};
}

}  // namespace

PolicyLoad ParsePolicy(const std::string& text, const std::string& where) {
    PolicyLoad out;
    SimPolicy& p = out.policy;
    auto bad = [&](const std::string& what) {
        // Only the first complaint is kept, so the order of the checks below decides which one is
        // reported.
        if (out.error.empty()) out.error = "POLICY: " + where + ": " + what;
    };
    // With exceptions turned off, broken text comes back as a discarded value instead of a throw.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        bad("not JSON");
        return out;
    }
    if (std::string e = ReadFields(j, p); !e.empty()) {
        bad(e);
        // The range checks would judge a policy that was only partly read, so they are left out.
        return out;
    }
    // An empty order passes, as there is no kind in it to check.
    for (const std::string& kind : p.spendOrder) {
        bool known = false;
        for (const char* k : kUpgradeKinds) known = known || kind == k;
        if (!known) bad("spend.order has \"" + kind + "\"; the kinds are ATTACK, HP, INK, OFF_COIN");
    }
    auto rate = [](float r) { return r >= 0 && r <= 1; };
    // An empty name in the file counts as missing too.
    if (p.name.empty()) bad("name is missing");
    if (p.propsLinked < 1) bad("draw.propsLinked must be at least 1");
    if (p.strokeSteps < 1) bad("draw.strokeSteps must be at least 1");
    if (!rate(p.powerRate) || !rate(p.skinRate) || !rate(p.rewardedRate)) bad("rates lie between 0 and 1");
    // FightBattle takes the phase modulo the period, so a period of 0 would divide by zero.
    if (p.battle.period < 1 || p.battle.pressFrames < 0 || p.battle.reactionFrames < 0 ||
        p.battle.stallTurns < 0)
        bad("battle.period must be at least 1, pressFrames, reactionFrames and stallTurns at least 0");
    if (p.giveUpAfterFails < 1) bad("giveUp.failsOnOneStage must be at least 1");
    return out;
}

PolicyLoad LoadPolicy(const std::string& nameOrFile, const std::filesystem::path& shippedDir) {
    std::filesystem::path file = nameOrFile;
    // "casual" becomes casual.json in the shipped directory; "my.json" or anything with a slash is
    // opened as the path it is.
    if (nameOrFile.find('/') == std::string::npos && file.extension() != ".json")
        file = shippedDir / (nameOrFile + ".json");
    std::ifstream in(file);
    if (!in) {
        PolicyLoad out;
        out.error = "POLICY: cannot read " + file.string() + " (shipped: casual, skilled, spender)";
        return out;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParsePolicy(text.str(), file.string());
}
