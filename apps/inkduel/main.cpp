/*
 * Passes the arguments after the program name to RunApp and returns its result.
 */
#include <string>
#include <vector>

#include "apps/inkduel/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunApp(args);
}
