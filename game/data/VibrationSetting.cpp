/*
 * Reads the stored switch; any nonzero value counts as on.
 */
#include "game/data/VibrationSetting.h"

#include "engine/platform/Platform.h"

bool vibration_setting::IsOn() {
    return engine::Settings().GetInt(kKey, 1) != 0;
}
