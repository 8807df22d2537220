#pragma once
// What the program does when an X request fails or its connection to the X server breaks.
// Xlib keeps one handler of each kind for all the connections of the process (freeglut's and
// the runtime key listener's) and calls it on the thread whose request failed or that found
// the connection broken.
//
// - A request that fails because the game's window or its drawable has gone (BadWindow,
//   BadDrawable and their GLX kin) tells `gone`: the window destroyed is the window closed.
// - Any other error is reported in an "X error" box and ends the program with status 1.
// - A broken connection writes one line on standard error and ends the program with status 1
//   at once, whichever thread notices first. Xlib's own way, exit() from every thread that
//   holds a connection, runs the exit handlers on several threads at once, and they deadlock
//   between XCloseDisplay and the GL library's shutdown.

#include <cstddef>

#include "app/window_gone.h"

namespace app {

class XErrorHandlers {
  public:
    // main() makes it before the first connection opens, and keeps it until the threads
    // that use X have ended. Failed requests after that (the GL library's shutdown) about a
    // window that has gone are ignored.
    explicit XErrorHandlers(WindowGone& gone);
    ~XErrorHandlers();
    XErrorHandlers(const XErrorHandlers&) = delete;
    XErrorHandlers& operator=(const XErrorHandlers&) = delete;

    // Whether the window's thread is inside glutCreateWindow. A window destroyed by another
    // client before it could be mapped ends the program there, with status 0.
    static void creating_window_now(bool creating);

    // Learns the error codes of the GLX extension on `display` (a Display*), so that its
    // errors about a drawable that has gone are known as such. The window's thread, once.
    static void learn_glx_errors(void* display);

    // The line that says the connection to the X display `display_name` was lost, as every
    // way of finding it lost writes it ("(unknown)" for a null or empty name), and its length.
    // Any thread; start-up writes it ahead for its fault handler, which cannot format.
    static constexpr std::size_t lost_line_size = 256;
    static std::size_t lost_line(const char* display_name, char (&line)[lost_line_size]);

    // Writes `line` on standard error and ends the program with status 1, unless another
    // thread is ending it already: then it waits for that. Never returns. Async-signal-safe:
    // whoever finds the connection lost calls it, Xlib's handlers as start-up's fault handler.
    [[noreturn]] static void end_program_lost(const char* line, std::size_t length);

    // Gives `display` (a Display*) an exit handler that ends the program as a broken
    // connection does, where libX11 has per-connection exit handlers (1.7 and later): should
    // a library put in an I/O error handler of its own that returns, Xlib calls this rather
    // than exit(). Called by whoever opens a connection, before using it.
    static void end_program_if_lost(void* display);
};

} // namespace app
