// Loaded with LD_PRELOAD, holds the program inside one call of its GL library until its X server
// has gone, then lets the call go on over the broken connection: a test can end the server at a
// moment of start-up it knows, instead of one it guesses.
//
// STALL_SHIM_AT names the call whose first use stops:
//   xcb_query_extension_reply  in glutInit: the GL library (libGLX_*) asks the server about an
//                              extension over XCB, where Xlib's handlers never look, and reads
//                              the answer without checking that one came
//   glXCreateNewContext        in glutCreateWindow: the window's context
//   glXSwapBuffers             the first picture
// STALL_SHIM_FIFO names a FIFO that gets the line "stalled NAME" once the call has stopped; the
// test ends the server when it reads it. The call goes on when the server has closed the
// connection, or after 30 s, so that a test that never ends the server cannot hang the program.
//
// With STALL_SHIM_FAULT set, the call faults where it would stop (a write to a page that may
// not be written), with the server still there: a fault of the program's own, as a bug's.

#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int give_up_ms = 30'000;

template <typename Function> Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void tell_test(const char* name) {
    const char* path = std::getenv("STALL_SHIM_FIFO");
    if (!path || !*path) return;
    const int fifo = open(path, O_WRONLY);
    if (fifo < 0) return;
    char line[128];
    const int length = std::snprintf(line, sizeof line, "stalled %s\n", name);
    if (length > 0) {
        [[maybe_unused]] const auto written = write(fifo, line, static_cast<std::size_t>(length));
    }
    close(fifo);
}

void stall_if_chosen(const char* name, int connection) {
    static std::atomic<bool> stalled{false};
    const char* chosen = std::getenv("STALL_SHIM_AT");
    if (connection < 0 || !chosen || std::strcmp(chosen, name) != 0 || stalled.exchange(true))
        return;
    tell_test(name);
    if (std::getenv("STALL_SHIM_FAULT")) {
        // A page that may not be written: the write faults as a stray pointer's would.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED) *static_cast<volatile int*>(page) = 1;
    }
    pollfd server{connection, POLLRDHUP, 0};
    poll(&server, 1, give_up_ms);
}

// Xlib and XCB ask the server about extensions too; only the GL library's question stops.
bool called_by_the_gl_library(void* return_address) {
    Dl_info caller{};
    return dladdr(return_address, &caller) && caller.dli_fname &&
           std::strstr(caller.dli_fname, "libGLX_") != nullptr;
}

} // namespace

extern "C" xcb_query_extension_reply_t*
xcb_query_extension_reply(xcb_connection_t* connection, xcb_query_extension_cookie_t cookie,
                          xcb_generic_error_t** error) {
    static const auto reply =
        real<xcb_query_extension_reply_t* (*)(xcb_connection_t*, xcb_query_extension_cookie_t,
                                              xcb_generic_error_t**)>("xcb_query_extension_reply");
    if (called_by_the_gl_library(__builtin_return_address(0)))
        stall_if_chosen("xcb_query_extension_reply",
                        connection ? xcb_get_file_descriptor(connection) : -1);
    return reply(connection, cookie, error);
}

extern "C" GLXContext glXCreateNewContext(Display* display, GLXFBConfig config, int render_type,
                                          GLXContext share_list, Bool direct) {
    static const auto create =
        real<GLXContext (*)(Display*, GLXFBConfig, int, GLXContext, Bool)>("glXCreateNewContext");
    stall_if_chosen("glXCreateNewContext", display ? ConnectionNumber(display) : -1);
    return create(display, config, render_type, share_list, direct);
}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const auto swap = real<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    stall_if_chosen("glXSwapBuffers", display ? ConnectionNumber(display) : -1);
    swap(display, drawable);
}
