#pragma once
// Scenario files: short scripts that drive the game on the scripted runtime and check what
// it shows. One command a line; see the README for the verbs.

#include <iosfwd>
#include <string>

#include "scripted_game.h"

namespace scripted {

enum class ScenarioResult { passed = 0, failed = 1, unreadable = 2 };

struct ScenarioSettings {
    // The most steps the routine may make between two stops; more end it as a runaway.
    std::int64_t step_limit = ScriptedGame::default_step_limit;
    // Where the routine runs: a thread of its own when null.
    RoutineThread* routine_thread = nullptr;
};

// Runs one scenario read from `input`; `name` is used in messages. Failures and script errors
// are reported on `errors`; `show` and `dump` write to `output`. Blocks until the scenario
// has run.
ScenarioResult run_scenario(std::istream& input, const std::string& name, std::ostream& output,
                            std::ostream& errors, const ScenarioSettings& settings = {});

// Runs the scenario file at `path`, or standard input for "-". A path that cannot be read as
// a file is unreadable, with the reason on `errors`. The scenario runner's main calls it for
// each of its arguments.
ScenarioResult run_scenario_file(const std::string& path, std::ostream& output,
                                 std::ostream& errors);

} // namespace scripted
