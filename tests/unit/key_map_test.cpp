// What each key press in the window means to the runtime: the game's key (ordinary keys as
// their character, extended keys as a zero byte and the PC scan code), a key-down with no key,
// or one of the runtime's own keys.

#include "app/key_map.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using app::WindowKey;
using Meaning = WindowKey::Meaning;
using screen::Key;

const char* name_of(Meaning meaning) {
    switch (meaning) {
    case Meaning::game_key: return "game_key";
    case Meaning::lone_key_down: return "lone_key_down";
    case Meaning::step_display_mode: return "step_display_mode";
    case Meaning::stop: return "stop";
    case Meaning::ignored: return "ignored";
    }
    return "?";
}

// One press and what it must mean. `key` matters only for game keys.
struct PressCase {
    const char* name;
    int code; // the character, or the GLUT_KEY_* code of a special key
    int modifiers;
    Meaning meaning;
    Key key;
};

void PrintTo(const PressCase& press, std::ostream* out) {
    *out << press.name;
}

::testing::AssertionResult means(const WindowKey& actual, const PressCase& expected) {
    if (actual.meaning != expected.meaning)
        return ::testing::AssertionFailure()
               << "means " << name_of(actual.meaning) << ", expected " << name_of(expected.meaning);
    if (expected.meaning == Meaning::game_key && !(actual.key == expected.key))
        return ::testing::AssertionFailure()
               << "key {" << int{actual.key.character} << ", 0x" << std::hex
               << int{actual.key.scan_code} << "}, expected {" << std::dec
               << int{expected.key.character} << ", 0x" << std::hex << int{expected.key.scan_code}
               << "}";
    return ::testing::AssertionSuccess();
}

std::string case_name(const ::testing::TestParamInfo<PressCase>& info) {
    return info.param.name;
}

constexpr int shift = app::modifier_shift, ctrl = app::modifier_ctrl, alt = app::modifier_alt;

PressCase extended(const char* name, int glut_key, std::uint8_t scan, int modifiers = 0) {
    return {name, glut_key, modifiers, Meaning::game_key, Key::extended(scan)};
}
PressCase ordinary(const char* name, unsigned char c, int modifiers = 0) {
    return {name, c, modifiers, Meaning::game_key, Key::ordinary(static_cast<char>(c))};
}
PressCase runtime_key(const char* name, int code, int modifiers, Meaning meaning) {
    return {name, code, modifiers, meaning, Key{}};
}

class SpecialKeyTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(SpecialKeyTest, MeansItsPcKey) {
    const PressCase& press = GetParam();
    EXPECT_TRUE(means(app::special_key_press(press.code, press.modifiers), press));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpecialKeyTest,
    ::testing::Values(
        extended("F1", GLUT_KEY_F1, 0x3B), extended("F2", GLUT_KEY_F2, 0x3C),
        extended("F3", GLUT_KEY_F3, 0x3D), extended("F4", GLUT_KEY_F4, 0x3E),
        extended("F5", GLUT_KEY_F5, 0x3F), extended("F6", GLUT_KEY_F6, 0x40),
        extended("F7", GLUT_KEY_F7, 0x41), extended("F8", GLUT_KEY_F8, 0x42),
        extended("F9", GLUT_KEY_F9, 0x43), extended("F10", GLUT_KEY_F10, 0x44),
        // F11 and F12 came later to the PC and sit apart from F1..F10.
        extended("F11", GLUT_KEY_F11, 0x85), extended("F12", GLUT_KEY_F12, 0x86),
        extended("Home", GLUT_KEY_HOME, 0x47), extended("Up", GLUT_KEY_UP, 0x48),
        extended("PageUp", GLUT_KEY_PAGE_UP, 0x49), extended("Left", GLUT_KEY_LEFT, 0x4B),
        extended("Right", GLUT_KEY_RIGHT, 0x4D), extended("End", GLUT_KEY_END, 0x4F),
        extended("Down", GLUT_KEY_DOWN, 0x50), extended("PageDown", GLUT_KEY_PAGE_DOWN, 0x51),
        extended("Insert", GLUT_KEY_INSERT, 0x52), extended("Delete", GLUT_KEY_DELETE, 0x53),
        // Only Alt+F4 ends the program; F4 with Ctrl or Shift is still the game's F4.
        extended("CtrlF4", GLUT_KEY_F4, 0x3E, ctrl), extended("ShiftF4", GLUT_KEY_F4, 0x3E, shift),
        runtime_key("AltF4", GLUT_KEY_F4, alt, Meaning::stop),
        runtime_key("CtrlAltF4", GLUT_KEY_F4, ctrl | alt, Meaning::stop),
        // Shift, Ctrl and Alt alone end a pause but queue nothing; the modifier bits may already
        // hold the key itself or another modifier.
        runtime_key("ShiftLeft", GLUT_KEY_SHIFT_L, 0, Meaning::lone_key_down),
        runtime_key("ShiftRight", GLUT_KEY_SHIFT_R, shift, Meaning::lone_key_down),
        runtime_key("CtrlLeft", GLUT_KEY_CTRL_L, 0, Meaning::lone_key_down),
        runtime_key("CtrlRight", GLUT_KEY_CTRL_R, ctrl, Meaning::lone_key_down),
        runtime_key("AltLeft", GLUT_KEY_ALT_L, 0, Meaning::lone_key_down),
        runtime_key("AltRight", GLUT_KEY_ALT_R, shift | alt, Meaning::lone_key_down),
        // Ctrl+Num Lock is the pause key; the hold comes through the key listener, and a
        // key-down here would release it at once.
        runtime_key("NumLock", GLUT_KEY_NUM_LOCK, 0, Meaning::lone_key_down),
        runtime_key("CtrlNumLock", GLUT_KEY_NUM_LOCK, ctrl, Meaning::ignored)),
    case_name);

class OrdinaryKeyTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(OrdinaryKeyTest, MeansItsCharacter) {
    const PressCase& press = GetParam();
    EXPECT_TRUE(means(
        app::ordinary_key_press(static_cast<unsigned char>(press.code), press.modifiers), press));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OrdinaryKeyTest,
    ::testing::Values(ordinary("LowerCase", 'w'), ordinary("UpperCase", 'W', shift),
                      ordinary("Digit1", '1'), ordinary("Digit0", '0'), ordinary("Space", ' '),
                      ordinary("Punctuation", '!', shift), ordinary("Enter", '\r'),
                      ordinary("CtrlEnter", '\r', ctrl), ordinary("Escape", 27),
                      ordinary("Backspace", 8), ordinary("HighCode", 0xE9),
                      // freeglut gives Delete as a character; the PC has it as an extended key.
                      PressCase{"DeleteCharacter", 127, 0, Meaning::game_key, Key::extended(0x53)},
                      // Ctrl+2 gives character 0, which must not turn into an extended key
                      // with no code: the PC gives it scan code 3.
                      PressCase{"CtrlTwo", 0, ctrl, Meaning::game_key, Key{0, 3}},
                      runtime_key("AltEnter", '\r', alt, Meaning::step_display_mode),
                      runtime_key("ShiftAltEnter", '\r', shift | alt, Meaning::step_display_mode)),
    case_name);

} // namespace
