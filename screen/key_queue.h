#pragma once
// The key queue between the window (its only writer) and the game (its only reader).
//
// 16 two-byte slots, of which 15 hold keys: one slot stays free so that a full queue and an
// empty one differ. Lock-free; the index stores release and loads acquire, so a key is whole
// when the reader sees it. A key that finds the queue full is lost.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace screen {

// One key press: an ordinary key has its character code and scan code 0 as far as the game
// is concerned; an extended key has character 0 and the PC scan code.
struct Key {
    std::uint8_t character = 0;
    std::uint8_t scan_code = 0;
    bool operator==(const Key&) const = default;

    static Key ordinary(char c) { return Key{static_cast<std::uint8_t>(c), 0}; }
    static Key extended(std::uint8_t scan) { return Key{0, scan}; }
};

class KeyQueue {
  public:
    static constexpr std::size_t slots = 16;
    static constexpr std::size_t capacity = slots - 1;

    // Writer side. Returns false when the queue is full and the key is lost.
    bool push(Key key) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t next = (tail + 1) % slots;
        if (next == head_.load(std::memory_order_acquire)) return false;
        slots_[tail] = static_cast<std::uint16_t>(key.character | key.scan_code << 8);
        tail_.store(next, std::memory_order_release);
        return true;
    }

    // Reader side. Takes the oldest key out; nothing when the queue is empty. Never waits.
    std::optional<Key> pop() {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
        const std::uint16_t bits = slots_[head];
        head_.store((head + 1) % slots, std::memory_order_release);
        return Key{static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
    }

    // Either side: true when no key waits (a snapshot; the writer may add one at once).
    bool empty() const {
        return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
    }

  private:
    std::array<std::uint16_t, slots> slots_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

} // namespace screen
