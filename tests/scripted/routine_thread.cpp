/*
 * Runs jobs one at a time on one worker thread. start() stores a job and sets busy_, serve() runs
 * it outside the lock and clears busy_, and join() and the destructor wait for busy_ to fall, all
 * under mutex_ and one condition variable.
 */
#include "routine_thread.h"

#include <stdexcept>

namespace scripted {

RoutineThread::RoutineThread() : thread_([this] { serve(); }) {}

RoutineThread::~RoutineThread() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void RoutineThread::start(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (busy_) throw std::logic_error("a routine thread was given a job while it ran one");
        job_ = std::move(job);
        busy_ = true;
    }
    changed_.notify_all();
}

void RoutineThread::join() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void RoutineThread::serve() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return closing_ || busy_; });
            // busy_ is tested before closing_, so a handed-over job still runs; with none pending,
            // closing ends the thread.
            if (!busy_) return;
            job = std::move(job_);
        }
        job();
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        changed_.notify_all();
    }
}

} // namespace scripted
