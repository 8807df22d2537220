#pragma once
// Wakes the window's thread from another thread when there is something to show: an expose
// event sent through a connection of the caller's own, so freeglut's event loop draws without
// ticking while nothing changes. Used by one thread only (the refresh thread).

#include <atomic>

namespace app {

class WindowWaker {
  public:
    WindowWaker();
    ~WindowWaker();
    WindowWaker(const WindowWaker&) = delete;
    WindowWaker& operator=(const WindowWaker&) = delete;

    // The window to wake, once it exists (the window's thread). Until then wake() does nothing.
    void attach(unsigned long window) { window_.store(window, std::memory_order_release); }
    // Asks the window to draw (the waking thread).
    void wake();

  private:
    void* display_ = nullptr;
    std::atomic<unsigned long> window_{0};
};

// Sends one expose event to `window` through `display` and flushes it.
void send_expose(void* display, unsigned long window);

} // namespace app
