// The player's reading and motion choices, kept in the settings store and handed to the render module:
// larger text (interface texts at 1.25 times their size where their boxes allow) and calmer motion (the
// drawn-only effects off; nothing that plays changes). Until the player chooses, what the render module
// was started with decides, so a system's own wish (the page's font size, reduced motion) is the default.
#pragma once

namespace accessibility {

inline constexpr const char* kLargerTextKey = "largerText";
inline constexpr const char* kCalmerMotionKey = "calmerMotion";
inline constexpr float kLargerTextScale = 1.25f;

bool LargerTextOn();
bool CalmerMotionOn();
void SetLargerText(bool on);
void SetCalmerMotion(bool on);
// Hands the kept choices to the render module (none: nothing to do).
void Apply();

}  // namespace accessibility
