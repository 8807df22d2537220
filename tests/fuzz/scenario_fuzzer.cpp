// libFuzzer target: the input is a scenario file, read by the scenario reader and run on the
// real routine over the scripted runtime. Every outcome of the runner is a normal one: a
// passed scenario, a failed expectation (the routine's own errors and a runaway routine
// included) and a refused line alike. A finding is what the sanitizers report, a crash or a
// hang.
//
//   build-fuzz/tests/fuzz/scenario_fuzzer CORPUS_DIR tests/scenarios   (see tests/fuzz/run)

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "routine_thread.h"
#include "scenario.h"

namespace {

// As the random-game driver: play never comes near it between two stops, and a runaway
// routine costs a fraction of a second instead of seconds.
constexpr std::int64_t step_limit = 1'000'000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream output;
    std::ostringstream errors;
    // One thread for the routines of every input: see routine_thread.h.
    static scripted::RoutineThread routine_thread;
    scripted::run_scenario(input, "fuzz", output, errors, {step_limit, &routine_thread});
    return 0;
}
