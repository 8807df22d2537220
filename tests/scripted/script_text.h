#pragma once
// The words of a scenario line and of the runner's messages, shared by the scenario runner,
// the random-game driver, the stop checks and the fuzzers, so that a scenario one of them
// prints reads back in the runner as the same keys and stops.
//
// A byte that is not printable ASCII (a control byte, or one of a multi-byte character) is
// shown as \xNN, so that a message stays one readable line on any terminal and shows exactly
// which bytes were there.

#include <optional>
#include <string>
#include <string_view>

#include "screen/key_queue.h"
#include "screen/runtime.h"

namespace scripted {

// The text with every byte outside printable ASCII written as \xNN.
std::string escaped(std::string_view text);

// The text in double quotes as a scenario line writes it: `"` and `\` escaped with a
// backslash, every byte outside printable ASCII as \xNN.
std::string quoted_text(std::string_view text);

// The text without its trailing blanks: how a row of the page is compared and shown.
std::string trimmed_right(std::string text);

// The stop as `expect stop` names it: poll, wait or pause.
const char* stop_name(screen::Stop stop);

// The lines that check a stop after a `run`: `expect state N` and `expect stop ...`. The
// scenarios the random-game driver and the key-stream fuzzer print follow each run with
// them, so that a replay ends at the first stop that went another way.
std::string expect_stop_lines(int state, screen::Stop stop);

// The word of a press line for the key: the character itself, `space`, or `ext:N`. Empty for
// a key no press line can write: a control character, the double quote (which opens a text)
// and the bytes past 126.
std::string key_word(screen::Key key);

// The key a word of a press line names, the reverse of key_word; nothing for a word that
// names no key.
std::optional<screen::Key> parse_key(std::string_view word);

} // namespace scripted
