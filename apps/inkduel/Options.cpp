/*
 * Turns the argument list into an AppOptions by one walk from left to right, and names the folder
 * for saved data when no option gives one. Each argument is matched by its exact spelling; an
 * option that takes a value consumes the following argument as well. Numbers and sizes go through
 * two strict helpers that refuse trailing text. The first bad argument ends the walk with the
 * error set, and the options read before it stay in the result, so a caller must look at the error
 * first.
 */
#include "apps/inkduel/Options.h"

#include <charconv>
#include <cstdlib>

#include "apps/inkduel/Script.h"
#include "engine/time/WallClock.h"

namespace {

// Succeeds only when the whole text is one decimal number: from_chars skips no spaces and takes no
// plus sign, and the end check refuses a tail, so "12a", " 12" and "" fail. A number too large for
// long long comes back as an error code, not a wrapped value.
bool ParseInt(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. The outputs are written only after both sides pass, so a refused size leaves
// the caller's values alone.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
    // The range is checked while the numbers are still long long, so the casts below cannot lose
    // digits.
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// ParseOptions does not read this text, so an option added there has to be added here by hand.
std::string UsageText() {
    return "usage: inkduel [--data-dir DIR] [--headless] [--script FILE] [--frames N] [--seed N] "
           "[--fixed-dt]\n"
           "               [--start-time EPOCH|ISO] [--tables DIR] [--remote-config FILE] [--screenshot "
           "FILE.png]\n"
           "               [--dump-state FILE.json] [--debug-panel] [--window WxH] [--analytics FILE]\n"
           "               [--no-render-effects] [--larger-text] [--calmer-motion] [--lang CODE]\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps the loop's own index, so the value is not read again as an option. `a` still
        // refers to the option's name after the step. Whatever follows is taken, even with leading
        // dashes: "--script --headless" names a script called "--headless".
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fixed-dt") {
            o.fixedDt = true;
        } else if (a == "--debug-panel") {
            o.debugPanel = true;
        } else if (a == "--no-render-effects") {
            o.renderOnlyEffects = false;
        } else if (a == "--larger-text") {
            o.largerText = true;
        } else if (a == "--calmer-motion") {
            o.calmerMotion = true;
        } else if (a == "--has-window") {
            o.hasWindowQuery = true;
        } else if (a == "--data-dir" || a == "--script" || a == "--tables" || a == "--remote-config" ||
                   a == "--screenshot" || a == "--dump-state" || a == "--analytics") {
            // An empty value is refused because an empty path in AppOptions already means that the
            // option was not given.
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "option " + a + " needs a non-empty value";
                return r;
            }
            if (a == "--data-dir") o.dataDir = v;
            if (a == "--script") o.script = v;
            if (a == "--tables") o.tables = v;
            if (a == "--remote-config") o.remoteConfig = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--dump-state") o.dumpState = v;
            if (a == "--analytics") o.analytics = v;
        } else if (a == "--lang") {
            if (!value(v)) return r;
            // A language code of the string table's kind ("de", "pt-BR"); which ones exist is the
            // table's business, checked when it is read.
            bool code =
                !v.empty() && v.size() <= 16 &&
                v.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") ==
                    std::string::npos;
            if (!code) {
                r.error = "option --lang: '" + v + "' is not a language code";
                return r;
            }
            o.lang = v;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long long n = 0;
            // Zero is accepted here, though a script's frames start at 1. The upper bound keeps
            // the cast to int exact.
            if (!ParseInt(v, n) || n < 0 || n > kMaxScriptFrame) {
                r.error = "option --frames: '" + v + "' is not a frame count from 0 to " +
                          std::to_string(kMaxScriptFrame);
                return r;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return r;
            long long n = 0;
            // Parsed as a signed number, so the largest seed accepted is 9223372036854775807, not
            // the full range of uint64_t.
            if (!ParseInt(v, n) || n < 0) {
                r.error = "option --seed: '" + v + "' is not a non-negative integer";
                return r;
            }
            o.seed = static_cast<uint64_t>(n);
            // Tells an explicit "--seed 0" from no seed at all, since both leave the value 0.
            o.seedGiven = true;
        } else if (a == "--start-time") {
            if (!value(v)) return r;
            o.startTime = engine::WallClock::ParseStartTime(v);
            if (!o.startTime) {
                r.error = "option --start-time: '" + v +
                          "' is neither seconds since 1970 nor a time like 2026-01-01T00:00:00Z";
                return r;
            }
        } else if (a == "--window") {
            if (!value(v)) return r;
            // A size outside 16 to 16384 on either side ends in this same message.
            if (!ParseSize(v, o.windowWidth, o.windowHeight)) {
                r.error = "option --window: '" + v + "' is not WIDTHxHEIGHT";
                return r;
            }
        } else {
            r.error = "unknown option: " + a;
            return r;
        }
    }
    return r;
}

// A variable that is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would give a
// path relative to the working folder. That relative path is used only when HOME is no help
// either.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "inkduel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "inkduel";
    return std::filesystem::path("inkduel-data");
}
