/*
 * Turns summed-up runs into a single HTML report and puts the chart libraries beside it. RunReport
 * reads the logs into RunStats, copies the libraries, then writes the text BuildReportPage
 * returns. That text carries the stage rows twice: as JSON that the chart script draws from in the
 * browser, and as plain tables that need no script. Names have to agree across the parts for the
 * charts to appear: JSON keys with the fields the script reads, chart names with the div ids, and
 * copied file names with the script tags.
 */
#include "apps/inkduel-sim/ReportHtml.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/inkduel-sim/SimPaths.h"

namespace fs = std::filesystem;

namespace {

// The library files the page loads, by package, in load order (installed by apps/inkduel-sim's
// CMakeLists.txt too).
struct LibFile {
    // Folder of the package below the directory FindChartLibraryDir returns.
    const char* package;
    // Path inside the package. The copy beside the page keeps just the last part, so these last
    // parts must differ from one another.
    const char* file;
};
// RunReport copies from this list and BuildReportPage writes its script tags from it, so a new
// entry reaches both.
constexpr LibFile kLibFiles[] = {
    {"vega", "build/vega.min.js"},
    {"vega-lite", "build/vega-lite.min.js"},
    {"vega-embed", "build/vega-embed.min.js"},
};

// Goes through the text once, so the ampersands it adds are not escaped again: "A<B" becomes
// "A&lt;B". Single quotes pass through unchanged, so an attribute that holds the result must be in
// double quotes, as data-run is.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Rounds to the given number of decimals: a win rate of 0.4567, passed in as 45.67 with one digit,
// gives "45.7". snprintf cuts an overlong number to the buffer instead of writing past it.
std::string Fixed(double v, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// One row of the charts' data. The keys are the field names that kChartScript refers to as
// strings, so renaming one here means renaming it there. The upgrade price becomes null when
// nothing was bought; the coins chart filters nulls out, where a 0 would be drawn as a real price.
nlohmann::json StageJson(const RunStats& run, const StageRow& s) {
    return {
        {"run", run.label},
        {"stage", s.stage},
        {"reached", s.reached},
        {"attempts", s.attempts},
        {"clears", s.clears},
        {"winRate", s.winRate},
        {"medianTries", s.medianTries},
        {"p90Tries", s.p90Tries},
        {"medianPlaySeconds", s.medianPlaySeconds},
        {"medianBattleSeconds", s.medianBattleSeconds},
        {"coinsEarned", s.coinsEarned},
        {"medianUpgradePrice", s.upgradesBought ? nlohmann::json(s.medianUpgradePrice) : nlohmann::json()},
        {"upgradesBought", s.upgradesBought},
        {"interstitials", s.interstitials},
        {"rewarded", s.rewarded},
        {"banners", s.banners},
        {"spike", s.spike}};
}

// Header and cells are written separately and match by position alone, so a new column has to go
// in at the same place in both.
std::string StageTable(const RunStats& run) {
    std::ostringstream t;
    t << "<table class=\"stages\" data-run=\"" << Escape(run.label)
      << "\"><thead><tr><th>stage</th><th>players "
      << "reaching</th><th>attempts</th><th>clears</th><th>win rate</th><th>median tries</th><th>p90 "
         "tries</th>"
      << "<th>median play s</th><th>median battle s</th><th>coins earned / player</th><th>median upgrade "
      << "price</th><th>upgrades bought</th><th>interstitial imps</th><th>rewarded imps</th><th>banner "
      << "imps</th></tr></thead><tbody>\n";
    for (const StageRow& s : run.stages) {
        // The spike class gets its colour from the tr.spike rule in kStyle. A stage without
        // upgrades leaves the price cell empty, in step with the null in StageJson.
        t << "<tr" << (s.spike ? " class=\"spike\"" : "") << "><td>" << s.stage << (s.spike ? " &#9650;" : "")
          << "</td><td>" << s.reached << "</td><td>" << s.attempts << "</td><td>" << s.clears << "</td><td>"
          << Fixed(100 * s.winRate, 1) << "%</td><td>" << Fixed(s.medianTries, 0) << "</td><td>"
          << Fixed(s.p90Tries, 0) << "</td><td>" << Fixed(s.medianPlaySeconds, 0) << "</td><td>"
          << Fixed(s.medianBattleSeconds, 0) << "</td><td>" << Fixed(s.coinsEarned, 1) << "</td><td>"
          << (s.upgradesBought ? Fixed(s.medianUpgradePrice, 0) : "") << "</td><td>" << s.upgradesBought
          << "</td><td>" << s.interstitials << "</td><td>" << s.rewarded << "</td><td>" << s.banners
          << "</td></tr>\n";
    }
    t << "</tbody></table>\n";
    return t.str();
}

// The charts' specifications are built on the page from the embedded rows, one per chart area.
constexpr const char* kChartScript = R"JS(
const rows = REPORT.stages;
const several = REPORT.runs.length > 1;
const runColor = several ? {color: {field: 'run', type: 'nominal', title: 'run'}} : {};
const stageX = {field: 'stage', type: 'quantitative', title: 'stage', axis: {tickMinStep: 1}};
const base = {$schema: 'https://vega.github.io/schema/vega-lite/v6.json', width: 'container', height: 220,
              data: {values: rows}};
const names = {medianTries: 'median', p90Tries: '90th percentile', medianPlaySeconds: 'play time',
               medianBattleSeconds: 'battle time', coinsEarned: 'coins earned per player',
               medianUpgradePrice: 'median upgrade price', interstitials: 'interstitial',
               rewarded: 'rewarded video', banners: 'banner'};
// Folds the fields into rows of (as[0], as[1]) and names the measure for the legend.
const folded = (fields, as) => [{fold: fields, as: as},
  {calculate: JSON.stringify(names) + '[datum.' + as[0] + ']', as: as[0]}];
const charts = {
  funnel: {...base, mark: {type: 'bar', tooltip: true},
    encoding: {x: {field: 'stage', type: 'ordinal', title: 'stage'},
               y: {field: 'reached', type: 'quantitative', title: 'players reaching'},
               ...(several ? {xOffset: {field: 'run'}} : {}), ...runColor}},
  winrate: {...base, mark: {type: 'line', point: true, tooltip: true},
    encoding: {x: stageX, y: {field: 'winRate', type: 'quantitative', title: 'win rate', axis: {format: '%'},
               scale: {domain: [0, 1]}}, ...runColor}},
  tries: {...base, layer: [
    {transform: folded(['medianTries', 'p90Tries'], ['measure', 'tries']),
     mark: {type: 'line', point: true, tooltip: true},
     encoding: {x: stageX, y: {field: 'tries', type: 'quantitative', title: 'tries per player'},
                strokeDash: {field: 'measure', type: 'nominal', title: ''},
                color: several ? {field: 'run', type: 'nominal'} : {field: 'measure', type: 'nominal', title: ''}}},
    {transform: [{filter: 'datum.spike'}],
     mark: {type: 'point', shape: 'triangle-up', size: 160, filled: true, color: '#d62728', tooltip: true},
     encoding: {x: stageX, y: {field: 'medianTries', type: 'quantitative'}}}]},
  time: {...base, transform: folded(['medianPlaySeconds', 'medianBattleSeconds'], ['measure', 'seconds']),
    mark: {type: 'line', point: true, tooltip: true},
    encoding: {x: stageX, y: {field: 'seconds', type: 'quantitative', title: 'seconds per player (median)'},
               strokeDash: {field: 'measure', type: 'nominal', title: ''},
               color: several ? {field: 'run', type: 'nominal'} : {field: 'measure', type: 'nominal', title: ''}}},
  coins: {...base, transform: [...folded(['coinsEarned', 'medianUpgradePrice'], ['measure', 'coins']),
                               {filter: 'datum.coins != null'}],
    mark: {type: 'line', point: true, tooltip: true},
    encoding: {x: stageX, y: {field: 'coins', type: 'quantitative', title: 'coins'},
               strokeDash: several ? {field: 'run', type: 'nominal'} : {value: [1, 0]},
               color: {field: 'measure', type: 'nominal', title: '',
                       scale: {domain: [names.coinsEarned, names.medianUpgradePrice],
                               range: ['#2ca02c', '#ff7f0e']}}}},
  ads: {...base, transform: folded(['interstitials', 'rewarded', 'banners'], ['format', 'impressions']),
    mark: {type: 'bar', tooltip: true},
    encoding: {x: {field: 'stage', type: 'ordinal', title: 'stage'},
               y: {field: 'impressions', type: 'quantitative', stack: true, title: 'ad impressions'},
               color: {field: 'format', type: 'nominal', title: ''},
               ...(several ? {xOffset: {field: 'run'}} : {})}},
};
for (const [id, chart] of Object.entries(charts))
  vegaEmbed('#chart-' + id, chart, {actions: false, renderer: 'svg'})
    .then(() => document.getElementById('chart-' + id).dataset.drawn = '1')
    .catch(e => console.error('chart ' + id + ': ' + e));
)JS";

// The chart specifications ask for the width of their container, so .chart has to have a width of
// its own.
constexpr const char* kStyle = R"CSS(
body { font-family: sans-serif; margin: 24px; color: #222; max-width: 1100px; }
h1 { font-size: 22px; } h2 { font-size: 17px; margin-top: 28px; }
.chart { width: 100%; min-height: 240px; }
table.stages { border-collapse: collapse; font-size: 12px; margin: 8px 0 24px; }
table.stages th, table.stages td { border: 1px solid #ccc; padding: 2px 6px; text-align: right; }
tr.spike td { background: #fde0dc; font-weight: bold; }
.note { color: #555; font-size: 13px; }
)CSS";

}  // namespace

// Builds the whole page in memory and touches no file. One pass over the runs fills the JSON, the
// spike list and the summary together; the page is then put together in reading order, with the
// data and the script that draws it at the end of the body.
std::string BuildReportPage(const std::vector<RunStats>& runs, const std::string& libFolder) {
    nlohmann::json data;
    // Both lists are created up front, so a report without any stage still gives the script an
    // empty array for REPORT.stages instead of undefined.
    data["runs"] = nlohmann::json::array();
    data["stages"] = nlohmann::json::array();
    std::ostringstream spikes, summary;
    for (const RunStats& run : runs) {
        // The script reads the length of this list to decide whether to tell runs apart by colour,
        // so a run belongs here even when it has no stages.
        data["runs"].push_back({{"label", run.label}, {"players", run.players}, {"events", run.events}});
        for (const StageRow& s : run.stages) {
            // Rows of different runs share one flat list; the label in each row is what separates
            // them in the charts.
            data["stages"].push_back(StageJson(run, s));
            if (s.spike)
                spikes << "<li>" << Escape(run.label) << ": stage " << s.stage << " (median tries "
                       << Fixed(s.medianTries, 0) << ", win rate " << Fixed(100 * s.winRate, 1) << "%)</li>";
        }
        summary << "<li>" << Escape(run.label) << ": " << run.players << " players, " << run.events
                << " events"
                << (run.badLines ? ", " + std::to_string(run.badLines) + " unreadable lines" : std::string())
                << "</li>";
    }
    std::string json = data.dump();
    // Nothing in the data may close the script element it sits in.
    for (size_t at = 0; (at = json.find("</", at)) != std::string::npos; at += 3) json.replace(at, 2, "<\\/");
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Inkduel balance "
            "report</title>\n<style>"
         << kStyle << "</style>\n";
    // The tags name the bare file because RunReport copies the files flat: "build/vega.min.js" is
    // loaded as "<libFolder>/vega.min.js". They sit in the head so that vegaEmbed exists when the
    // script in the body runs.
    for (const LibFile& lib : kLibFiles)
        page << "<script src=\"" << libFolder << "/" << fs::path(lib.file).filename().string()
             << "\"></script>\n";
    page << "</head><body>\n<h1>Inkduel balance report</h1>\n<ul class=\"note\">" << summary.str()
         << "</ul>\n";
    std::string spikeList = spikes.str();
    page << "<h2>Difficulty spikes</h2>\n<p class=\"note\">A stage whose median tries are more than twice "
            "those of each neighbour.</p>\n"
         << (spikeList.empty() ? "<p id=\"spikes\">None.</p>\n"
                               : "<ul id=\"spikes\">" + spikeList + "</ul>\n");
    // One chart section of the page. The title and the note go in unescaped, so they must already
    // be valid HTML text.
    struct Area {
        // Key of the chart in kChartScript; the script looks for its div under "chart-" plus this
        // key.
        const char* id;
        const char* title;
        const char* note;
    };
    // The order here is the order on the page. An entry needs a chart of the same key in
    // kChartScript, or its div stays empty.
    const Area areas[] = {
        {"funnel", "Players reaching each stage", ""},
        {"winrate", "Win rate per stage", "clears / battles ended on the stage"},
        {"tries", "Tries per stage",
         "battles a player fought on the stage until the clear or giving up; "
         "median and 90th percentile; red triangles mark spikes"},
        {"time", "Time per stage",
         "median per player of the play time (play_end) and the battle time "
         "(stage_end) summed over the tries"},
        {"coins", "Coins earned and upgrade prices",
         "coins earned on the stage per player reaching it, against the median price of the upgrades "
         "bought there"},
        {"ads", "Ad impressions per stage", ""},
    };
    for (const Area& a : areas)
        page << "<h2>" << a.title << "</h2>\n<p class=\"note\">" << a.note
             << "</p>\n<div class=\"chart\" id=\"chart-" << a.id << "\"></div>\n";
    page << "<h2>The tables behind the charts</h2>\n";
    for (const RunStats& run : runs) page << "<h3>" << Escape(run.label) << "</h3>\n" << StageTable(run);
    // The browser does not run a script element of type application/json, it just holds the text.
    // It has to come before the drawing script, which parses it into REPORT at once; JSON.parse
    // also turns the "<\/" written above back into "</".
    page << "<script id=\"report-data\" type=\"application/json\">" << json
         << "</script>\n<script>\nconst REPORT = "
            "JSON.parse(document.getElementById('report-data').textContent);\n"
         << kChartScript << "</script>\n</body></html>\n";
    return page.str();
}

// Returns 0 once the page is written and 1 on a failure, with the reason on stderr. The libraries
// are copied before the page is written, so a failed copy leaves no new page behind.
int RunReport(const SimReportOptions& o) {
    std::vector<RunStats> runs;
    std::string error;
    // With --compare each path becomes a run of its own; otherwise the logs of all inputs are
    // pooled into one run.
    if (!o.compare.empty()) {
        for (const fs::path& dir : o.compare) {
            std::vector<fs::path> logs = FindLogs({dir});
            // A path with a trailing slash has an empty filename: for "runs/a/" the parent path is
            // "runs/a", which gives the label "a".
            std::string label =
                dir.filename().empty() ? dir.parent_path().filename().string() : dir.filename().string();
            runs.push_back(ReadRun(logs, label, error));
            // Stops at the first failure, so the message printed below belongs to the run that
            // failed.
            if (!error.empty()) break;
        }
        // Comparing "before/logs" with "after/logs" gives the label "logs" twice, and the charts
        // would merge both into one series; they become "logs (A)" and "logs (B)".
        if (runs.size() == 2 && runs[0].label == runs[1].label)
            runs[0].label += " (A)", runs[1].label += " (B)";
    } else {
        runs.push_back(ReadRun(FindLogs(o.inputs), "run", error));
    }
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    fs::path page = o.out;
    fs::path folder = page.parent_path();
    // For "out/report.html" this is "report-lib". The page gets this relative name while the files
    // go to "out/report-lib", so the two can be moved together.
    std::string libFolder = page.stem().string() + "-lib";
    std::error_code ec;
    // A bare file name such as "report.html" has no parent path, and there is no folder to create
    // for it.
    if (!folder.empty()) fs::create_directories(folder, ec);
    // The error code is not looked at here: if the folder could not be made, the copy into it
    // fails and is reported there.
    fs::create_directories(folder / libFolder, ec);
    for (const LibFile& lib : kLibFiles) {
        fs::path from = FindChartLibraryDir() / lib.package / lib.file;
        // Overwriting lets a report be made again at the same place; without it a library left by
        // an earlier run would count as an error.
        fs::copy_file(from, folder / libFolder / from.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "REPORT: cannot copy the chart library " << from << " (" << ec.message()
                      << "); run scripts/setup.sh\n";
            return 1;
        }
    }
    std::ofstream out(page, std::ios::binary);
    out << BuildReportPage(runs, libFolder);
    if (!out) {
        std::cerr << "REPORT: cannot write " << page << "\n";
        return 1;
    }
    // The console repeats the spikes of each run, so they can be seen without opening the page.
    for (const RunStats& run : runs) {
        std::cout << run.label << ": " << run.players << " players, " << run.events << " events\n";
        for (const StageRow& s : run.stages)
            if (s.spike) std::cout << "  spike at stage " << s.stage << "\n";
    }
    return 0;
}
