// The game program: reads the options, sets up the platform, the engine and the content, then runs the
// desktop window or the headless loop with the automation script. Exit status: 0 normal end, 2 bad
// arguments or script line, 3 content error (tables, templates).
#pragma once
#include <string>
#include <vector>

int RunApp(const std::vector<std::string>& args);
