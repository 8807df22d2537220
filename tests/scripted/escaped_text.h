#pragma once
// Texts from a script or from the game shown in the runner's messages and reports. A byte that
// is not printable ASCII (a control byte, or one of a multi-byte character) is shown as \xNN,
// so that a message stays one readable line on any terminal and shows exactly which bytes
// were there.

#include <string>
#include <string_view>

namespace scripted {

// The text with every byte outside printable ASCII written as \xNN.
std::string escaped(std::string_view text);

// The text in double quotes as a scenario line writes it: `"` and `\` escaped with a
// backslash, every byte outside printable ASCII as \xNN.
std::string quoted_text(std::string_view text);

} // namespace scripted
