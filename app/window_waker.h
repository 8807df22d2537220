#pragma once
// Wakes the window's thread from the refresh thread when there is a new picture to show: the
// window's event loop sleeps on this waker's file descriptor beside its X connection, so it
// draws without ticking while nothing changes, and without a round trip through the X server.

namespace app {

class WindowWaker {
  public:
    // Without a file descriptor (none left) wake() does nothing, and new pictures show only at
    // the window's next X event.
    WindowWaker();
    ~WindowWaker();
    WindowWaker(const WindowWaker&) = delete;
    WindowWaker& operator=(const WindowWaker&) = delete;

    // Asks the window to draw (any thread; never blocks). Wakes that come before the window's
    // thread takes them count as one.
    void wake();

    // The window's thread: readable while a wake waits; -1 without a file descriptor.
    int fd() const { return fd_; }
    // The window's thread: whether a wake came since the last call. Never blocks.
    bool take_wake();

  private:
    int fd_ = -1;
};

// Sends one expose event to `window` through `display` (a Display*) and flushes it: wakes the
// window's thread from a thread with an X connection of its own.
void send_expose(void* display, unsigned long window);

} // namespace app
