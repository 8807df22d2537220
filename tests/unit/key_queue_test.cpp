// The key queue between the window and the game: 15 keys at the most, oldest first, a key
// that finds it full lost; and the key texts that poll_key makes of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "fake_host.h"
#include "screen/key_queue.h"

namespace {

using screen::Key;
using screen::KeyQueue;

// Gives distinct ordinary keys 'a', 'b', ... for i from 0 up, so the order of pops can be checked
// against the order of pushes.
Key letter(int i) {
    return Key::ordinary(static_cast<char>('a' + i));
}

TEST(KeyQueue, HoldsFifteenKeysAndLosesTheSixteenth) {
    KeyQueue queue;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(queue.push(letter(i))) << "key " << i + 1;
    EXPECT_FALSE(queue.push(letter(15)));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(queue.pop(), letter(i)) << "key " << i + 1;
    EXPECT_EQ(queue.pop(), std::nullopt);
}

// Sixteen keys pass through in all: the one pop frees exactly one place, so the 17th push is lost.
TEST(KeyQueue, OnePopMakesRoomForOneKey) {
    KeyQueue queue;
    for (int i = 0; i < 15; ++i) queue.push(letter(i));
    EXPECT_EQ(queue.pop(), letter(0));
    EXPECT_TRUE(queue.push(letter(15)));
    EXPECT_FALSE(queue.push(letter(16)));
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(queue.pop(), letter(i));
    EXPECT_TRUE(queue.empty());
}

TEST(KeyQueue, AnEmptyQueueGivesNothing) {
    KeyQueue queue;
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.pop(), std::nullopt);
    queue.push(letter(0));
    queue.pop();
    EXPECT_EQ(queue.pop(), std::nullopt);
}

TEST(KeyQueue, KeysKeepBothBytesAcrossTheEndOfTheSlots) {
    // Three keys in, two out, many times over: the slots wrap around several times.
    KeyQueue queue;
    const auto key_number = [](int i) {
        return i % 2 ? Key::extended(static_cast<std::uint8_t>(0x40 + i))
                     : Key::ordinary(static_cast<char>('0' + i % 10));
    };
    int pushed = 0;
    int popped = 0;
    for (int round = 0; round < 12; ++round) {
        // Each round adds three keys and takes out two, a net gain of one, so the queue holds at
        // most 14 keys here. The guard keeps a push from ever meeting a full queue. The 36 keys
        // pushed pass through the 15 places more than twice, and odd and even numbers alternate
        // between extended and ordinary keys.
        for (int k = 0; k < 3 && pushed - popped < 15; ++k)
            ASSERT_TRUE(queue.push(key_number(pushed++)));
        for (int k = 0; k < 2; ++k) ASSERT_EQ(queue.pop(), key_number(popped++));
    }
    while (popped < pushed) ASSERT_EQ(queue.pop(), key_number(popped++));
    EXPECT_EQ(queue.pop(), std::nullopt);
}

TEST(KeyQueue, OneWriterAndOneReaderSeeEveryKeyInOrder) {
    constexpr int keys = 20000;
    const auto key_number = [](int i) {
        // Splits i into character (low byte) and scan code (high byte); for example, 300 gives
        // {0x2C, 0x01}. Each i up to 20000 gives a different key, so a lost or reordered key shows
        // as a mismatch.
        return Key{static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>(i >> 8)};
    };
    KeyQueue queue;
    std::thread writer([&] {
        // The writer retries on a full queue instead of dropping the key.
        for (int i = 0; i < keys; ++i)
            while (!queue.push(key_number(i))) std::this_thread::yield();
    });
    int mismatches = 0;
    // i moves on only after a successful pop, so the reader expects every key exactly once.
    for (int i = 0; i < keys;) {
        if (const auto key = queue.pop()) {
            if (*key != key_number(i)) ++mismatches;
            ++i;
        } else {
            std::this_thread::yield();
        }
    }
    writer.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(queue.empty());
}

TEST(PollKey, AnEmptyQueueGivesTheEmptyText) {
    unit::FakeRuntime r;
    EXPECT_EQ(r.screen.poll_key(), "");
    // A clock still at 0 shows that poll_key returned without waiting on the fake host.
    EXPECT_EQ(r.host.clock_ms, 0) << "polling never waits";
    EXPECT_TRUE(r.host.stops.empty());
}

TEST(PollKey, GivesOneCharacterOrAZeroByteAndTheScanCode) {
    unit::FakeRuntime r;
    r.runtime.key_down(Key::ordinary('w'));
    r.runtime.key_down(Key::extended(0x48));
    r.runtime.key_down(Key::ordinary(' '));
    EXPECT_EQ(r.screen.poll_key(), "w");
    const std::string extended = r.screen.poll_key();
    // The length 2 is needed because the text starts with a zero byte, which would otherwise end
    // the literal.
    EXPECT_EQ(extended, std::string("\0\x48", 2));
    EXPECT_EQ(extended.size(), 2u);
    EXPECT_EQ(r.screen.poll_key(), " ");
    EXPECT_EQ(r.screen.poll_key(), "");
}

TEST(PollKey, TakesTheKeyOut) {
    unit::FakeRuntime r;
    r.runtime.key_down(Key::ordinary('1'));
    EXPECT_TRUE(r.runtime.input_waiting());
    EXPECT_EQ(r.screen.poll_key(), "1");
    EXPECT_FALSE(r.runtime.input_waiting());
}

} // namespace
