#pragma once
// The refresh thread: sleeps until the text page changes, then builds a new picture in which
// only the changed cells (and the cursor) are redrawn, about 30 pictures a second at the most.

#include <atomic>
#include <thread>

#include "app/picture_exchange.h"
#include "screen/text_page.h"

namespace app {

class RefreshThread {
  public:
    RefreshThread(screen::TextPage& page, PictureExchange& exchange);
    ~RefreshThread() { stop(); }
    RefreshThread(const RefreshThread&) = delete;
    RefreshThread& operator=(const RefreshThread&) = delete;

    // Ends the thread and waits for it. Idempotent.
    void stop();

  private:
    void run();

    screen::TextPage& page_;
    PictureExchange& exchange_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace app
