#include "app/startup_display_watch.h"

// clang-format off
#include <GL/freeglut.h>
#include <X11/Xlib.h>
// clang-format on
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/x_error_handlers.h"

namespace app {

namespace {

// The fault handler and freeglut's message functions take no argument of ours: what they read
// is here. The one StartupDisplayWatch of the program writes the line, the name and the actions
// there before, then stores the descriptor of its connection; it clears the descriptor first
// when it ends. A handler that reads -1 there leaves the fault or the message as it is.
std::atomic<int> watch_fd{-1};
char lost_line[XErrorHandlers::lost_line_size];
std::size_t lost_line_length = 0;
std::atomic<const char*> program_name{nullptr};
// A read of a reply that never came faults (SIGSEGV, SIGBUS); a request written to a server
// that has gone raises SIGPIPE.
constexpr int watched_signals[] = {SIGSEGV, SIGBUS, SIGPIPE};
struct sigaction actions_before[std::size(watched_signals)];

// The server closes its clients' connections one after the other as it goes, so the watch's
// may close a moment after the one that failed. A fault or an error waits this long for that;
// a warning, which does not end the program, only briefly.
constexpr int fault_wait_ms = 500;
constexpr int warning_wait_ms = 50;

long long monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Whether the server has closed the watch's connection, waiting up to `wait_ms` for that.
// Async-signal-safe: no Xlib, only poll on the connection's socket, which nothing else reads.
bool display_lost(int wait_ms) {
    const int fd = watch_fd.load(std::memory_order_acquire);
    if (fd < 0) return false;
    const long long deadline = monotonic_ms() + wait_ms;
    for (;;) {
        // POLLRDHUP and not POLLIN: an event the server sends does not end the wait.
        pollfd connection{fd, POLLRDHUP, 0};
        const long long remaining = deadline - monotonic_ms();
        const int ready = poll(&connection, 1, remaining > 0 ? static_cast<int>(remaining) : 0);
        if (ready > 0) return (connection.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

void end_if_lost(int wait_ms) {
    if (display_lost(wait_ms)) XErrorHandlers::end_program_lost(lost_line, lost_line_length);
}

void put_back_action_before(int signal) {
    for (std::size_t i = 0; i < std::size(watched_signals); ++i)
        if (watched_signals[i] == signal) sigaction(signal, &actions_before[i], nullptr);
}

void on_signal(int signal, siginfo_t* info, void*) {
    const int saved_errno = errno;
    end_if_lost(fault_wait_ms);
    // Not the display: the action there before comes back, and a fault meets it when the
    // faulting instruction runs again once this returns. A signal sent rather than raised by a
    // fault (SIGPIPE, kill()) is sent again, and arrives once this returns.
    put_back_action_before(signal);
    if (info->si_code <= 0) raise(signal);
    errno = saved_errno;
}

// As freeglut prints its messages when it is given no function of the program's.
void print_as_freeglut(const char* format, va_list arguments) {
    const char* program = program_name.load(std::memory_order_acquire);
    std::fputs("freeglut ", stderr);
    if (program) std::fprintf(stderr, "(%s): ", program);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void on_glut_error(const char* format, va_list arguments) {
    end_if_lost(fault_wait_ms);
    print_as_freeglut(format, arguments);
    // freeglut goes on after a function of the program's returns, as if nothing had failed.
    std::_Exit(1);
}

void on_glut_warning(const char* format, va_list arguments) {
    end_if_lost(warning_wait_ms);
    print_as_freeglut(format, arguments);
}

} // namespace

StartupDisplayWatch::StartupDisplayWatch(const std::string& program) : program_(program) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = XDisplayName(nullptr);
        if (!name || !*name) {
            std::fputs("No X display to open: DISPLAY is not set.\n", stderr);
            std::exit(1);
        }
        // Most often the server has gone, or has never been there.
        char line[XErrorHandlers::lost_line_size];
        XErrorHandlers::end_program_lost(line, XErrorHandlers::lost_line(name, line));
    }
    display_ = display;
    XErrorHandlers::end_program_if_lost(display);
    lost_line_length = XErrorHandlers::lost_line(DisplayString(display), lost_line);
    program_name.store(program_.c_str(), std::memory_order_release);

    // SA_ONSTACK: a sanitizer gives each thread a signal stack of its own.
    struct sigaction watching {};
    watching.sa_sigaction = on_signal;
    sigemptyset(&watching.sa_mask);
    watching.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (std::size_t i = 0; i < std::size(watched_signals); ++i)
        sigaction(watched_signals[i], &watching, &actions_before[i]);
    watch_fd.store(ConnectionNumber(display), std::memory_order_release);
    glutInitErrorFunc(on_glut_error);
    glutInitWarningFunc(on_glut_warning);
}

StartupDisplayWatch::~StartupDisplayWatch() {
    end();
}

void StartupDisplayWatch::end_now_if_lost() const {
    end_if_lost(fault_wait_ms);
}

void StartupDisplayWatch::end() {
    if (!display_) return;
    watch_fd.store(-1, std::memory_order_release);
    // A null function gives freeglut back its own.
    glutInitErrorFunc(nullptr);
    glutInitWarningFunc(nullptr);
    for (const int signal : watched_signals) put_back_action_before(signal);
    program_name.store(nullptr, std::memory_order_release);
    XCloseDisplay(static_cast<Display*>(display_));
    display_ = nullptr;
}

} // namespace app
