/*
 * Turns the argument list into a SimCommand and supplies the usage text. ParseSimCommand picks the
 * verb, walks the remaining words once with a shared index, then checks what the options need of
 * each other. The first problem ends parsing with an error text, and kind may already be set by
 * then, so callers have to look at error before acting on kind.
 */
#include "apps/inkduel-sim/SimOptions.h"

#include <charconv>

#include "engine/time/WallClock.h"

namespace {

// The whole text has to be the number: "12x" parses as 12 but stops early and is refused, as are
// an empty text and a value outside T's range. `out` may have been written even when the answer is
// false.
template <class T>
bool Number(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::string SimUsage() {
    return "usage:\n"
           "  inkduel-sim run --players N --stages S [--table A|B | --tables DIR] [--policy NAME|FILE]\n"
           "                  [--seed K] [--jobs J] [--shard I/M] [--screen WxH] [--start-time T] "
           "[--no-progress]\n"
           "                  [--force | --resume] --out DIR\n"
           "  inkduel-sim merge SHARD_DIR... [--force] --out DIR\n"
           "  inkduel-sim report LOG_OR_DIR... [--compare A B] --out report.html\n";
}

SimCommand ParseSimCommand(const std::vector<std::string>& args) {
    SimCommand c;
    if (args.empty() || args[0] == "--help" || args[0] == "help") return c;
    const std::string& verb = args[0];
    auto fail = [&](const std::string& e) {
        c.error = e;
        return c;
    };
    if (verb == "run")
        c.kind = SimCommand::Kind::Run;
    else if (verb == "report")
        c.kind = SimCommand::Kind::Report;
    else if (verb == "merge")
        c.kind = SimCommand::Kind::Merge;
    else
        return fail("unknown command \"" + verb + "\"");
    SimRunOptions& r = c.run;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the option's value, so the loop does not read that word again as an
        // option. It fails when the option is the last word.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        bool isRun = c.kind == SimCommand::Kind::Run;
        if (a == "--out") {
            if (!value(v)) return fail("--out needs a path");
            // Stored for all three commands, which saves a choice by kind here; without --out the
            // report keeps its default name.
            r.out = c.merge.out = c.report.out = v;
        } else if (isRun && (a == "--players" || a == "--stages" || a == "--jobs")) {
            int n = 0;
            if (!value(v) || !Number(v, n) || n < 1) return fail(a + " needs a whole number of at least 1");
            (a == "--players" ? r.players : a == "--stages" ? r.stages : r.jobs) = n;
        } else if (isRun && a == "--seed") {
            if (!value(v) || !Number(v, r.seed)) return fail("--seed needs a whole number");
        } else if (isRun && a == "--table") {
            if (!value(v) || (v != "A" && v != "B")) return fail("--table is A or B");
            r.table = v[0];
        } else if (isRun && a == "--tables") {
            if (!value(v)) return fail("--tables needs a folder");
            r.tables = v;
        } else if (isRun && a == "--policy") {
            if (!value(v)) return fail("--policy needs a name or a file");
            r.policy = v;
        } else if (isRun && a == "--shard") {
            // For "2/8" the slash is at 1, giving shard 2 of 8; "9/8" parses but fails the range
            // test. A missing value becomes npos and gets the same message.
            size_t slash = value(v) ? v.find('/') : std::string::npos;
            if (slash == std::string::npos || !Number(v.substr(0, slash), r.shard) ||
                !Number(v.substr(slash + 1), r.shards) || r.shards < 1 || r.shard < 1 || r.shard > r.shards)
                return fail("--shard is I/M with 1 <= I <= M");
        } else if (isRun && a == "--screen") {
            size_t x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !Number(v.substr(0, x), r.screenWidth) ||
                !Number(v.substr(x + 1), r.screenHeight) || r.screenWidth < 90 || r.screenHeight < 160)
                return fail("--screen is WxH, at least 90x160");
        } else if (isRun && a == "--start-time") {
            if (!value(v) || !engine::WallClock::ParseStartTime(v))
                return fail("--start-time is seconds since 1970 or an ISO 8601 time (2026-01-01T00:00:00Z)");
            // The parse above only checks; the text is kept as typed.
            r.startTime = v;
        } else if (isRun && a == "--no-progress") {
            r.progress = false;
        } else if (isRun && a == "--force") {
            r.force = true;
        } else if (c.kind == SimCommand::Kind::Merge && a == "--force") {
            c.merge.force = true;
        } else if (isRun && a == "--resume") {
            r.resume = true;
        } else if (c.kind == SimCommand::Kind::Report && a == "--compare") {
            // With --compare at index 1 the two runs are words 2 and 3, so args must hold at least
            // four words.
            if (i + 2 >= args.size()) return fail("--compare needs two runs");
            c.report.compare = {args[i + 1], args[i + 2]};
            i += 2;
        } else if (!isRun && !a.starts_with("--")) {
            (c.kind == SimCommand::Kind::Merge ? c.merge.shards : c.report.inputs).push_back(a);
        } else {
            // run takes no bare words, so a stray one ends up here too; merge and report collect
            // theirs as paths.
            return fail("unknown option \"" + a + "\" for " + verb);
        }
    }
    if (c.kind == SimCommand::Kind::Run) {
        // These checks wait for the end of the loop so that options may come in any order. players
        // and stages start at 0, which here means not given.
        if (r.players < 1 || r.stages < 1) return fail("run needs --players and --stages");
        if (r.table && !r.tables.empty()) return fail("--table and --tables exclude each other");
        if (r.out.empty()) return fail("run needs --out DIR");
        if (r.force && r.resume) return fail("--force and --resume exclude each other");
        r.args = args;
    } else if (c.kind == SimCommand::Kind::Merge) {
        if (c.merge.shards.empty() || c.merge.out.empty())
            return fail("merge needs shard folders and --out DIR");
    } else if (c.report.inputs.empty() && c.report.compare.empty()) {
        // --compare alone is enough, and out goes untested because it has a default.
        return fail("report needs logs or folders, or --compare A B");
    }
    return c;
}
