// The process-wide statics of the game as a new launch has them (shared with the balance simulator).
#pragma once
#include "apps/autoplay/LaunchStatics.h"

namespace inkduel_test {

using autoplay::ResetLaunchStatics;

}  // namespace inkduel_test
