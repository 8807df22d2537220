#include "app/runtime_key_listener.h"

#include "app/window_waker.h"
#include "app/x_error_handlers.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

namespace app {

namespace {
// Whether `window` still exists. A window destroyed before we asked for its events sends no
// DestroyNotify; one destroyed after the server has taken the request does.
bool window_exists(Display* display, ::Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0;
}
} // namespace

RuntimeKeyListener::RuntimeKeyListener(unsigned long window, screen::Runtime& runtime,
                                       WindowGone& gone)
    : runtime_(runtime), gone_(gone) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    XErrorHandlers::end_program_if_lost(display);
    if (pipe(wake_pipe_) != 0) {
        XCloseDisplay(display);
        return;
    }
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
    if (!window_exists(display, window)) gone_.notice();
    thread_ = std::thread([this, display] { run(display); });
}

void RuntimeKeyListener::stop() {
    stopping_.store(true, std::memory_order_release);
    if (wake_pipe_[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const auto written = write(wake_pipe_[1], &byte, 1);
    }
    if (thread_.joinable()) thread_.join();
    for (int& fd : wake_pipe_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

void RuntimeKeyListener::act_on_key(void* opaque_display, const void* key_event) {
    auto* display = static_cast<Display*>(opaque_display);
    const auto& key = *static_cast<const XKeyEvent*>(key_event);
    const KeySym sym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(key.keycode), 0, 0);
    const bool ctrl = (key.state & ControlMask) != 0;
    if (sym == XK_Break || (sym == XK_Pause && ctrl)) {
        runtime_.request_stop();
        // The window's thread sleeps in its event loop until something arrives.
        send_expose(display, key.window);
    } else if (sym == XK_Pause || (sym == XK_Num_Lock && ctrl))
        runtime_.request_pause();
}

void RuntimeKeyListener::run(void* opaque_display) {
    auto* display = static_cast<Display*>(opaque_display);
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
    while (!stopping_.load(std::memory_order_acquire)) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == KeyPress) act_on_key(display, &event.xkey);
            if (event.type == DestroyNotify) {
                // The game stops at its next step, even while the window's thread still
                // works through the events that came before.
                runtime_.request_stop();
                gone_.notice();
            }
        }
        if (poll(fds, 2, -1) < 0) break;
        if (fds[1].revents) break;
    }
    XCloseDisplay(display);
}

} // namespace app
