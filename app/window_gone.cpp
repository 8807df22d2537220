#include "app/window_gone.h"

#include <fcntl.h>
#include <unistd.h>

namespace app {

WindowGone::WindowGone() {
    // Non-blocking: notice() must never wait, whatever number of threads call it.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) pipe_[0] = pipe_[1] = -1;
}

WindowGone::~WindowGone() {
    for (const int fd : pipe_)
        if (fd >= 0) close(fd);
}

void WindowGone::notice() {
    if (noticed_.exchange(true, std::memory_order_acq_rel)) return;
    if (pipe_[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const auto written = write(pipe_[1], &byte, 1);
    }
}

} // namespace app
