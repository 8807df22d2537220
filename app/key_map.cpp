#include "app/key_map.h"

#include <GL/freeglut.h>

namespace app {

namespace {

WindowKey game_key(screen::Key key) {
    return {WindowKey::Meaning::game_key, key};
}
WindowKey meaning(WindowKey::Meaning m) {
    return {m, {}};
}

} // namespace

WindowKey ordinary_key_press(unsigned char character, int modifiers) {
    if (character == '\r' && (modifiers & modifier_alt))
        return meaning(WindowKey::Meaning::step_display_mode);
    // freeglut hands Delete over as a character; on the PC it is an extended key.
    if (character == 127) return game_key(screen::Key::extended(scan::del));
    // Ctrl+2 gives the character 0, which the queue would take for an extended key.
    if (character == 0) return game_key(screen::Key{0, 3});
    return game_key(screen::Key::ordinary(static_cast<char>(character)));
}

WindowKey special_key_press(int glut_key, int modifiers) {
    if (glut_key == GLUT_KEY_F4 && (modifiers & modifier_alt))
        return meaning(WindowKey::Meaning::stop);
    if (glut_key >= GLUT_KEY_F1 && glut_key <= GLUT_KEY_F10)
        return game_key(
            screen::Key::extended(static_cast<std::uint8_t>(scan::f1 + glut_key - GLUT_KEY_F1)));
    switch (glut_key) {
    case GLUT_KEY_F11: return game_key(screen::Key::extended(scan::f11));
    case GLUT_KEY_F12: return game_key(screen::Key::extended(scan::f12));
    case GLUT_KEY_LEFT: return game_key(screen::Key::extended(scan::left));
    case GLUT_KEY_UP: return game_key(screen::Key::extended(scan::up));
    case GLUT_KEY_RIGHT: return game_key(screen::Key::extended(scan::right));
    case GLUT_KEY_DOWN: return game_key(screen::Key::extended(scan::down));
    case GLUT_KEY_PAGE_UP: return game_key(screen::Key::extended(scan::page_up));
    case GLUT_KEY_PAGE_DOWN: return game_key(screen::Key::extended(scan::page_down));
    case GLUT_KEY_HOME: return game_key(screen::Key::extended(scan::home));
    case GLUT_KEY_END: return game_key(screen::Key::extended(scan::end));
    case GLUT_KEY_INSERT: return game_key(screen::Key::extended(scan::insert));
    case GLUT_KEY_DELETE: return game_key(screen::Key::extended(scan::del));
    case GLUT_KEY_BEGIN: return game_key(screen::Key::extended(scan::centre));
    case GLUT_KEY_NUM_LOCK:
        // Ctrl+Num Lock holds the game; its key-down must not release the hold at once.
        if (modifiers & modifier_ctrl) return meaning(WindowKey::Meaning::ignored);
        return meaning(WindowKey::Meaning::lone_key_down);
    default:
        // Shift, Ctrl, Alt, Super alone and any key the PC has no code for.
        return meaning(WindowKey::Meaning::lone_key_down);
    }
}

} // namespace app
