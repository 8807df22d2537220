#pragma once
// The game's window on freeglut: a 640 x 400 client area titled "Untitled", with no sizing
// border or maximise box, its WM_CLASS named after the program. It feeds key presses to the
// runtime, draws when the refresh thread wakes it with a new picture (at most about 30 a second,
// uploading only a new one) or the server asks for an expose, and steps the display modes on
// Alt+Enter. Nothing ticks while nothing changes. Everything here runs on the main thread, inside
// the window's event loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/display_mode.h"
#include "app/key_map.h"
#include "app/picture_exchange.h"
#include "app/renderer.h"
#include "app/window_gone.h"
#include "app/window_waker.h"
#include "screen/runtime.h"

namespace app {

class Window {
  public:
    // Creates the window; the display mode must have been checked possible before.
    // `gone` tells the event loop that another client has destroyed the window; `waker`, that
    // a new picture waits in `pictures`. `program` (the program's file name) names the window's
    // instance and class ("tolverin", "Tolverin").
    Window(screen::Runtime& runtime, PictureExchange& pictures, const WindowGone& gone,
           WindowWaker& waker, const std::string& program);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The X window id, for the runtime key listener.
    unsigned long x_window() const { return x_window_; }

    // Gives `then` to run once, right after the window's first picture has gone to the screen
    // (window's thread, inside the event loop). main() ends start-up's watch there.
    void when_first_picture_shown(std::function<void()> then);

    // The X connection the window lives on (a Display*), or null when GLX has none to give.
    void* x_display() const { return x_display_; }

    // Runs the event loop until the runtime is stopping, or the window is closed or gone, then
    // ends freeglut (the window and its connection). Blocks, asleep while no X event arrives.
    void run_event_loop();

  private:
    static Window& current();
    void on_display();
    void on_reshape(int width, int height);
    void on_key(unsigned char character);
    void on_special_key(int key);
    void act_on(const WindowKey& press);
    void on_close();
    void step_display_mode();
    void set_fixed_size_hints(bool fixed);
    bool loop_ends() const;
    void sleep_until_something_happens();

    screen::Runtime& runtime_;
    PictureExchange& pictures_;
    const WindowGone& gone_;
    WindowWaker& waker_;
    std::unique_ptr<Renderer> renderer_;
    std::function<void()> first_picture_shown_;
    std::uint64_t shown_generation_ = 0;
    DisplayMode mode_ = DisplayMode::window;
    int width_ = 0;
    int height_ = 0;
    int glut_window_ = 0;
    unsigned long x_window_ = 0;
    void* x_display_ = nullptr;
};

} // namespace app
