// Measures the game's window from outside, as the X server sees it: how long a key takes to
// change the picture, and how long the program takes from exec to its title. Keys go in by
// XTEST, as a keyboard's would; a changed picture is seen by the DAMAGE extension, which
// reports the moment the window's contents are drawn.
//
//   latency_probe startup PROGRAM [ARG...]  exec the program, time it to the title, close it
//   latency_probe wait-title [SECONDS]      wait until the window shows the title
//   latency_probe keys KEYS                 press each key, wait for the picture it brings
//   latency_probe latency COUNT             at a fresh menu: time COUNT keys that redraw it
//   latency_probe close                     ask the window to close, as a window manager would
//
// Figures go to standard output one a line, "name value", for the bench script to read.
// Exit status: 0 when measured, 1 when the window or its pictures did not come, 2 on usage.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* window_name = "Untitled";
constexpr int picture_width = 640, picture_height = 400;
// One text row is 16 pixels high; the game prints in light grey.
constexpr int row_height = 16;
constexpr unsigned light_grey = 0xAAAAAA;
// A picture that has not come this long after its key is taken as never coming.
constexpr auto picture_timeout = 2s;
// After a picture, this long with no other one means the key's pictures are all in: the
// program builds at most about 30 pictures a second.
constexpr auto quiet_time = 100ms;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

class Probe {
  public:
    Probe() {
        display_ = XOpenDisplay(nullptr);
        if (!display_) fail("cannot open the X display (is DISPLAY set?)");
        int error_base = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(display_, &damage_event_base_, &error_base))
            fail("the X server has no DAMAGE extension");
        XDamageQueryVersion(display_, &major, &minor);
        int event_base = 0;
        if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor))
            fail("the X server has no XTEST extension");
        root_ = DefaultRootWindow(display_);
        // A window can go between finding it and reading it (the program ends, or is not
        // mapped yet): such requests fail, and the caller sees no picture instead of exiting.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~Probe() {
        if (damage_) XDamageDestroy(display_, damage_);
        XCloseDisplay(display_);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "latency_probe: %s\n", why.c_str());
        std::exit(1);
    }

    Window window() const { return window_; }

    // The game's window: a top-level window named "Untitled" (no window manager reparents it
    // under Xvfb, but it is searched for at any depth all the same).
    std::optional<Window> find_window() { return find_named(root_); }

    // Waits until the window exists; `ended`, when given, tells whether the program has
    // already ended, so that the wait stops at once then.
    void wait_for_window(Clock::time_point deadline, const std::function<bool()>& ended = {}) {
        for (;;) {
            if (const auto w = find_window()) {
                use_window(*w);
                return;
            }
            if (ended && ended()) fail("the program ended before its window appeared");
            if (Clock::now() >= deadline) fail("no window named \"Untitled\" appeared");
            std::this_thread::sleep_for(2ms);
        }
    }

    void use_window(Window w) {
        window_ = w;
        damage_ = XDamageCreate(display_, window_, XDamageReportNonEmpty);
        XSync(display_, False);
    }

    // Keys go to the window that has the focus; with no window manager nobody gives it.
    void focus_window() {
        XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
    }

    // Empties the damage region and drops the notices already in, so the next notice is
    // for a picture drawn from now on.
    void forget_damage() {
        XDamageSubtract(display_, damage_, None, None);
        XSync(display_, False);
        XEvent event;
        while (XPending(display_) > 0) XNextEvent(display_, &event);
    }

    // Waits for the window's next drawing; the time it came, or nothing at the deadline.
    std::optional<Clock::time_point> wait_for_damage(Clock::time_point deadline) {
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damage_event_base_ + XDamageNotify) {
                    const auto seen = Clock::now();
                    XDamageSubtract(display_, damage_, None, None);
                    XFlush(display_);
                    return seen;
                }
            }
            const auto now = Clock::now();
            if (now >= deadline) return std::nullopt;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            poll(&fd, 1, static_cast<int>(std::max<long>(1, left.count())));
        }
    }

    // How many more pictures come until the window has been quiet for quiet_time.
    int count_pictures_until_quiet() {
        int pictures = 0;
        while (wait_for_damage(Clock::now() + quiet_time)) ++pictures;
        return pictures;
    }

    void press(char key) { send_key(key, True); }
    void release(char key) { send_key(key, False); }

    // A fingerprint of the window's picture, to tell a changed picture from a redrawn one.
    std::uint64_t picture_hash() {
        std::uint64_t hash = 1469598103934665603ull;
        for_each_pixel(picture_height, [&](unsigned long pixel) {
            hash = (hash ^ (pixel & 0xFFFFFF)) * 1099511628211ull;
            return true;
        });
        return hash;
    }

    // The title is up when the first text row holds light grey pixels: the page starts
    // blank and the title is the first thing the game prints.
    bool first_row_printed() {
        bool found = false;
        for_each_pixel(row_height, [&](unsigned long pixel) {
            found = (pixel & 0xFFFFFF) == light_grey;
            return !found;
        });
        return found;
    }

    void wait_for_title(Clock::time_point deadline) {
        while (!first_row_printed()) {
            if (!wait_for_damage(std::min(deadline, Clock::now() + 10ms)) &&
                Clock::now() >= deadline)
                fail("the window did not show the title");
        }
    }

    // What a window manager sends when the user closes the window.
    void ask_to_close() {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window_, False, NoEventMask, &event);
        XSync(display_, False);
    }

  private:
    std::optional<Window> find_named(Window parent) {
        Window root_return = 0, parent_return = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, parent, &root_return, &parent_return, &children, &count))
            return std::nullopt;
        std::optional<Window> found;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(display_, children[i], &name) && name) {
                if (std::strcmp(name, window_name) == 0) found = children[i];
                XFree(name);
            }
            if (!found) found = find_named(children[i]);
        }
        if (children) XFree(children);
        return found;
    }

    void send_key(char key, Bool down) {
        const KeySym sym = key == ' ' ? XK_space : XStringToKeysym(std::string(1, key).c_str());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
        if (code == 0) fail(std::string("no key code for '") + key + "'");
        XTestFakeKeyEvent(display_, code, down, CurrentTime);
        XFlush(display_);
    }

    // Calls visit(pixel) for the top `rows` rows of the window until it returns false; false
    // when the window has no picture to read yet (not mapped). Only the part on the screen
    // can be read: with no window manager the window stands at -1, -1.
    template <typename Visit> bool for_each_pixel(int rows, Visit visit) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window_, &attributes) ||
            attributes.map_state != IsViewable)
            return false;
        int left = 0, top = 0;
        Window child = 0;
        if (!XTranslateCoordinates(display_, window_, root_, 0, 0, &left, &top, &child))
            return false;
        const int x0 = std::max(0, -left), y0 = std::max(0, -top);
        const int x1 =
            std::min(picture_width, DisplayWidth(display_, DefaultScreen(display_)) - left);
        const int y1 = std::min(rows, DisplayHeight(display_, DefaultScreen(display_)) - top);
        if (x1 <= x0 || y1 <= y0) return false;
        XImage* image = XGetImage(display_, window_, x0, y0, static_cast<unsigned>(x1 - x0),
                                  static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
        if (!image) return false;
        for (int y = 0; y < y1 - y0; ++y)
            for (int x = 0; x < x1 - x0; ++x)
                if (!visit(XGetPixel(image, x, y))) {
                    XDestroyImage(image);
                    return true;
                }
        XDestroyImage(image);
        return true;
    }

    Display* display_ = nullptr;
    Window root_ = 0;
    Window window_ = 0;
    Damage damage_ = 0;
    int damage_event_base_ = 0;
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    // Nearest rank.
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// From the fork to the first picture with the title; then closes the program as a user
// would and reports how it ended.
int run_startup(char** program) {
    Probe probe;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) Probe::fail("fork failed");
    if (child == 0) {
        execvp(program[0], program);
        std::_Exit(127);
    }
    int status = 0;
    probe.wait_for_window(start + 10s, [&] { return waitpid(child, &status, WNOHANG) == child; });
    const auto window_at = Clock::now();
    probe.wait_for_title(start + 10s);
    const auto title_at = Clock::now();
    std::printf("window_ms %.1f\n", milliseconds(window_at - start));
    std::printf("startup_ms %.1f\n", milliseconds(title_at - start));

    probe.ask_to_close();
    const auto give_up = Clock::now() + 5s;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() >= give_up) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            std::printf("exit killed\n");
            return 0;
        }
        std::this_thread::sleep_for(5ms);
    }
    if (WIFEXITED(status))
        std::printf("exit_status %d\n", WEXITSTATUS(status));
    else
        std::printf("exit_signal %d\n", WTERMSIG(status));
    return 0;
}

int run_wait_title(double seconds) {
    Probe probe;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    probe.wait_for_window(deadline);
    probe.wait_for_title(deadline);
    std::printf("window 0x%lx\n", probe.window());
    return 0;
}

// Presses each key and waits until its pictures are in, so the next key meets the screen
// the previous one brought.
int run_keys(std::string_view keys) {
    Probe probe;
    probe.wait_for_window(Clock::now() + 5s);
    probe.focus_window();
    int missing = 0;
    for (const char key : keys) {
        probe.forget_damage();
        const auto sent = Clock::now();
        probe.press(key);
        const auto seen = probe.wait_for_damage(sent + picture_timeout);
        probe.release(key);
        if (seen) {
            probe.count_pictures_until_quiet();
            std::printf("key '%c' picture_ms %.2f\n", key, milliseconds(*seen - sent));
        } else {
            ++missing;
            std::printf("key '%c' no_picture\n", key);
        }
    }
    return missing ? 1 : 0;
}

// At the menu of a new game (no char on a line), "0" prints "no chars are in line up" below
// the menu and pauses for 4 s, and any key-down ends that pause early and redraws the menu:
// so "0" and "x" in turn change the picture at every press. The "x" stays queued for the menu,
// which drops it.
int run_latency(int count) {
    Probe probe;
    probe.wait_for_window(Clock::now() + 5s);
    probe.focus_window();
    std::uint64_t shown = probe.picture_hash();
    std::vector<double> all, rows, menus;
    int timeouts = 0, unchanged = 0, extra_pictures = 0;
    for (int i = 0; i < count; ++i) {
        const char key = i % 2 == 0 ? '0' : 'x';
        probe.forget_damage();
        const auto sent = Clock::now();
        probe.press(key);
        const auto seen = probe.wait_for_damage(sent + picture_timeout);
        probe.release(key);
        if (!seen) {
            ++timeouts;
            std::printf("sample %d '%c' timeout\n", i + 1, key);
            continue;
        }
        const double ms = milliseconds(*seen - sent);
        extra_pictures += probe.count_pictures_until_quiet();
        const std::uint64_t now_shown = probe.picture_hash();
        const bool changed = now_shown != shown;
        shown = now_shown;
        if (!changed) ++unchanged;
        std::printf("sample %d '%c' %.2f%s\n", i + 1, key, ms, changed ? "" : " unchanged");
        all.push_back(ms);
        (key == '0' ? rows : menus).push_back(ms);
    }
    if (all.empty()) Probe::fail("no key brought a picture");
    std::printf("median_ms %.2f\n", median(all));
    std::printf("p90_ms %.2f\n", percentile(all, 0.9));
    std::printf("min_ms %.2f\n", *std::min_element(all.begin(), all.end()));
    std::printf("max_ms %.2f\n", *std::max_element(all.begin(), all.end()));
    if (!rows.empty()) std::printf("row_median_ms %.2f\n", median(rows));
    if (!menus.empty()) std::printf("menu_median_ms %.2f\n", median(menus));
    std::printf("timeouts %d\n", timeouts);
    std::printf("unchanged %d\n", unchanged);
    std::printf("extra_pictures %d\n", extra_pictures);
    return timeouts ? 1 : 0;
}

int run_close() {
    Probe probe;
    probe.wait_for_window(Clock::now() + 2s);
    probe.ask_to_close();
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: latency_probe startup PROGRAM [ARG...]\n"
                         "       latency_probe wait-title [SECONDS]\n"
                         "       latency_probe keys KEYS\n"
                         "       latency_probe latency COUNT\n"
                         "       latency_probe close\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view command = argv[1];
    if (command == "startup" && argc >= 3) return run_startup(argv + 2);
    if (command == "wait-title" && argc <= 3)
        return run_wait_title(argc == 3 ? std::atof(argv[2]) : 10);
    if (command == "keys" && argc == 3) return run_keys(argv[2]);
    if (command == "latency" && argc == 3 && std::atoi(argv[2]) > 0)
        return run_latency(std::atoi(argv[2]));
    if (command == "close" && argc == 2) return run_close();
    return usage();
}
