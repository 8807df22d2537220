#include "app/window_waker.h"

#include <X11/Xlib.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace app {

WindowWaker::WindowWaker() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WindowWaker::~WindowWaker() {
    if (fd_ >= 0) close(fd_);
}

void WindowWaker::wake() {
    if (fd_ < 0) return;
    const std::uint64_t one = 1;
    // Fails only when the counter is full, and a full counter wakes the window all the same.
    [[maybe_unused]] const auto written = write(fd_, &one, sizeof one);
}

bool WindowWaker::take_wake() {
    std::uint64_t wakes = 0;
    return fd_ >= 0 && read(fd_, &wakes, sizeof wakes) == sizeof wakes && wakes > 0;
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
