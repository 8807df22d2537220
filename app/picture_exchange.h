#pragma once
// Hands the newest picture from the refresh thread to the window's thread. The refresh thread
// copies each new picture in, or only the part of it that changed; the window's thread, the
// one taker, uploads it only when it is newer than the one it has shown, and then only the
// part that changed since.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace app {

class PictureExchange {
  public:
    explicit PictureExchange(std::size_t pixel_count)
        : pixels_(pixel_count, 0), changed_end_(pixel_count) {}

    // Refresh thread.
    void publish(const std::uint32_t* pixels) { publish(pixels, 0, pixels_.size()); }
    // Publishes a picture that differs from the last one published only in pixels [first, end):
    // only those are copied, the lock held that much shorter and the window that much sooner.
    void publish(const std::uint32_t* pixels, std::size_t first, std::size_t end) {
        std::lock_guard lock(mutex_);
        std::copy(pixels + first, pixels + end,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(first));
        if (first < end) {
            changed_first_ = std::min(changed_first_, first);
            changed_end_ = std::max(changed_end_, end);
        }
        ++generation_;
    }

    // Window's thread: when a picture newer than `seen` waits, calls use(pixels, first, end)
    // under the lock, where only pixels [first, end) differ from the picture taken before (all
    // of them at the first take), updates `seen` and returns true.
    template <typename Use> bool take_if_newer(std::uint64_t& seen, Use use) {
        std::lock_guard lock(mutex_);
        if (generation_ == seen) return false;
        use(static_cast<const std::uint32_t*>(pixels_.data()), changed_first_, changed_end_);
        changed_first_ = pixels_.size();
        changed_end_ = 0;
        seen = generation_;
        return true;
    }

    std::uint64_t generation() {
        std::lock_guard lock(mutex_);
        return generation_;
    }

  private:
    std::mutex mutex_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t generation_ = 0;
    // What changed since the last take: [changed_first_, changed_end_), empty when first >= end.
    std::size_t changed_first_ = 0;
    std::size_t changed_end_;
};

} // namespace app
