#include "app/window_waker.h"

#include <X11/Xlib.h>

#include "app/x_error_handlers.h"

namespace app {

WindowWaker::WindowWaker() : display_(XOpenDisplay(nullptr)) {
    XErrorHandlers::end_program_if_lost(display_);
}

WindowWaker::~WindowWaker() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

void WindowWaker::wake() {
    const unsigned long window = window_.load(std::memory_order_acquire);
    if (display_ && window) send_expose(display_, window);
}

void send_expose(void* opaque_display, unsigned long window) {
    auto* display = static_cast<Display*>(opaque_display);
    XEvent event{};
    event.xexpose.type = Expose;
    event.xexpose.display = display;
    event.xexpose.window = window;
    event.xexpose.count = 0;
    XSendEvent(display, window, False, ExposureMask, &event);
    XFlush(display);
}

} // namespace app
