// The report page: one HTML file with the charts (Vega-Lite, copied beside the page so it opens offline)
// and the tables behind them. Runs side by side when there are two.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "apps/inkduel-sim/ReportData.h"
#include "apps/inkduel-sim/SimOptions.h"

// The page's text, with the libraries referenced from `libFolder` (relative to the page).
std::string BuildReportPage(const std::vector<RunStats>& runs, const std::string& libFolder);
// The report command: reads, sums up, writes the page and copies the libraries next to it.
int RunReport(const SimReportOptions& options);
