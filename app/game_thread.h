#pragma once
// The game's thread: runs the game's routine until the runtime ends it. An error that escapes
// the routine is reported in a runtime-error box and ends the program with status 1; so does
// running out of memory.

#include <string>
#include <thread>

#include "screen/runtime.h"

namespace app {

class GameThread {
  public:
    GameThread(screen::Runtime& runtime, std::string program_name);
    ~GameThread() { join(); }
    GameThread(const GameThread&) = delete;
    GameThread& operator=(const GameThread&) = delete;

    // Waits for the thread; the runtime must be stopping.
    void join() {
        if (thread_.joinable()) thread_.join();
    }

  private:
    void run();

    screen::Runtime& runtime_;
    std::string program_name_;
    std::thread thread_;
};

} // namespace app
