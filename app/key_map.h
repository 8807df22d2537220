#pragma once
// What a key press in the window means: a key for the game's queue (ordinary keys as their
// character, extended keys as a zero byte and the PC scan code), a key-down with no key (Shift,
// Ctrl, Alt alone), or one of the runtime's own keys.

#include <cstdint>

#include "screen/key_queue.h"

namespace app {

struct WindowKey {
    enum class Meaning {
        game_key,          // goes to the key queue; `key` holds it
        lone_key_down,     // ends a pause or wait, queues nothing
        step_display_mode, // Alt+Enter
        stop,              // Alt+F4 (Ctrl+Break and Pause come through another road)
        ignored,           // handled elsewhere (Ctrl+Num Lock holds the game)
    };
    Meaning meaning = Meaning::ignored;
    screen::Key key{};
};

// Modifier bits as freeglut reports them.
inline constexpr int modifier_shift = 1;
inline constexpr int modifier_ctrl = 2;
inline constexpr int modifier_alt = 4;

// A character from freeglut's keyboard callback.
WindowKey ordinary_key_press(unsigned char character, int modifiers);
// A key from freeglut's special callback (GLUT_KEY_* codes).
WindowKey special_key_press(int glut_key, int modifiers);

// PC scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t f1 = 0x3B, f10 = 0x44, f11 = 0x85, f12 = 0x86;
inline constexpr std::uint8_t home = 0x47, up = 0x48, page_up = 0x49, left = 0x4B, right = 0x4D,
                              end = 0x4F, down = 0x50, page_down = 0x51, insert = 0x52, del = 0x53,
                              centre = 0x4C;
} // namespace scan

} // namespace app
