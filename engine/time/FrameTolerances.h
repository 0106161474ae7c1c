// The frame loop's tolerances, by name. Only the engine's own frame code uses them.
#pragma once

namespace engine::frame {

// A long frame runs at most this many fixed steps, so a slow frame cannot spiral into slower ones.
inline constexpr int kMaxFixedStepsPerFrame = 8;
// Float rounding of the accumulator must not drop a step that is due (60 frames of 1/60 s are 50 steps).
inline constexpr float kFixedStepSlack = 1e-5f;
// Delayed calls, waits and timed destruction fall due when time reaches them, up to rounding of the
// double clock.
inline constexpr double kDueSlack = 1e-9;
// A repeating call never repeats faster than this, so a zero rate cannot lock a frame.
inline constexpr float kMinRepeatRate = 1e-4f;

}  // namespace engine::frame
