// Policies are data: the shipped ones load, and a bad file is refused with what and where.
#include "apps/inkduel-sim/Policy.h"
#include "tests/scenarios/sim/SimFixture.h"
#include "tests/support/TestPaths.h"

namespace {

const std::filesystem::path kShipped = inkduel_test::SourceDir() / "apps/inkduel-sim/policies";

TEST(PolicyTest, TheThreeShippedPoliciesLoadAndDiffer) {
    PolicyLoad casual = LoadPolicy("casual", kShipped), skilled = LoadPolicy("skilled", kShipped),
               spender = LoadPolicy("spender", kShipped);
    ASSERT_EQ(casual.error, "");
    ASSERT_EQ(skilled.error, "");
    ASSERT_EQ(spender.error, "");
    EXPECT_EQ(casual.policy.name, "casual");
    EXPECT_LT(skilled.policy.aimNoise, casual.policy.aimNoise);
    EXPECT_LT(skilled.policy.battle.reactionFrames, casual.policy.battle.reactionFrames);
    EXPECT_GT(skilled.policy.propsLinked, casual.policy.propsLinked);
    EXPECT_EQ(spender.policy.rewardedRate, 1.0f);
    EXPECT_GT(spender.policy.skinRate, 0.f);
}

TEST(PolicyTest, ABadPolicyIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"draw": {}})", "name is missing"},
        {R"({"name": "x", "spend": {"order": ["ATTACK", "SWORD"]}})", "\"SWORD\""},
        {R"({"name": "x", "ads": {"rewardedRate": 1.5}})", "rates lie between 0 and 1"},
        {R"({"name": "x", "draw": {"propsLinked": 0}})", "propsLinked"},
        {R"({"name": "x", "giveUp": {"failsOnOneStage": 0}})", "failsOnOneStage"},
        {R"({"name": "x", "battle": {"period": 0}})", "battle.period"},
        {R"({"name": "x", "draw": {"aimNoise": "lots"}})", "POLICY: mine.json"},
        {R"({"name": )", "POLICY: mine.json"},
    };
    for (const Case& c : cases) {
        PolicyLoad load = ParsePolicy(c.text, "mine.json");
        EXPECT_NE(load.error.find(c.message), std::string::npos) << c.text << " → " << load.error;
        EXPECT_EQ(load.error.rfind("POLICY: mine.json", 0), 0u) << load.error;
    }
    EXPECT_NE(LoadPolicy("reckless", kShipped).error.find("cannot read"), std::string::npos);
}

}  // namespace
