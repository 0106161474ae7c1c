// The automation script reader: a script either loads with every action inside the frame range and at
// finite points, or is refused with one message naming the line.
#include <cmath>

#include "apps/inkduel/Script.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

void Script(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ScriptLoadResult r = ParseScript(text, "fuzz.jsonl");
    if (!r.error.empty()) {
        FUZZ_CHECK(r.error.rfind("script fuzz.jsonl line ", 0) == 0);
        FUZZ_CHECK(r.script.actions.empty());
        return;
    }
    int previous = 0;
    for (const ScriptAction& a : r.script.actions) {
        FUZZ_CHECK(a.frame >= 1 && a.frame <= kMaxScriptFrame);
        FUZZ_CHECK(a.frame >= previous);
        FUZZ_CHECK(std::isfinite(a.point.x) && std::isfinite(a.point.y));
        FUZZ_CHECK(a.line >= 1);
        previous = a.frame;
    }
    FUZZ_CHECK(r.script.LastFrame() <= kMaxScriptFrame);
}

}  // namespace fuzz
