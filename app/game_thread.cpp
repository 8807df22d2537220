#include "app/game_thread.h"

#include <cstdlib>
#include <exception>
#include <new>

#include "app/message_box.h"
#include "game/game_state.h"
#include "game/routine.h"
#include "screen/screen.h"

namespace app {

namespace {
// The runtime's number for an error of the game (a failed allocation has its own).
constexpr unsigned runtime_error_number = 5;
} // namespace

GameThread::GameThread(screen::Runtime& runtime, std::string program_name)
    : runtime_(runtime), program_name_(std::move(program_name)) {
    thread_ = std::thread([this] { run(); });
}

void GameThread::run() {
    try {
        game::GameState game;
        screen::Screen screen(runtime_);
        game::run_game(game, screen);
    } catch (const screen::GameThreadStop&) {
        // The program is ending in order.
    } catch (const std::bad_alloc&) {
        show_out_of_memory_box();
        std::_Exit(1);
    } catch (const std::exception& e) {
        // The box asks whether to continue; with no one to answer, the answer is No.
        show_message_box(runtime_error_caption(runtime_error_number, program_name_),
                         runtime_error_text(0, e.what()));
        std::_Exit(1);
    } catch (...) {
        show_message_box(runtime_error_caption(runtime_error_number, program_name_),
                         runtime_error_text(0, "unknown error"));
        std::_Exit(1);
    }
}

} // namespace app
