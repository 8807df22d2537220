#pragma once
// What must hold at every stop of the routine, whatever keys were pressed and however the
// clock moved: the page shows only printable characters in light grey on black with row 25
// blank and the cursor in the scrolling rows, every hand slot holds a catalogue card or
// nothing, and every battle line holds a catalogue char with its own kind or nothing.
// The random-game driver and the key-stream fuzzer check it after each stop.

#include <optional>
#include <string>

#include "game/game_state.h"
#include "screen/text_page.h"

namespace invariants {

// A fault found at a stop.
struct Fault {
    std::string message;
    // A scenario line that fails on it, when the scenario language can state it.
    std::string expectation;
};

// The first fault of the page, the hands and the lines, or nothing.
std::optional<Fault> check_stop(const screen::TextPage& page, const game::GameState& game);

} // namespace invariants
