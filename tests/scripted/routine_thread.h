#pragma once
// One long-lived thread that runs the routines of many scripted games, one after another.
// A new thread for every game costs more than a short game itself under the sanitizers (the
// stack's mapping and the allocator's per-thread caches), which is what the fuzzers play by
// the thousand. ScriptedGame calls start() when it starts its routine and join() when it is
// destroyed; at most one job runs at a time.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace scripted {

class RoutineThread {
  public:
    RoutineThread();
    // Blocks until the job running, if any, has returned.
    ~RoutineThread();
    RoutineThread(const RoutineThread&) = delete;
    RoutineThread& operator=(const RoutineThread&) = delete;

    // Hands `job` to the thread and returns at once. The previous job must have been joined.
    void start(std::function<void()> job);
    // Blocks until the job handed over last has returned.
    void join();

  private:
    void serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false;
    bool closing_ = false;
    std::thread thread_;
};

} // namespace scripted
