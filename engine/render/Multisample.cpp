/*
 * Picks the sample count by looking for known software rasterizer names as lower-case substrings
 * of the driver's renderer string.
 */
#include "engine/render/Multisample.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view name : {"llvmpipe", "softpipe", "swiftshader"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

int ChooseSamples(int requested, bool onSoftwareGl, std::string_view glRenderer) {
    if (requested <= 1) return 0;
    // With the setting off, 4 requested samples become 0 on llvmpipe; with it on, the string is
    // not even searched.
    if (!onSoftwareGl && IsSoftwareGlRenderer(glRenderer)) return 0;
    return requested;
}

}  // namespace engine
