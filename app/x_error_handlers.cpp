#include "app/x_error_handlers.h"

// clang-format off
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
// clang-format on
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/message_box.h"

namespace app {

namespace {

// Xlib's handlers take no argument of ours: what they need is reached through these, set by
// the one XErrorHandlers object of the program and read on any thread.
std::atomic<WindowGone*> window_gone{nullptr};
std::atomic<int> glx_first_error{-1};
std::atomic<bool> ending{false};
std::atomic<bool> creating_window{false};

// The GLX protocol's error numbers, counted from the extension's first error code, of a
// request on a drawable or window that is no more.
constexpr int glx_bad_drawable = 2, glx_bad_current_window = 5, glx_bad_current_drawable = 11,
              glx_bad_window = 12;

bool is_glx_error_about_a_drawable_gone(int code) {
    const int first = glx_first_error.load(std::memory_order_acquire);
    if (first < 0 || code < first) return false;
    switch (code - first) {
    case glx_bad_drawable:
    case glx_bad_current_window:
    case glx_bad_current_drawable:
    case glx_bad_window: return true;
    default: return false;
    }
}

bool is_about_a_window_gone(const XErrorEvent& error) {
    return error.error_code == BadWindow || error.error_code == BadDrawable ||
           is_glx_error_about_a_drawable_gone(error.error_code);
}

int on_x_error(Display* display, XErrorEvent* error) {
    // glutCreateWindow waits until the new window is mapped; one destroyed by another client
    // before its map request reached the server never will be, and the window's thread
    // would wait for ever, in freeglut. The failed map request is the last word about such a
    // window: the program ends here, as for a window closed, before the game has begun.
    if (creating_window.load(std::memory_order_acquire) && error->error_code == BadWindow &&
        error->request_code == X_MapWindow)
        std::_Exit(0);
    if (is_about_a_window_gone(*error)) {
        if (WindowGone* gone = window_gone.load(std::memory_order_acquire)) gone->notice();
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    show_message_box("X error", text);
    std::_Exit(1);
}

// Runs on whichever thread found its connection broken.
[[noreturn]] void end_connection_lost(Display* display) {
    char line[XErrorHandlers::lost_line_size];
    XErrorHandlers::end_program_lost(
        line, XErrorHandlers::lost_line(display ? DisplayString(display) : nullptr, line));
}

int on_connection_lost(Display* display) {
    end_connection_lost(display);
}

#ifdef TOLVERIN_HAVE_IO_ERROR_EXIT_HANDLER
void on_connection_lost_exit(Display* display, void*) {
    end_connection_lost(display);
}
#endif

} // namespace

XErrorHandlers::XErrorHandlers(WindowGone& gone) {
    window_gone.store(&gone, std::memory_order_release);
    XSetIOErrorHandler(on_connection_lost);
    XSetErrorHandler(on_x_error);
}

XErrorHandlers::~XErrorHandlers() {
    window_gone.store(nullptr, std::memory_order_release);
}

void XErrorHandlers::creating_window_now(bool creating) {
    creating_window.store(creating, std::memory_order_release);
}

void XErrorHandlers::learn_glx_errors(void* display) {
    int first_event = 0, first_error = 0;
    if (display && glXQueryExtension(static_cast<Display*>(display), &first_error, &first_event))
        glx_first_error.store(first_error, std::memory_order_release);
}

std::size_t XErrorHandlers::lost_line(const char* display_name, char (&line)[lost_line_size]) {
    std::snprintf(line, sizeof line, "The connection to the X display %s was lost.\n",
                  display_name && *display_name ? display_name : "(unknown)");
    return std::strlen(line);
}

void XErrorHandlers::end_program_lost(const char* line, std::size_t length) {
    if (!ending.exchange(true)) {
        // One write: the line cannot mix with another thread's output.
        [[maybe_unused]] const auto written = write(STDERR_FILENO, line, length);
        std::_Exit(1);
    }
    for (;;) pause();
}

void XErrorHandlers::end_program_if_lost([[maybe_unused]] void* display) {
#ifdef TOLVERIN_HAVE_IO_ERROR_EXIT_HANDLER
    if (display)
        XSetIOErrorExitHandler(static_cast<Display*>(display), on_connection_lost_exit, nullptr);
#endif
}

} // namespace app
