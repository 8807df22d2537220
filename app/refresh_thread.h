#pragma once
// The refresh thread: sleeps until the text page changes, then builds a new picture in which
// only the changed cells (and the cursor) are redrawn, about 30 pictures a second at the most.

#include <atomic>
#include <functional>
#include <thread>

#include "app/picture_exchange.h"
#include "screen/text_page.h"

namespace app {

class PictureBuilder;

class RefreshThread {
  public:
    // `on_new_picture` runs on the refresh thread after each new picture is published.
    RefreshThread(screen::TextPage& page, PictureExchange& exchange,
                  std::function<void()> on_new_picture = {});
    ~RefreshThread() { stop(); }
    RefreshThread(const RefreshThread&) = delete;
    RefreshThread& operator=(const RefreshThread&) = delete;

    // Ends the thread and waits for it. Idempotent.
    void stop();

  private:
    void run();
    void publish(const PictureBuilder& builder);

    screen::TextPage& page_;
    PictureExchange& exchange_;
    std::function<void()> on_new_picture_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace app
