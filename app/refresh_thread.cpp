#include "app/refresh_thread.h"

#include <chrono>
#include <new>

#include "app/message_box.h"
#include "app/picture.h"

namespace app {

RefreshThread::RefreshThread(screen::TextPage& page, PictureExchange& exchange,
                             std::function<void()> on_new_picture, RefreshTiming timing)
    : page_(page), exchange_(exchange), on_new_picture_(std::move(on_new_picture)),
      timing_(timing) {
    thread_ = std::thread([this] { run(); });
}

void RefreshThread::stop() {
    stopping_.store(true, std::memory_order_release);
    page_.wake_readers();
    if (thread_.joinable()) thread_.join();
}

void RefreshThread::publish(const PictureBuilder& builder) {
    const PictureBuilder::Span redrawn = builder.last_redrawn();
    exchange_.publish(builder.pixels(), redrawn.first, redrawn.end);
    if (on_new_picture_) on_new_picture_();
}

void RefreshThread::run() {
    try {
        PictureBuilder builder;
        std::uint32_t seen = page_.change_count();
        builder.update(page_);
        publish(builder);
        auto last_build = std::chrono::steady_clock::now();
        while (!stopping_.load(std::memory_order_acquire)) {
            page_.wait_for_change(seen);
            if (stopping_.load(std::memory_order_acquire)) break;
            const auto first_change = std::chrono::steady_clock::now();
            // Half a screen is not shown while the game is still drawing it.
            page_.wait_until_settled(first_change + timing_.longest_wait_for_a_stop);
            // Only keys faster than about 30 a second meet this; it keeps a flood of them
            // from drawing pictures no eye can see.
            std::this_thread::sleep_until(last_build + timing_.shortest_gap);
            if (stopping_.load(std::memory_order_acquire)) break;
            seen = page_.change_count();
            if (builder.update(page_)) publish(builder);
            last_build = std::chrono::steady_clock::now();
        }
    } catch (const std::bad_alloc&) {
        show_out_of_memory_box();
        std::_Exit(1);
    }
}

} // namespace app
