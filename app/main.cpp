// The windowed program: the character-screen runtime on freeglut, running the card game.
//
// Start-up: the time of day and the millisecond clock, the text page, the game's thread and the
// refresh thread, then the window and its event loop on this thread. Closing the window,
// Alt+F4, Ctrl+Break or the window destroyed by another client stops the game's thread at its
// next step, and the program ends with 0. Losing the X display ends it with 1, at any moment
// from the first connection on. The GL library's shader disk cache is off, so that no thread
// of the lowest priority holds up the ending.

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <new>
#include <string>

#include "app/game_thread.h"
#include "app/message_box.h"
#include "app/picture.h"
#include "app/picture_exchange.h"
#include "app/refresh_thread.h"
#include "app/runtime_key_listener.h"
#include "app/shader_disk_cache.h"
#include "app/startup_display_watch.h"
#include "app/window.h"
#include "app/window_host.h"
#include "app/window_waker.h"
#include "app/x_error_handlers.h"
#include "screen/runtime.h"

namespace {

std::string program_file_name(const char* argv0) {
    std::string name = argv0 ? argv0 : "tolverin";
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

int run_program(const std::string& program) {
    // freeglut is given no options of ours: the program takes none.
    int glut_argc = 1;
    std::string glut_arg0 = program;
    char* glut_argv[] = {glut_arg0.data(), nullptr};
    app::WindowGone window_gone;
    // Before the first connection opens: freeglut's, in glutInit.
    const app::XErrorHandlers x_errors(window_gone);
    // Until the first picture: a display lost inside freeglut or the GL library.
    app::StartupDisplayWatch startup_watch(program);
    glutInit(&glut_argc, glut_argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_MULTISAMPLE);
    if (!glutGet(GLUT_DISPLAY_MODE_POSSIBLE)) {
        startup_watch.end_now_if_lost();
        app::show_message_box(program, "The display offers no double-buffered RGBA mode with "
                                       "depth buffer and multisampling.");
        return 1;
    }

    app::WindowHost host;
    screen::Runtime runtime(host, app::local_seconds_since_midnight());
    app::PictureExchange pictures(app::picture_width * app::picture_height);
    app::GameThread game_thread(runtime, program);
    app::WindowWaker waker;
    app::RefreshThread refresh(runtime.page(), pictures, [&waker] { waker.wake(); });

    app::Window window(runtime, pictures, window_gone, waker, program);
    app::XErrorHandlers::end_program_if_lost(window.x_display());
    window.when_first_picture_shown([&startup_watch] { startup_watch.end(); });
    app::RuntimeKeyListener runtime_keys(window.x_window(), runtime, window_gone);
    window.run_event_loop();

    runtime.request_stop();
    game_thread.join();
    runtime_keys.stop();
    refresh.stop();
    return 0;
}

} // namespace

int main(int, char** argv) {
    app::turn_off_shader_disk_cache();
    const std::string program = program_file_name(argv[0]);
    try {
        return run_program(program);
    } catch (const std::bad_alloc&) {
        app::show_out_of_memory_box();
        return 1;
    }
}
