// The player's vibration switch, kept in the settings store: the options panel turns it, the hub reads it
// before it shakes the phone.
#pragma once

namespace vibration_setting {
inline constexpr const char* kKey = "vibration";
// True unless the player switched vibration off.
bool IsOn();
}  // namespace vibration_setting
