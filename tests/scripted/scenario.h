#pragma once
// Scenario files: short scripts that drive the game on the scripted runtime and check what
// it shows. One command a line; see the README for the verbs.

#include <iosfwd>
#include <string>

namespace scripted {

enum class ScenarioResult { passed = 0, failed = 1, unreadable = 2 };

// Runs one scenario read from `input`; `name` is used in messages. Failures and script errors
// are reported on `errors`; `show` and `dump` write to `output`.
ScenarioResult run_scenario(std::istream& input, const std::string& name, std::ostream& output,
                            std::ostream& errors);

} // namespace scripted
