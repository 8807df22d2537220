#pragma once
// The runtime's message boxes. There is no dialog on this platform: a box is its caption and
// its text on standard error, and a question box takes the answer that ends the program.

#include <string>
#include <string_view>

namespace app {

// Writes one box: caption, then text. Safe to call from any thread.
void show_message_box(std::string_view caption, std::string_view text);

// The box of a runtime error: caption "Unhandled Error #<number> - <program>", text
// "Line: <line> (in main module)\n<message>\nContinue?".
std::string runtime_error_caption(unsigned number, std::string_view program);
std::string runtime_error_text(unsigned line, std::string_view message);

// The box of a failed allocation: caption "Critical Error #<number>", text "Out of memory".
std::string out_of_memory_caption(unsigned number);

} // namespace app
