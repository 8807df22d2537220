#pragma once
// Pause, Ctrl+Num Lock and Ctrl+Break on X11. freeglut does not pass Pause or Break on, so a
// second connection to the X server listens for key presses on the game's window (key press
// events go to every client that asks for them) and turns these keys into runtime events.
// It also watches for the window being destroyed by another client, which freeglut takes no
// notice of, and tells WindowGone.

#include <atomic>
#include <thread>

#include "app/window_gone.h"
#include "screen/runtime.h"

namespace app {

class RuntimeKeyListener {
  public:
    // `window` is the X window id of the game's window. Without a second connection the
    // listener does nothing, and the game plays without the Pause and Break keys.
    RuntimeKeyListener(unsigned long window, screen::Runtime& runtime, WindowGone& gone);
    ~RuntimeKeyListener() { stop(); }
    RuntimeKeyListener(const RuntimeKeyListener&) = delete;
    RuntimeKeyListener& operator=(const RuntimeKeyListener&) = delete;

    bool listening() const { return thread_.joinable(); }
    // Ends the listening thread and waits for it. Idempotent.
    void stop();

  private:
    void run(void* display);
    void act_on_key(void* display, const void* key_event);

    screen::Runtime& runtime_;
    WindowGone& gone_;
    int wake_pipe_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace app
