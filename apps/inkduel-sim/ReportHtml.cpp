/*
 * Writes the balance report as one HTML page with a folder of chart libraries beside it. RunReport
 * is the way in: it reads the inputs into RunStats, copies the libraries, writes what
 * BuildReportPage returns and prints a short summary. The page holds the figures twice, as tables
 * built here and as JSON that kChartScript parses in the browser to draw the charts. C++ and
 * script meet only through names, those of the JSON fields and of the element ids, so a name
 * changed on one side must be changed on the other. Labels, settings and run folders pass through
 * Escape on their way into the markup.
 */
#include "apps/inkduel-sim/ReportHtml.h"

#include <algorithm>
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
    const char* package;
    const char* file;
};
// Each script builds on those before it: vega-lite needs vega, and vega-embed needs both. The
// files are copied side by side under their last name alone, so two entries with the same file
// name would overwrite each other.
constexpr LibFile kLibFiles[] = {
    {"vega", "build/vega.min.js"},
    {"vega-lite", "build/vega-lite.min.js"},
    {"vega-embed", "build/vega-embed.min.js"},
};

// Fit for element text and for attribute values in double quotes; a single quote passes unchanged,
// so an attribute filled from here must not be quoted with one. The result is built in a new
// string, so the & of an entity just written is not escaped again. Bytes of UTF-8 text go through
// as they are.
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

// Rounds to the given number of decimals: Fixed(81.64, 1) gives "81.6", and with 0 digits there is
// no decimal point.
std::string Fixed(double v, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// One data row for the charts. The keys are the field names kChartScript uses in its encodings,
// filters and legend names, so a key renamed here alone leaves a chart without its values. The
// rows of all runs go into one flat list, which is why each repeats its run's label: the script
// tells runs apart by nothing else.
nlohmann::json StageJson(const RunStats& run, const StageRow& s) {
    // With no upgrades bought the median price is sent as null, not 0. The script filters nulls
    // out of its two-measure charts, so the stage gets no price point instead of one that says
    // upgrades were free.
    return {
        {"run", run.label},
        {"stage", s.stage},
        {"reached", s.reached},
        {"attempts", s.attempts},
        {"clears", s.clears},
        {"winRate", s.winRate},
        {"medianTries", s.medianTries},
        {"meanTries", s.meanTries},
        {"p90Tries", s.p90Tries},
        {"medianPlaySeconds", s.medianPlaySeconds},
        {"medianBattleSeconds", s.medianBattleSeconds},
        {"coinsEarned", s.coinsEarned},
        {"medianUpgradePrice", s.upgradesBought ? nlohmann::json(s.medianUpgradePrice) : nlohmann::json()},
        {"upgradesBought", s.upgradesBought},
        {"interstitials", s.interstitials},
        {"rewarded", s.rewarded},
        {"banners", s.banners},
        {"spike", s.spike},
        {"whySpike", s.whySpike}};
}

// The heading and the rows are written apart and matched only by position: a column added to one
// needs its cell at the same place in the other, 16 in each now. The values are the ones StageJson
// sends to the charts, rounded for reading.
std::string StageTable(const RunStats& run) {
    std::ostringstream t;
    t << "<div class=\"scroll\"><table class=\"stages\" data-run=\"" << Escape(run.label)
      << "\"><thead><tr><th>stage</th><th>players "
      << "reaching</th><th>attempts</th><th>clears</th><th>win rate</th><th>mean tries</th><th>median "
         "tries</th><th>p90 tries</th>"
      << "<th>median play s</th><th>median battle s</th><th>coins earned / player</th><th>median upgrade "
      << "price</th><th>upgrades bought</th><th>interstitial imps</th><th>rewarded imps</th><th>banner "
      << "imps</th></tr></thead><tbody>\n";
    for (const StageRow& s : run.stages) {
        // The class gives a spike row its colour from kStyle, and the triangle after the number
        // marks it without relying on colour. An empty price cell means no upgrade was bought,
        // matching the null in the JSON.
        t << "<tr" << (s.spike ? " class=\"spike\"" : "") << "><td>" << s.stage << (s.spike ? " &#9650;" : "")
          << "</td><td>" << s.reached << "</td><td>" << s.attempts << "</td><td>" << s.clears << "</td><td>"
          << Fixed(100 * s.winRate, 1) << "%</td><td>" << Fixed(s.meanTries, 2) << "</td><td>"
          << Fixed(s.medianTries, 0) << "</td><td>" << Fixed(s.p90Tries, 0) << "</td><td>"
          << Fixed(s.medianPlaySeconds, 0) << "</td><td>" << Fixed(s.medianBattleSeconds, 0) << "</td><td>"
          << Fixed(s.coinsEarned, 1) << "</td><td>"
          << (s.upgradesBought ? Fixed(s.medianUpgradePrice, 0) : "") << "</td><td>" << s.upgradesBought
          << "</td><td>" << s.interstitials << "</td><td>" << s.rewarded << "</td><td>" << s.banners
          << "</td></tr>\n";
    }
    t << "</tbody></table></div>\n";
    return t.str();
}

// The charts' definitions are built on the page from the embedded rows, one per chart area. Runs are
// told apart by colour (a palette that stays distinct for colour-blind readers) and, where a chart has
// two measures, the measures by dashes, which every legend draws.
constexpr const char* kChartScript = R"JS(
const rows = REPORT.stages;
const runNames = REPORT.runs.map(r => r.label);
const several = runNames.length > 1;
const palette = ['#0072B2', '#E69F00', '#009E73', '#CC79A7', '#56B4E9', '#D55E00', '#F0E442', '#000000'];
const runScale = {domain: runNames, range: palette.slice(0, runNames.length)};
const runColor = several ? {color: {field: 'run', type: 'nominal', title: 'run', scale: runScale}} : {};
const lastStage = Math.max(1, ...rows.map(r => r.stage));
// Stage labels thinned so they never overlap: every stage on a wide page with few stages, else every
// 2nd, 5th or 10th, from the room a label has.
const room = Math.max(200, document.querySelector('.chart').clientWidth - 80) / lastStage;
const every = [1, 2, 5, 10, 20, 50].find(n => n * room >= 24) || 100;
const stageLabels = {labelExpr: `datum.value == 1 || datum.value % ${every} == 0 ? datum.label : ''`,
                     labelAngle: 0, labelOverlap: false};
const stageX = {field: 'stage', type: 'quantitative', title: 'stage', scale: {domain: [1, lastStage]},
                axis: {tickMinStep: 1, labelOverlap: true}};
const stageBand = {field: 'stage', type: 'ordinal', title: 'stage', axis: stageLabels};
const base = {$schema: 'https://vega.github.io/schema/vega-lite/v6.json', width: 'container', height: 220,
              autosize: {type: 'fit', contains: 'padding'}, data: {values: rows}};
const names = {medianTries: 'median', p90Tries: '90th percentile', medianPlaySeconds: 'play time',
               medianBattleSeconds: 'battle time', coinsEarned: 'coins earned per player',
               medianUpgradePrice: 'median upgrade price', interstitials: 'interstitial',
               rewarded: 'rewarded video', banners: 'banner'};
// Dashes by measure: solid for the first, long dashes for the second.
const dashes = (first, second) => ({domain: [names[first], names[second]], range: [[1, 0], [8, 4]]});
const strokeLegend = {symbolType: 'stroke', symbolStrokeWidth: 2.5, symbolSize: 500};
// Folds the fields into rows of (as[0], as[1]) and names the measure for the legend.
const folded = (fields, as) => [{fold: fields, as: as},
  {calculate: JSON.stringify(names) + '[datum.' + as[0] + ']', as: as[0]}];
// A chart of two measures per stage: runs by colour, measures by dashes.
const twoMeasures = (first, second, as, title) => ({...base,
  transform: [...folded([first, second], ['measure', as]), {filter: 'datum.' + as + ' != null'}],
  mark: {type: 'line', strokeWidth: 2, tooltip: true},
  encoding: {x: stageX, y: {field: as, type: 'quantitative', title: title},
             strokeDash: {field: 'measure', type: 'nominal', title: 'measure', scale: dashes(first, second),
                          legend: strokeLegend},
             color: several ? {field: 'run', type: 'nominal', title: 'run', scale: runScale,
                               legend: strokeLegend}
                            : {value: palette[0]},
             detail: {field: 'run'}}});
const charts = {
  funnel: {...base, mark: {type: 'bar', tooltip: true},
    encoding: {x: stageBand, y: {field: 'reached', type: 'quantitative', title: 'players reaching'},
               ...(several ? {xOffset: {field: 'run', sort: runNames}} : {}),
               ...(several ? runColor : {color: {value: palette[0]}})}},
  winrate: {...base, mark: {type: 'line', strokeWidth: 2, tooltip: true},
    encoding: {x: stageX, y: {field: 'winRate', type: 'quantitative', title: 'win rate', axis: {format: '%'},
               scale: {domain: [0, 1]}},
               ...(several ? {color: {field: 'run', type: 'nominal', title: 'run', scale: runScale,
                                      legend: strokeLegend},
                              strokeDash: {field: 'run', type: 'nominal', title: 'run',
                                           scale: {domain: runNames, range: [[1, 0], [8, 4]]},
                                           legend: strokeLegend}}
                           : {color: {value: palette[0]}})}},
  tries: {...base, layer: [
    twoMeasures('medianTries', 'p90Tries', 'tries', 'tries per player'),
    {transform: [{filter: 'datum.spike'}],
     mark: {type: 'point', shape: 'triangle-up', size: 160, filled: true, color: '#D55E00', tooltip: true},
     encoding: {x: stageX, y: {field: 'medianTries', type: 'quantitative'}}}]},
  time: twoMeasures('medianPlaySeconds', 'medianBattleSeconds', 'seconds', 'seconds per player (median)'),
  coins: twoMeasures('coinsEarned', 'medianUpgradePrice', 'coins', 'coins'),
  ads: {...base, transform: folded(['interstitials', 'rewarded', 'banners'], ['format', 'impressions']),
    mark: {type: 'bar', tooltip: true},
    encoding: {x: stageBand,
               y: {field: 'impressions', type: 'quantitative', stack: true, title: 'ad impressions'},
               color: {field: 'format', type: 'nominal', title: 'ad',
                       scale: {domain: [names.interstitials, names.rewarded, names.banners],
                               range: [palette[0], palette[1], palette[2]]}},
               ...(several ? {xOffset: {field: 'run', sort: runNames},
                              opacity: {field: 'run', type: 'nominal', title: 'run (left bar, right bar)',
                                        sort: runNames, scale: {domain: runNames, range: [1, 0.45]}}}
                           : {})}},
};
// Legends below the charts, so a phone's narrow page keeps the plot's width.
const narrow = document.querySelector('.chart').clientWidth < 600;
const config = {legend: {orient: 'bottom', direction: 'horizontal', columns: narrow ? 1 : 4, labelLimit: 0}};
for (const [id, chart] of Object.entries(charts))
  vegaEmbed('#chart-' + id, {...chart, config}, {actions: false, renderer: 'svg'})
    .then(() => document.getElementById('chart-' + id).dataset.drawn = '1')
    .catch(e => console.error('chart ' + id + ': ' + e));
)JS";

// The selectors match the classes the functions below and StageTable write. The charts take their
// width from their .chart element, and the script measures the first one to thin the stage labels
// and lay out the legends, so .chart has to keep a real width. The .scroll box lets a wide table
// scroll by itself instead of widening the page on a phone.
constexpr const char* kStyle = R"CSS(
body { font-family: sans-serif; margin: 16px; color: #222; max-width: 1100px; }
h1 { font-size: 22px; } h2 { font-size: 17px; margin-top: 28px; }
.chart { width: 100%; min-height: 240px; }
.scroll { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; font-size: 12px; margin: 8px 0 24px; }
table th, table td { border: 1px solid #ccc; padding: 2px 6px; text-align: right; }
table.runs th, table.runs td { text-align: left; }
tr.spike td { background: #fde0dc; font-weight: bold; }
.note { color: #555; font-size: 13px; }
.warning { background: #fff3cd; border: 1px solid #e0b000; padding: 8px 12px; font-weight: bold; }
li { overflow-wrap: anywhere; }
)CSS";

// The runs' settings side by side: a row a setting, a column a run.
std::string RunsTable(const std::vector<RunStats>& runs) {
    // The setting names in the order they are first met over all runs. A setting only one run has,
    // such as `shard`, so still gets its row, with the other runs' cells left empty.
    std::vector<std::string> keys;
    for (const RunStats& run : runs)
        for (const RunInfo& f : run.folders)
            for (const auto& [k, v] : f.settings)
                if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    std::ostringstream t;
    t << "<div class=\"scroll\"><table class=\"runs\" id=\"runs\"><thead><tr><th></th>";
    for (const RunStats& run : runs) t << "<th>" << Escape(run.label) << "</th>";
    t << "</tr></thead><tbody>\n<tr><th>read from</th>";
    for (const RunStats& run : runs) {
        // A run can be read from several run folders, which are listed with commas. It stays empty
        // for a run read from plain logs, and the cell then says so.
        std::string from;
        for (const RunInfo& f : run.folders) from += (from.empty() ? "" : ", ") + f.folder;
        t << "<td>" << Escape(from.empty() ? "analytics logs" : from) << "</td>";
    }
    t << "</tr>\n";
    for (const std::string& key : keys) {
        t << "<tr><th>" << Escape(key) << "</th>";
        for (const RunStats& run : runs) {
            // The folders of one run share a cell, their values joined by commas. Escape is
            // applied to the joined text, after the values were compared in their raw form.
            std::string value;
            for (const RunInfo& f : run.folders)
                for (const auto& [k, v] : f.settings)
                    if (k == key && value.find(v) == std::string::npos)
                        value += (value.empty() ? "" : ", ") + v;
            t << "<td>" << Escape(value) << "</td>";
        }
        t << "</tr>\n";
    }
    // Unlike the settings above, these last rows come from what was read in the logs. The number
    // of players here can therefore be lower than the `players` setting of run.json, for instance
    // while a run is still going.
    t << "<tr><th>players read</th>";
    for (const RunStats& run : runs) t << "<td>" << run.players << "</td>";
    t << "</tr>\n<tr><th>events</th>";
    for (const RunStats& run : runs)
        t << "<td>" << run.events
          << (run.badLines ? " (" + std::to_string(run.badLines) + " unreadable lines)" : std::string())
          << "</td>";
    t << "</tr>\n</tbody></table></div>\n";
    return t.str();
}

}  // namespace

// Makes one pass over the runs to gather the JSON, the spike list and the warnings, then writes
// the page from top to bottom. It reads and writes no files. `libFolder` goes into the script
// addresses as given, so it has to be relative to where the page will lie.
std::string BuildReportPage(const std::vector<RunStats>& runs, const std::string& libFolder) {
    nlohmann::json data;
    // Both are made arrays before anything is added, so a run without stages still sends an empty
    // list. The script calls map on both and would stop at a missing one.
    data["runs"] = nlohmann::json::array();
    data["stages"] = nlohmann::json::array();
    std::ostringstream spikes, warnings;
    for (const RunStats& run : runs) {
        data["runs"].push_back({{"label", run.label}, {"players", run.players}, {"events", run.events}});
        for (const StageRow& s : run.stages) {
            data["stages"].push_back(StageJson(run, s));
            if (s.spike)
                spikes << "<li>" << Escape(run.label) << ": stage " << s.stage << " (" << Escape(s.whySpike)
                       << ")</li>";
        }
        for (const RunInfo& f : run.folders)
            if (!f.warning.empty())
                warnings << "<p class=\"warning\">" << Escape(run.label) << " (" << Escape(f.folder)
                         << ") is " << Escape(f.warning) << "</p>\n";
    }
    // The replacement below does not change the data, as JSON reads \/ as a plain slash. Each step
    // moves 3 bytes on, past the text just put in.
    std::string json = data.dump();
    // Nothing in the data may close the script element it sits in.
    for (size_t at = 0; (at = json.find("</", at)) != std::string::npos; at += 3) json.replace(at, 2, "<\\/");
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>Inkduel balance report</title>\n<style>"
         << kStyle << "</style>\n";
    // Only the last part of each file's path is used, just as RunReport copies them. Standing in
    // the head, the libraries have loaded by the time the chart script at the end of the body
    // calls vegaEmbed.
    for (const LibFile& lib : kLibFiles)
        page << "<script src=\"" << libFolder << "/" << fs::path(lib.file).filename().string()
             << "\"></script>\n";
    // The warnings come before any figure, so nobody reads the numbers of an incomplete run
    // without having passed them.
    page << "</head><body>\n<h1>Inkduel balance report</h1>\n" << warnings.str() << RunsTable(runs);
    // Changes need exactly two runs. The first is taken as the earlier state and the second as the
    // new one, so their order decides which way each arrow points.
    if (runs.size() == 2) {
        std::vector<std::string> changes = NamedChanges(runs[0], runs[1]);
        // The margins in the text come from the constants NamedChanges tests, so 0.05 is shown as
        // 5 points and a changed constant changes the note as well.
        page << "<h2>Changes: " << Escape(runs[1].label) << " against " << Escape(runs[0].label)
             << "</h2>\n<p class=\"note\">Stages whose win rate moved by " << Fixed(100 * kChangeWinRate, 0)
             << " points or more, or whose mean tries moved by " << Fixed(100 * kChangeMeanTries, 0)
             << " % or more.</p>\n";
        if (changes.empty()) {
            page << "<p id=\"changes\">None.</p>\n";
        } else {
            page << "<ul id=\"changes\">";
            for (const std::string& c : changes) page << "<li>" << Escape(c) << "</li>";
            page << "</ul>\n";
        }
    }
    std::string spikeList = spikes.str();
    // Two margins here are constants shared with MarkSpikes, but "a quarter of a try" and "twice"
    // are plain words, and MarkSpikes has them as literals. Changing either rule means changing
    // this sentence by hand.
    page << "<h2>Difficulty spikes</h2>\n<p class=\"note\">A stage whose win rate is "
         << Fixed(100 * kSpikeWinRateMargin, 0)
         << " points or more below both neighbours', whose mean tries are " << Fixed(kSpikeMeanTriesFactor, 1)
         << " times both neighbours' or more (and a quarter of a try more), or whose median tries are more "
            "than twice both neighbours'.</p>\n"
         << (spikeList.empty() ? "<p id=\"spikes\">None.</p>\n"
                               : "<ul id=\"spikes\">" + spikeList + "</ul>\n");
    // One chart section. `id` must be a key of `charts` in kChartScript, which looks for the
    // element "chart-" plus that key; an area without a chart would stay an empty box. `title` and
    // `note` are written without Escape, so they have to be valid HTML as they stand.
    struct Area {
        const char* id;
        const char* title;
        const char* note;
    };
    // The order here is the order on the page. The script measures the first .chart element before
    // it draws anything, so at least one area must remain.
    const Area areas[] = {
        {"funnel", "Players reaching each stage", ""},
        {"winrate", "Win rate per stage", "clears / battles ended on the stage"},
        {"tries", "Tries per stage",
         "battles a player fought on the stage until the clear or giving up; median (solid) and 90th "
         "percentile (dashed); triangles mark spikes"},
        {"time", "Time per stage",
         "median per player, summed over the tries: play time (play_end's play_time, solid) and battle time "
         "(from each try's stage_start event to its stage_end event, dashed)"},
        {"coins", "Coins earned and upgrade prices",
         "coins earned at the stage per player reaching it (solid), against the median price of the upgrades "
         "bought after it (dashed); result-screen coins and ads count at the stage just played"},
        {"ads", "Ad impressions per stage", "counted at the stage whose screens showed them"},
    };
    for (const Area& a : areas)
        page << "<h2>" << a.title << "</h2>\n<p class=\"note\">" << a.note
             << "</p>\n<div class=\"chart\" id=\"chart-" << a.id << "\"></div>\n";
    page << "<h2>The tables behind the charts</h2>\n";
    // Every run gets its own table here, in the order of `runs`, while the charts above lay the
    // runs over each other.
    for (const RunStats& run : runs) page << "<h3>" << Escape(run.label) << "</h3>\n" << StageTable(run);
    // The application/json type keeps the browser from running the data as a script; it is only
    // read back as text. The order matters: REPORT has to be set before kChartScript, whose first
    // line uses it, and both must follow the chart elements, which the script measures and fills
    // as soon as it runs.
    page << "<script id=\"report-data\" type=\"application/json\">" << json
         << "</script>\n<script>\nconst REPORT = "
            "JSON.parse(document.getElementById('report-data').textContent);\n"
         << kChartScript << "</script>\n</body></html>\n";
    return page.str();
}

namespace {

// ReadRun fills only what comes from the logs, so the run folders' settings and warnings are added
// here. After a failure the figures are empty, and the caller has to look at `error` before using
// them.
RunStats ReadInputs(const std::vector<fs::path>& inputs, const std::string& label, std::string& error) {
    LogSet set = CollectLogs(inputs);
    RunStats run = ReadRun(set.logs, label, error);
    run.folders = std::move(set.folders);
    return run;
}

}  // namespace

// Returns 0 when the page was written, else 1 with a message on stderr. Reading and copying come
// before the page is opened, so an unreadable log or a missing chart library leaves an older page
// at that path as it was.
int RunReport(const SimReportOptions& o) {
    std::vector<RunStats> runs;
    std::string error;
    if (!o.compare.empty()) {
        // Each compared folder becomes a run of its own.
        for (const fs::path& dir : o.compare) {
            // A path that ends in a slash has an empty file name, so "runs/a/" takes its label "a"
            // from the parent path, as "runs/a" does directly.
            std::string label =
                dir.filename().empty() ? dir.parent_path().filename().string() : dir.filename().string();
            runs.push_back(ReadInputs({dir}, label, error));
            // One unreadable run stops the whole report below, so the remaining folders need not
            // be read.
            if (!error.empty()) break;
        }
        // Comparing x/out with y/out would label both runs "out". The charts group rows by label
        // alone and would draw them as one run, so the two get different endings.
        if (runs.size() == 2 && runs[0].label == runs[1].label)
            runs[0].label += " (A)", runs[1].label += " (B)";
    } else {
        // Without a comparison all the inputs are summed into a single run, even when they are
        // several run folders.
        runs.push_back(ReadInputs(o.inputs, "run", error));
    }
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    fs::path page = o.out;
    fs::path folder = page.parent_path();
    // For out/report.html the libraries go to out/report-lib. The page is given only that last
    // name, so the page and its folder can be moved together.
    std::string libFolder = page.stem().string() + "-lib";
    std::error_code ec;
    // A page name without a folder has an empty parent path, and there is nothing to create for
    // it.
    if (!folder.empty()) fs::create_directories(folder, ec);
    // A library folder that could not be made shows up as a failed copy in the loop below, where
    // `ec` is tested.
    fs::create_directories(folder / libFolder, ec);
    for (const LibFile& lib : kLibFiles) {
        fs::path from = FindChartLibraryDir() / lib.package / lib.file;
        // Puts, for instance, vega/build/vega.min.js straight into the library folder. Overwriting
        // lets a report be made again at the same path.
        fs::copy_file(from, folder / libFolder / from.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "REPORT: cannot copy the chart library " << from << " (" << ec.message()
                      << "); run scripts/setup.sh\n";
            return 1;
        }
    }
    std::ofstream out(page, std::ios::binary);
    out << BuildReportPage(runs, libFolder);
    // A file that could not be opened leaves the stream in a failed state and the write does
    // nothing, so this one test covers opening as well.
    if (!out) {
        std::cerr << "REPORT: cannot write " << page << "\n";
        return 1;
    }
    // The figures go to stdout and the warnings to stderr, so the summary can be passed on to
    // another program without them.
    for (const RunStats& run : runs) {
        std::cout << run.label << ": " << run.players << " players, " << run.events << " events\n";
        for (const RunInfo& f : run.folders)
            if (!f.warning.empty()) std::cerr << "REPORT: " << f.folder << " is " << f.warning << "\n";
        for (const StageRow& s : run.stages)
            if (s.spike) std::cout << "  spike at stage " << s.stage << ": " << s.whySpike << "\n";
    }
    if (runs.size() == 2)
        for (const std::string& c : NamedChanges(runs[0], runs[1])) std::cout << "  " << c << "\n";
    // An incomplete or still running run does not change the exit code; it shows only in the
    // warnings.
    return 0;
}
