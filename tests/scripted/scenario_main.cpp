// The scenario runner: build/tests/scenario FILE... (or - for standard input).
// Exits 0 when every expectation holds, 1 at the first that fails, 2 on a line it cannot read.

#include <iostream>

#include "scenario.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: scenario FILE... (or - for standard input)\n";
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const scripted::ScenarioResult result =
            scripted::run_scenario_file(argv[i], std::cout, std::cerr);
        if (result != scripted::ScenarioResult::passed) return static_cast<int>(result);
    }
    return 0;
}
