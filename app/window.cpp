#include "app/window.h"

// clang-format off
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <poll.h>

#include <cctype>
#include <string>
#include <utility>

#include "app/key_map.h"
#include "app/message_box.h"
#include "app/picture.h"
#include "app/x_error_handlers.h"

namespace app {

namespace {

int modifiers_now() {
    const int glut = glutGetModifiers();
    int m = 0;
    if (glut & GLUT_ACTIVE_SHIFT) m |= modifier_shift;
    if (glut & GLUT_ACTIVE_CTRL) m |= modifier_ctrl;
    if (glut & GLUT_ACTIVE_ALT) m |= modifier_alt;
    return m;
}

// Asks the window manager for no maximise button and no resize handles.
void remove_maximise_box(Display* display, ::Window window) {
    struct MotifHints {
        unsigned long flags, functions, decorations;
        long input_mode;
        unsigned long status;
    };
    constexpr unsigned long functions_flag = 1, decorations_flag = 2;
    constexpr unsigned long func_move = 4, func_minimize = 8, func_close = 32;
    constexpr unsigned long decor_border = 2, decor_title = 8, decor_menu = 16, decor_minimize = 32;
    MotifHints hints{functions_flag | decorations_flag, func_move | func_minimize | func_close,
                     decor_border | decor_title | decor_menu | decor_minimize, 0, 0};
    const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
}

// Names the window for window managers and task bars, which group windows by WM_CLASS: the
// instance is the program's name, the class the same name with a capital first letter.
// freeglut maps the window inside glutCreateWindow and sets no WM_CLASS, so this comes
// right after it.
void name_window_class(Display* display, ::Window window, const std::string& program) {
    std::string instance = program;
    std::string class_name = program;
    if (!class_name.empty())
        class_name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(class_name[0])));
    XClassHint hint{instance.data(), class_name.data()};
    XSetClassHint(display, window, &hint);
}

} // namespace

Window::Window(screen::Runtime& runtime, PictureExchange& pictures, const WindowGone& gone,
               WindowWaker& waker, const std::string& program)
    : runtime_(runtime), pictures_(pictures), gone_(gone), waker_(waker) {
    glutInitWindowSize(picture_width, picture_height);
    XErrorHandlers::creating_window_now(true);
    glut_window_ = glutCreateWindow("Untitled");
    XErrorHandlers::creating_window_now(false);
    glutSetWindowData(this);
    x_display_ = glXGetCurrentDisplay();
    x_window_ = glXGetCurrentDrawable();
    // From here on, GLX's errors about the window's drawable gone are known as such.
    XErrorHandlers::learn_glx_errors(x_display_);
    if (x_display_) {
        name_window_class(static_cast<Display*>(x_display_), x_window_, program);
        remove_maximise_box(static_cast<Display*>(x_display_), x_window_);
        set_fixed_size_hints(true);
    }

    const GLenum glew = glewInit();
    bool framebuffer_object = false;
    if (glew != GLEW_OK) {
        show_message_box("GLEW", reinterpret_cast<const char*>(glewGetErrorString(glew)));
    } else {
        framebuffer_object = glewIsSupported("GL_EXT_framebuffer_object");
    }
    renderer_ = std::make_unique<Renderer>(picture_width, picture_height, framebuffer_object);

    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutDisplayFunc([] { current().on_display(); });
    glutReshapeFunc([](int w, int h) { current().on_reshape(w, h); });
    glutKeyboardFunc([](unsigned char c, int, int) { current().on_key(c); });
    glutSpecialFunc([](int key, int, int) { current().on_special_key(key); });
    glutCloseFunc([] { current().on_close(); });
}

Window& Window::current() {
    return *static_cast<Window*>(glutGetWindowData());
}

void Window::run_event_loop() {
    if (!x_display_) {
        glutMainLoop();
        return;
    }
    // freeglut's own loop has no way to learn that the window has gone (it takes no notice
    // of DestroyNotify) and sleeps on its connection only; this one also wakes on `gone_`.
    while (!loop_ends()) {
        if (waker_.take_wake()) glutPostRedisplay();
        glutMainLoopEvent();
        if (loop_ends()) break;
        sleep_until_something_happens();
    }
    // As glutMainLoop does when it returns: the window goes, its close callback runs while the
    // runtime is still there, and the connection closes.
    glutExit();
}

bool Window::loop_ends() const {
    return runtime_.stopping() || gone_.noticed();
}

void Window::sleep_until_something_happens() {
    auto* display = static_cast<Display*>(x_display_);
    // XPending also sends what freeglut has left in the output buffer, and reads in what
    // has arrived: events already read would never wake the poll.
    if (XPending(display) > 0) return;
    pollfd fds[3] = {{ConnectionNumber(display), POLLIN, 0},
                     {gone_.wake_fd(), POLLIN, 0},
                     {waker_.fd(), POLLIN, 0}};
    poll(fds, 3, -1);
}

void Window::when_first_picture_shown(std::function<void()> then) {
    first_picture_shown_ = std::move(then);
}

void Window::on_display() {
    // Ctrl+Break reaches the runtime on another thread, which then sends an expose event.
    if (loop_ends()) {
        glutLeaveMainLoop();
        return;
    }
    pictures_.take_if_newer(shown_generation_,
                            [&](const std::uint32_t* pixels, std::size_t first, std::size_t end) {
                                renderer_->upload(pixels, first, end);
                            });
    renderer_->draw(mode_, width_, height_);
    glutSwapBuffers();
    if (first_picture_shown_) std::exchange(first_picture_shown_, nullptr)();
}

void Window::on_reshape(int width, int height) {
    width_ = width;
    height_ = height;
    glutPostRedisplay();
}

void Window::on_key(unsigned char character) {
    act_on(ordinary_key_press(character, modifiers_now()));
}

void Window::on_special_key(int key) {
    act_on(special_key_press(key, modifiers_now()));
}

void Window::act_on(const WindowKey& press) {
    switch (press.meaning) {
    case WindowKey::Meaning::game_key: runtime_.key_down(press.key); break;
    case WindowKey::Meaning::lone_key_down: runtime_.key_down(std::nullopt); break;
    case WindowKey::Meaning::step_display_mode: step_display_mode(); break;
    case WindowKey::Meaning::stop:
        runtime_.request_stop();
        glutLeaveMainLoop();
        break;
    case WindowKey::Meaning::ignored: break;
    }
}

void Window::on_close() {
    // The window manager asked to close: the runtime ends the program in order.
    runtime_.request_stop();
}

void Window::step_display_mode() {
    mode_ = next_display_mode(mode_);
    if (mode_ == DisplayMode::stretched) {
        set_fixed_size_hints(false);
        glutFullScreen();
    } else if (mode_ == DisplayMode::window) {
        glutLeaveFullScreen();
        glutReshapeWindow(picture_width, picture_height);
        set_fixed_size_hints(true);
    }
    glutPostRedisplay();
}

void Window::set_fixed_size_hints(bool fixed) {
    auto* display = static_cast<Display*>(x_display_);
    if (!display) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    if (fixed) {
        hints->flags = PMinSize | PMaxSize;
        hints->min_width = hints->max_width = picture_width;
        hints->min_height = hints->max_height = picture_height;
    }
    XSetWMNormalHints(display, x_window_, hints);
    XFree(hints);
    XFlush(display);
}

} // namespace app
