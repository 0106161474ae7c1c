// The balance simulator: simulated players play the real game headless (run), shards of a big run are
// joined (merge), and any analytics log becomes a page of charts (report).
#include <iostream>
#include <string>
#include <vector>

#include "apps/inkduel-sim/ReportHtml.h"
#include "apps/inkduel-sim/SimOptions.h"
#include "apps/inkduel-sim/SimRun.h"

int main(int argc, char** argv) {
    SimCommand c = ParseSimCommand(std::vector<std::string>(argv + 1, argv + argc));
    if (!c.error.empty()) {
        std::cerr << "inkduel-sim: " << c.error << "\n" << SimUsage();
        return 2;
    }
    switch (c.kind) {
        case SimCommand::Kind::Run:
            return RunSimulation(c.run);
        case SimCommand::Kind::Merge:
            return MergeShards(c.merge);
        case SimCommand::Kind::Report:
            return RunReport(c.report);
        case SimCommand::Kind::Help:
            std::cout << SimUsage();
            return 0;
    }
    return 2;
}
