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

// The runtime's number for a failed allocation, in the caption of its box.
inline constexpr unsigned out_of_memory_number = 7;

// The box of a failed allocation: caption "Critical Error #<number>", text "Out of memory".
std::string out_of_memory_caption(unsigned number);

// Writes the box of a failed allocation, "Critical Error #7". Each thread's catch of
// std::bad_alloc calls it just before the program ends; safe to call from any thread.
void show_out_of_memory_box();

} // namespace app
