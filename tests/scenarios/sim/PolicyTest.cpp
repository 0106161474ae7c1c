// Policies are data: the shipped ones load, and a bad file is refused with what and where.
#include "apps/inkduel-sim/Policy.h"
#include "tests/scenarios/sim/SimFixture.h"
#include "tests/support/TestPaths.h"

namespace {

const std::filesystem::path kShipped = inkduel_test::SourceDir() / "apps/inkduel-sim/policies";

TEST(PolicyTest, TheThreeShippedPoliciesLoadAndDiffer) {
    PolicyLoad casual = LoadPolicy("casual", kShipped), skilled = LoadPolicy("skilled", kShipped),
               spender = LoadPolicy("spender", kShipped);
    // An empty error is how a load reports success. These checks are fatal because the comparisons
    // below mean nothing for a policy that did not load.
    ASSERT_EQ(casual.error, "");
    ASSERT_EQ(skilled.error, "");
    ASSERT_EQ(spender.error, "");
    EXPECT_EQ(casual.policy.name, "casual");
    // Skilled is compared with casual rather than with fixed numbers, so the shipped values can be
    // tuned freely as long as their order holds.
    EXPECT_LT(skilled.policy.aimNoise, casual.policy.aimNoise);
    EXPECT_LT(skilled.policy.battle.reactionFrames, casual.policy.battle.reactionFrames);
    EXPECT_GT(skilled.policy.propsLinked, casual.policy.propsLinked);
    // Exact comparison works here because 1.0f has no rounding error.
    EXPECT_EQ(spender.policy.rewardedRate, 1.0f);
    EXPECT_GT(spender.policy.skinRate, 0.f);
    // The skilled player keeps its upgrade levels even rather than buying one kind only.
    EXPECT_EQ(skilled.policy.spendRule, SpendRule::LowestLevel);
    EXPECT_EQ(casual.policy.spendRule, SpendRule::Cheapest);
}

TEST(PolicyTest, ABadPolicyIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Except where the name itself is under test, each text has a valid name, so the fault being
    // tested is the one reported. The "lots" text comes twice: once for the file label, once for
    // the key and the expected type.
    const Case cases[] = {
        {R"({"draw": {}})", "name is missing"},
        {R"({"name": "x", "spend": {"order": ["ATTACK", "SWORD"]}})", "\"SWORD\""},
        {R"({"name": "x", "ads": {"rewardedRate": 1.5}})", "rates lie between 0 and 1"},
        {R"({"name": "x", "draw": {"propsLinked": 0}})", "propsLinked"},
        {R"({"name": "x", "giveUp": {"failsOnOneStage": 0}})", "failsOnOneStage"},
        {R"({"name": "x", "battle": {"period": 0}})", "battle.period"},
        {R"({"name": "x", "draw": {"aimNoise": "lots"}})", "POLICY: mine.json"},
        {R"({"name": )", "POLICY: mine.json"},
        // Every key is one the simulator reads, of the type it reads: a misspelt key is no default.
        {R"({"name": "x", "draw": {"aimNoize": 3}})", "unknown key \"draw.aimNoize\""},
        {R"({"name": "x", "spending": {}})", "unknown key \"spending\""},
        {R"({"name": "x", "draw": {"aimNoise": "lots"}})", "draw.aimNoise must be a number"},
        {R"({"name": "x", "draw": {"propsLinked": 1.5}})", "draw.propsLinked must be a whole number"},
        {R"({"name": "x", "spend": {"cheapestFirst": 1}})", "spend.cheapestFirst must be true or false"},
        {R"({"name": "x", "spend": {"rule": "random"}})", "spend.rule must be \"cheapest\""},
        {R"({"name": "x", "spend": {"order": "ATTACK"}})", "spend.order must be a list"},
        {R"({"name": "x", "battle": 3})", "battle must be an object"},
        {R"({"name": 7})", "name must be a string"},
    };
    for (const Case& c : cases) {
        // Parses the text directly, with no file on disk; mine.json is only the label that the
        // error must carry.
        PolicyLoad load = ParsePolicy(c.text, "mine.json");
        EXPECT_NE(load.error.find(c.message), std::string::npos) << c.text << " → " << load.error;
        // rfind with position 0 can match only at the very start, so the result is 0 for a message
        // that begins with the label and npos otherwise.
        EXPECT_EQ(load.error.rfind("POLICY: mine.json", 0), 0u) << load.error;
    }
    // No shipped policy has this name, so the load fails at reading, before any parsing.
    EXPECT_NE(LoadPolicy("reckless", kShipped).error.find("cannot read"), std::string::npos);
}

}  // namespace
