// Runs of the program repeat exactly: the same seed, script and start time give the same state and the
// same analytics log, and the game's calendar (offline pay, visit times, event times) follows the frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "apps/inkduel/App.h"
#include "engine/platform/Files.h"
#include "tests/support/DuelScript.h"
#include "tests/support/FreshLaunch.h"

namespace fs = std::filesystem;

namespace {

constexpr double kStart = 1767225600;  // 2026-01-01T00:00:00Z

class DeterminismTest : public ::testing::Test {
protected:
    fs::path dir;
    DeterminismTest() {
        dir = fs::temp_directory_path() / ("inkduel-determinism-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DeterminismTest() override { fs::remove_all(dir); }

    struct Outcome {
        std::string dump;
        std::string analytics;
    };
    // One launch on the data folder `data`; a fresh folder unless `keep`.
    Outcome Launch(const std::string& startTime, int frames, const fs::path& script, bool keep = false,
                   bool renderOnlyEffects = true) {
        fs::path data = dir / "data";
        if (!keep) fs::remove_all(data);
        fs::remove(dir / "end.json");
        fs::remove(data / "analytics.jsonl");
        inkduel_test::ResetLaunchStatics();
        std::vector<std::string> args = {
            "--headless", "--fixed-dt",           "--seed",       "11",
            "--data-dir", data.string(),          "--start-time", startTime,
            "--frames",   std::to_string(frames), "--dump-state", (dir / "end.json").string()};
        if (!script.empty()) args.insert(args.end(), {"--script", script.string()});
        if (!renderOnlyEffects) args.push_back("--no-render-effects");
        EXPECT_EQ(RunApp(args), 0);
        return {engine::Files::ReadText(dir / "end.json").value_or(""),
                engine::Files::ReadText(data / "analytics.jsonl").value_or("")};
    }
    // `before`, then a stroke through the props (ATTACHED and POWER UP over the lines), the fight, and
    // every four seconds a walk in and a stand to hit, until `frames`.
    fs::path DuelToEndScript(const std::string& name, int frames, const std::string& before = "") {
        fs::path p = dir / name;
        std::ofstream out(p);
        out << before
            << "{\"frame\":40,\"down\":[360,236]}\n{\"frame\":42,\"move\":[400,300]}\n"
               "{\"frame\":44,\"move\":[457,324]}\n{\"frame\":46,\"move\":[450,420]}\n"
               "{\"frame\":48,\"move\":[484,501]}\n{\"frame\":50,\"up\":[484,501]}\n"
               "{\"frame\":55,\"tap\":\"OnTouchFight\"}\n";
        for (int start = 80; start < frames; start += 240) {
            out << "{\"frame\":" << start << ",\"down\":[200,400]}\n";
            for (int k = 1; k <= 10; ++k)
                out << "{\"frame\":" << start + k << ",\"move\":[" << 200 + 20 * k << ",400]}\n";
            out << "{\"frame\":" << start + 90 << ",\"up\":[400,400]}\n";
        }
        return p;
    }
    fs::path DuelScript() {
        // Draws from the weapon base through its props, then starts the duel.
        fs::path p = dir / "duel.jsonl";
        std::ofstream(p) << inkduel_test::StrokeAndFightLines();
        return p;
    }
};

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) out.push_back(nlohmann::json::parse(text.substr(at, end - at)));
        at = end + 1;
    }
    return out;
}

TEST_F(DeterminismTest, SameSeedScriptAndStartGiveIdenticalDumpsAndAnalytics) {
    fs::path script = DuelScript();
    Outcome first = Launch("2026-01-01T00:00:00Z", 240, script);
    Outcome second = Launch("2026-01-01T00:00:00Z", 240, script);
    ASSERT_FALSE(first.dump.empty());
    EXPECT_EQ(nlohmann::json::parse(first.dump)["gameState"], "BATTLE");  // the script really duels
    EXPECT_EQ(first.dump, second.dump);
    EXPECT_EQ(first.analytics, second.analytics);

    // Event times are the start plus the frames played, not the machine's clock.
    std::vector<nlohmann::json> events = Lines(first.analytics);
    ASSERT_GE(events.size(), 3u);
    double last = kStart;
    for (const auto& e : events) {
        double t = e["time"].get<double>();
        EXPECT_GE(t, last) << e.dump();
        EXPECT_LE(t, kStart + 240.0 / 60 + 1e-6) << e.dump();
        last = t;
    }
    EXPECT_EQ(nlohmann::json::parse(first.dump)["profile"]["lastLoginTime"].get<std::string>().size(), 14u);
}

TEST_F(DeterminismTest, TheDrawnOnlyEffectsChangeNothingARunPlays) {
    // Fingers held on buttons, a refused upgrade (no coins yet), the options opened and closed, a
    // stroke and the duel: every effect that is drawn only has its turn.
    fs::path script = dir / "feel.jsonl";
    std::ofstream(script) << "{\"frame\":20,\"down\":[272,800]}\n"  // the ink upgrade, held
                             "{\"frame\":26,\"up\":[272,800]}\n"
                             "{\"frame\":30,\"tap\":\"OnTouchSettings\"}\n"
                             "{\"frame\":32,\"down\":[632,1147]}\n"  // the options' close button
                             "{\"frame\":35,\"up\":[632,1147]}\n"
                          << inkduel_test::StrokeAndFightLines();
    Outcome with = Launch("2026-01-01T00:00:00Z", 240, script);
    Outcome without = Launch("2026-01-01T00:00:00Z", 240, script, false, false);
    ASSERT_FALSE(with.dump.empty());
    nlohmann::json dump = nlohmann::json::parse(with.dump);
    EXPECT_EQ(dump["gameState"], "BATTLE");
    EXPECT_FALSE(dump["widgets"].empty());
    EXPECT_EQ(with.dump, without.dump);  // state, profile and widgets
    EXPECT_EQ(with.analytics, without.analytics);
}

TEST_F(DeterminismTest, TheReadingAndMotionChoicesChangeNothingADuelToItsEndPlays) {
    // The player's choices as a restart finds them in settings.json, against none made.
    fs::path script = DuelToEndScript("duel-choices.jsonl", 1800,
                                      "{\"frame\":30,\"tap\":\"OnTouchSettings\"}\n"
                                      "{\"frame\":33,\"tap\":\"OnTouchSettingsClose\"}\n");
    Outcome plain = Launch("2026-01-01T00:00:00Z", 1800, script);
    ASSERT_FALSE(plain.dump.empty());
    EXPECT_FALSE(plain.analytics.empty());
    const struct {
        const char* settings;
        const char* what;
    } choices[] = {{"{\"calmerMotion\":1}", "calmer motion"},
                   {"{\"largerText\":1}", "larger text"},
                   {"{\"calmerMotion\":1,\"largerText\":1}", "both"}};
    for (const auto& c : choices) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "settings.json") << c.settings;
        Outcome chosen = Launch("2026-01-01T00:00:00Z", 1800, script, true);
        EXPECT_EQ(plain.dump, chosen.dump) << c.what;  // state, profile and widgets
        EXPECT_EQ(plain.analytics, chosen.analytics) << c.what;
    }
}

TEST_F(DeterminismTest, OfflinePayCountsTheHoursBetweenTwoStartTimes) {
    nlohmann::json first = nlohmann::json::parse(Launch("1767225600", 10, {}).dump);
    EXPECT_EQ(first["profile"]["coin"], 0);
    // Three hours later: five coins an hour at offline level 0.
    Outcome launch = Launch("1767236400", 10, {}, true);
    nlohmann::json later = nlohmann::json::parse(launch.dump);
    EXPECT_EQ(later["profile"]["coin"], 15);
    EXPECT_NE(later["profile"]["lastLoginTime"], first["profile"]["lastLoginTime"]);
    // The payment is reported once, with the player's stage as the user level.
    int reports = 0;
    for (const auto& e : Lines(launch.analytics)) {
        if (e["name"] != "asset") continue;
        ++reports;
        EXPECT_EQ(e["user"]["user_level"], "1") << e.dump();
        EXPECT_DOUBLE_EQ(e["time"].get<double>(), 1767236400 + 1.0 / 60) << e.dump();
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(DeterminismTest, AStartTimeThatIsNoTimeIsABadArgument) {
    EXPECT_EQ(RunApp({"--headless", "--data-dir", (dir / "data").string(), "--start-time", "tomorrow"}), 2);
}

TEST_F(DeterminismTest, TheKnockOutBeatAndTheFloatingTextsChangeNothingADuelToItsEndPlays) {
    // A stroke through the props (ATTACHED and POWER UP over the lines), then walks in and stands to
    // hit until the duel ends: the hit numbers pop, the knock-out bursts and the win has its confetti.
    fs::path script = DuelToEndScript("duel-to-end.jsonl", 2400);
    Outcome with = Launch("2026-01-01T00:00:00Z", 2400, script);
    Outcome without = Launch("2026-01-01T00:00:00Z", 2400, script, false, false);
    ASSERT_FALSE(with.dump.empty());
    nlohmann::json dump = nlohmann::json::parse(with.dump);
    EXPECT_EQ(dump["gameState"], "END") << "the duel did not end";
    bool winShown = false;
    for (const auto& w : dump["widgets"])
        winShown |= w["path"] == "INGAME/win/victory" && w["active"] == true;
    EXPECT_TRUE(winShown) << "no win, so no confetti";
    EXPECT_EQ(with.dump, without.dump);  // state, profile and widgets
    EXPECT_EQ(with.analytics, without.analytics);
}

}  // namespace
