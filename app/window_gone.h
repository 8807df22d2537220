#pragma once
// The game's window destroyed by another client (a window manager's kill, `xdotool
// windowclose`): that is the window closed, though no close request comes. Whichever thread
// notices it first calls notice(): the runtime key listener when its DestroyNotify arrives, or
// any thread whose X request fails because the window or its drawable has gone. The window's
// event loop sleeps on wake_fd() as well as on its X connection, so it wakes and ends.

#include <atomic>

namespace app {

class WindowGone {
  public:
    // Without a pipe (no file descriptors left) noticed() still works, but the event loop
    // only sees it at its next X event.
    WindowGone();
    ~WindowGone();
    WindowGone(const WindowGone&) = delete;
    WindowGone& operator=(const WindowGone&) = delete;

    // Any thread, also inside an Xlib error handler: takes no lock and never blocks.
    void notice();
    bool noticed() const { return noticed_.load(std::memory_order_acquire); }

    // Readable once noticed (the window's thread polls it); -1 without a pipe.
    int wake_fd() const { return pipe_[0]; }

  private:
    std::atomic<bool> noticed_{false};
    int pipe_[2] = {-1, -1};
};

} // namespace app
