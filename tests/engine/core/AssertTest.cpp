// The engine's assert names the subsystem and what must hold, and is on wherever NDEBUG is not defined.
#include <gtest/gtest.h>

#include "engine/core/Assert.h"

namespace {

int Checked(int v) {
    INKDUEL_ASSERT(v > 0, "TEST", "a positive value");
    return v;
}

}  // namespace

TEST(AssertTest, AHoldingConditionPassesThrough) {
    EXPECT_EQ(Checked(3), 3);
}

#ifndef NDEBUG
TEST(AssertTest, ABrokenConditionStopsWithSubsystemMessageAndPlace) {
    EXPECT_DEATH(Checked(-1), "TEST: a positive value \\(.*AssertTest.cpp:[0-9]+: v > 0\\)");
}
#endif
