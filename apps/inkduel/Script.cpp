/*
 * Reads an automation script into a list of actions ordered by frame. The file's text is cut into
 * lines, each line is parsed as JSON on its own, and one object becomes one action after its
 * frame, its single action key and its value are checked. The first bad line stops the load and
 * leaves an error text with no actions, so a script is taken whole or not at all. Sorting comes
 * last, once every line has passed.
 */
#include "apps/inkduel/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/platform/Files.h"
#include "engine/platform/JsonBounds.h"
#include "engine/platform/Log.h"

namespace {

using Json = nlohmann::json;

// `out` is assigned only when both numbers pass, so a refused point leaves the action's default in
// place.
bool ReadPoint(const Json& v, engine::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    // A number beyond the float range would become infinity.
    double x = v[0].get<double>(), y = v[1].get<double>();
    auto fits = [](double d) {
        return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
    };
    if (!fits(x) || !fits(y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Fills `a` from one object; answers an error text or "".
std::string ReadAction(const Json& j, ScriptAction& a) {
    if (!j.is_object()) return "not a JSON object";
    // Checked as a 64-bit number before it narrows to an int frame.
    const Json* f = j.contains("frame") ? &j["frame"] : nullptr;
    // A non-negative number may be held unsigned and can exceed int64_t: 18446744073709551615 read
    // as signed would turn into -1. It is therefore compared as uint64_t first. A fraction such as
    // 5.0 is not an integer to the library and is refused.
    bool inRange = f && f->is_number_integer() &&
                   (f->is_number_unsigned() ? f->get<uint64_t>() <= static_cast<uint64_t>(kMaxScriptFrame)
                                            : f->get<int64_t>() >= 1 && f->get<int64_t>() <= kMaxScriptFrame);
    // The unsigned comparison above lets 0 through; the second test stops it. It runs only after
    // the range is known to fit, so reading as int64_t is exact.
    if (!inRange || f->get<int64_t>() < 1)
        return "\"frame\" must be a frame number from 1 to " + std::to_string(kMaxScriptFrame);
    a.frame = static_cast<int>(f->get<long long>());
    // Counts the action keys present, whether or not their values are good. The helpers below add
    // to it, and an object with both "down" and "up" ends at 2 and is refused.
    int kinds = 0;
    std::string err;
    // The key is looked up with contains() first, because operator[] on a const object must not be
    // given a missing key.
    auto text = [&](const char* key, ScriptAction::Kind kind) {
        if (!j.contains(key)) return;
        ++kinds;
        a.kind = kind;
        if (!j[key].is_string() || j[key].get<std::string>().empty())
            err = std::string("\"") + key + "\" needs a text";
        else
            a.value = j[key].get<std::string>();
    };
    auto point = [&](const char* key, ScriptAction::Kind kind) {
        if (!j.contains(key)) return;
        ++kinds;
        a.kind = kind;
        if (!ReadPoint(j[key], a.point)) err = std::string("\"") + key + "\" needs [x, y] of finite numbers";
    };
    point("down", ScriptAction::Kind::Down);
    point("move", ScriptAction::Kind::Move);
    point("up", ScriptAction::Kind::Up);
    text("key", ScriptAction::Kind::Key);
    text("tap", ScriptAction::Kind::Tap);
    text("screenshot", ScriptAction::Kind::Screenshot);
    text("dump", ScriptAction::Kind::Dump);
    text("ads", ScriptAction::Kind::Ads);
    text("close", ScriptAction::Kind::Close);
    if (j.contains("text")) {
        ++kinds;
        a.kind = ScriptAction::Kind::Text;
        const Json& t = j["text"];
        if (!t.is_array() || t.size() != 2 || !t[0].is_string() || !t[1].is_string())
            err = "\"text\" needs [field, text]";
        else
            a.value = t[0].get<std::string>(), a.text = t[1].get<std::string>();
    }
    // A malformed value is reported ahead of a wrong number of actions, as it names the key at
    // fault.
    if (!err.empty()) return err;
    if (kinds != 1)
        return "needs exactly one action (down, move, up, key, tap, text, screenshot, dump, ads, close)";
    // Catches a stray key beside a valid action, such as "fram" next to "frame" and "tap". A
    // misspelt action key standing alone has already failed the count above.
    for (const auto& item : j.items()) {
        static const char* known[] = {"frame", "down",       "move", "up",  "key",  "tap",
                                      "text",  "screenshot", "dump", "ads", "close"};
        const std::string& key = item.key();
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return key == k; }))
            return "unknown key " + engine::Log::Quote(key);
    }
    // Kinds with a fixed set of values are checked at load, so a misspelt one stops the run before
    // its first frame instead of midway.
    if (a.kind == ScriptAction::Kind::Key && a.value != "escape")
        return "unknown key name " + engine::Log::Quote(a.value);
    if (a.kind == ScriptAction::Kind::Ads && a.value != "fill" && a.value != "nofill")
        return "\"ads\" must be \"fill\" or \"nofill\"";
    if (a.kind == ScriptAction::Kind::Close && a.value != "ad") return "\"close\" must be \"ad\"";
    return "";
}

}  // namespace

// `name` serves only the error messages; no file is opened here.
ScriptLoadResult ParseScript(const std::string& text, const std::string& name) {
    ScriptLoadResult r;
    int line = 0;
    // Line by line, as getline splits: a last line without its newline counts, no empty one after it.
    for (size_t at = 0; at < text.size();) {
        // Without a further newline, find answers npos and min turns it into the text's size. For
        // "a\nb" the second line runs from 2 to 3, and the next start, 4, ends the loop.
        size_t end = std::min(text.find('\n', at), text.size());
        std::string lineText = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank lines are skipped, so the number in a message matches the line in
        // the file.
        ++line;
        // The '\r' makes the blank lines of a file with Windows line ends count as blank too.
        if (lineText.find_first_not_of(" \t\r") == std::string::npos) continue;
        ScriptAction a;
        a.line = line;
        Json j = engine::ParseBoundedJson<Json>(lineText);
        std::string err = j.is_discarded() ? "not valid JSON (or nested deeper than " +
                                                 std::to_string(engine::kMaxJsonDepth) + ")"
                                           : ReadAction(j, a);
        if (!err.empty()) {
            r.error = "script " + name + " line " + std::to_string(line) + ": " + err;
            r.script.actions.clear();
            return r;
        }
        r.script.actions.push_back(std::move(a));
    }
    // The sort has to be stable to keep file order within a frame: lines for frames 5, 2, 5 become
    // 2, 5, 5 with the first line's 5 ahead of the third's. Script::LastFrame relies on this
    // order, as it reads the last element.
    std::stable_sort(r.script.actions.begin(), r.script.actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.frame < y.frame; });
    return r;
}

// A failed read gives an error without a line number. An empty file is no error: it yields a
// script with no actions.
ScriptLoadResult LoadScript(const std::filesystem::path& file) {
    engine::Files::ReadResult read = engine::Files::Read(file, kMaxScriptBytes);
    if (read.status != engine::Files::ReadStatus::Ok) {
        ScriptLoadResult r;
        r.error = "script " + file.string() + ": cannot be read";
        if (!read.error.empty()) r.error += " (" + read.error + ")";
        return r;
    }
    return ParseScript(read.text, file.string());
}
