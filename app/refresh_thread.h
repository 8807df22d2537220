#pragma once
// The refresh thread: sleeps until the text page changes, then builds a new picture in which
// only the changed cells (and the cursor) are redrawn. The picture is built the moment the
// game settles the page (it stops to wait for a key or pauses), so that a screen drawn in one
// go shows as one picture and a key's answer shows at once; a page that keeps changing without
// a stop shows a picture an interval after its first change. About 30 pictures a second at the
// most either way.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/picture_exchange.h"
#include "screen/text_page.h"

namespace app {

class PictureBuilder;

// How long the refresh thread waits, as the window uses it; the tests lengthen the first.
struct RefreshTiming {
    // The longest a change waits for the game to stop before it is shown all the same.
    std::chrono::steady_clock::duration longest_wait_for_a_stop = std::chrono::milliseconds(33);
    // The shortest time between two pictures.
    std::chrono::steady_clock::duration shortest_gap = std::chrono::milliseconds(33);
};

class RefreshThread {
  public:
    // `on_new_picture` runs on the refresh thread after each new picture is published.
    RefreshThread(screen::TextPage& page, PictureExchange& exchange,
                  std::function<void()> on_new_picture = {}, RefreshTiming timing = {});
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
    RefreshTiming timing_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace app
