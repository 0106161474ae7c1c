/*
 * Builds a simulated player's policy from JSON: the file is found by name or path, read whole,
 * parsed over the defaults and then checked. Parse errors and values out of range come back as
 * text in `error`, not as exceptions. The policy may be partly filled by then, so a caller must
 * look at `error` first.
 */
#include "apps/inkduel-sim/Policy.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// The spellings accepted in spend.order; the message in ParsePolicy repeats them and must change
// with them.
const char* const kUpgradeKinds[] = {"ATTACK", "HP", "INK", "OFF_COIN"};

// An absent key keeps the default already in `into`. A value of the wrong type throws, which
// ParsePolicy catches and reports.
template <class T>
void Read(const nlohmann::json& object, const char* key, T& into) {
    if (object.contains(key)) into = object.at(key).get<T>();
}

}  // namespace

PolicyLoad ParsePolicy(const std::string& text, const std::string& where) {
    PolicyLoad out;
    SimPolicy& p = out.policy;
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        Read(j, "name", p.name);
        // Stands in for an absent section, so the reads from it find no key and leave the
        // defaults.
        const nlohmann::json empty = nlohmann::json::object();
        const auto& draw = j.value("draw", empty);
        Read(draw, "propsLinked", p.propsLinked);
        Read(draw, "aimNoise", p.aimNoise);
        Read(draw, "strokeSteps", p.strokeSteps);
        Read(draw, "powerRate", p.powerRate);
        Read(draw, "powerWander", p.powerWander);
        Read(draw, "powerTremble", p.powerTremble);
        const auto& battle = j.value("battle", empty);
        Read(battle, "reactionFrames", p.battle.reactionFrames);
        Read(battle, "closeGap", p.battle.closeGap);
        Read(battle, "period", p.battle.period);
        Read(battle, "pressFrames", p.battle.pressFrames);
        Read(battle, "stallTurns", p.battle.stallTurns);
        const auto& spend = j.value("spend", empty);
        Read(spend, "order", p.spendOrder);
        Read(spend, "cheapestFirst", p.cheapestFirst);
        Read(spend, "keepCoins", p.keepCoins);
        Read(spend, "skinRate", p.skinRate);
        Read(j.value("ads", empty), "rewardedRate", p.rewardedRate);
        Read(j.value("giveUp", empty), "failsOnOneStage", p.giveUpAfterFails);
    } catch (const nlohmann::json::exception& e) {
        out.error = "POLICY: " + where + ": " + e.what();
        return out;
    }
    // Each call overwrites the error, so with several bad values the last check that fails is the
    // one reported.
    auto bad = [&](const std::string& what) { out.error = "POLICY: " + where + ": " + what; };
    for (const std::string& kind : p.spendOrder) {
        bool known = false;
        for (const char* k : kUpgradeKinds) known = known || kind == k;
        if (!known) bad("spend.order has \"" + kind + "\"; the kinds are ATTACK, HP, INK, OFF_COIN");
    }
    auto rate = [](float r) { return r >= 0 && r <= 1; };
    if (p.name.empty()) bad("name is missing");
    if (p.propsLinked < 1) bad("draw.propsLinked must be at least 1");
    if (p.strokeSteps < 1) bad("draw.strokeSteps must be at least 1");
    if (!rate(p.powerRate) || !rate(p.skinRate) || !rate(p.rewardedRate)) bad("rates lie between 0 and 1");
    // The period divides the phase in FightBattle, so zero would be a division by zero there.
    // pressFrames may be 0: close by, the finger then stays up.
    if (p.battle.period < 1 || p.battle.pressFrames < 0 || p.battle.reactionFrames < 0 ||
        p.battle.stallTurns < 0)
        bad("battle.period must be at least 1, pressFrames, reactionFrames and stallTurns at least 0");
    if (p.giveUpAfterFails < 1) bad("giveUp.failsOnOneStage must be at least 1");
    return out;
}

PolicyLoad LoadPolicy(const std::string& nameOrFile, const std::filesystem::path& shippedDir) {
    std::filesystem::path file = nameOrFile;
    // "casual" becomes casual.json in the shipped folder, while "casual.json" and "my/casual" are
    // opened as given.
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
