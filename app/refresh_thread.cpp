#include "app/refresh_thread.h"

#include <chrono>
#include <new>

#include "app/message_box.h"
#include "app/picture.h"

namespace app {

namespace {
using namespace std::chrono_literals;
// At most about 30 pictures a second.
constexpr auto picture_interval = 33ms;
// The game draws a screen in a burst of writes well under a millisecond; waiting this long
// after the first change shows the burst in one picture rather than half of it.
constexpr auto settle_time = 1ms;
} // namespace

RefreshThread::RefreshThread(screen::TextPage& page, PictureExchange& exchange,
                             std::function<void()> on_new_picture)
    : page_(page), exchange_(exchange), on_new_picture_(std::move(on_new_picture)) {
    thread_ = std::thread([this] { run(); });
}

void RefreshThread::stop() {
    stopping_.store(true, std::memory_order_release);
    page_.wake_readers();
    if (thread_.joinable()) thread_.join();
}

void RefreshThread::publish(const PictureBuilder& builder) {
    exchange_.publish(builder.pixels());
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
            const auto now = std::chrono::steady_clock::now();
            std::this_thread::sleep_until(
                std::max(last_build + picture_interval, now + settle_time));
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
