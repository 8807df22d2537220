// Handing pictures from the refresh thread to the window: the window takes a picture only when
// a newer one waits, and always whole.

#include "app/picture_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using Picture = std::vector<std::uint32_t>;

constexpr std::size_t pixel_count = 640 * 400;

Picture filled(std::uint32_t value) {
    return Picture(pixel_count, value);
}

class PictureExchangeTest : public ::testing::Test {
  protected:
    // Takes the waiting picture into `taken` when it is newer than the last one taken.
    bool take() {
        return exchange.take_if_newer(
            seen, [this](const std::uint32_t* pixels, std::size_t, std::size_t) {
                taken.assign(pixels, pixels + pixel_count);
            });
    }

    app::PictureExchange exchange{pixel_count};
    std::uint64_t seen = 0;
    Picture taken;
};

TEST_F(PictureExchangeTest, APictureIsTakenOnceAfterItIsPublished) {
    EXPECT_FALSE(take()) << "nothing published yet";
    EXPECT_TRUE(taken.empty());

    const Picture first = filled(0xFF112233);
    exchange.publish(first.data());
    ASSERT_TRUE(take());
    EXPECT_EQ(taken, first);
    taken.clear();
    EXPECT_FALSE(take()) << "already taken";
    EXPECT_TRUE(taken.empty()) << "no copy when nothing is newer";
}

TEST_F(PictureExchangeTest, APicturePublishedInPartKeepsTheRestOfTheLastOne) {
    const Picture first = filled(0xFF000001);
    exchange.publish(first.data());
    Picture second = filled(0xFF000002);
    exchange.publish(second.data(), 640, 2 * 640);
    ASSERT_TRUE(take());
    Picture expected = first;
    std::fill(expected.begin() + 640, expected.begin() + 2 * 640, 0xFF000002);
    EXPECT_EQ(taken, expected);
}

// The window uploads only what a take says changed: a row left out would stay stale on screen.
TEST_F(PictureExchangeTest, ATakeNamesEveryPixelChangedSinceTheTakeBefore) {
    using Span = std::pair<std::size_t, std::size_t>;
    Span changed;
    const auto take_changed = [&] {
        return exchange.take_if_newer(
            seen, [&](const std::uint32_t*, std::size_t first, std::size_t end) {
                changed = {first, end};
            });
    };
    const Picture picture = filled(0xFF000001);
    exchange.publish(picture.data(), 640, 2 * 640);
    ASSERT_TRUE(take_changed());
    EXPECT_EQ(changed, Span(0, pixel_count)) << "the first take is the whole picture";

    exchange.publish(picture.data(), 5 * 640, 6 * 640);
    exchange.publish(picture.data(), 0, 0); // redrew nothing
    exchange.publish(picture.data(), 2 * 640, 3 * 640);
    ASSERT_TRUE(take_changed());
    EXPECT_EQ(changed, Span(2 * 640, 6 * 640)) << "two pictures published between takes";

    exchange.publish(picture.data(), 0, 0);
    ASSERT_TRUE(take_changed());
    EXPECT_GE(changed.first, changed.second) << "a picture that changed nothing";
}

TEST_F(PictureExchangeTest, OnlyTheNewestOfSeveralPicturesIsTaken) {
    ASSERT_FALSE(take());
    Picture older = filled(0xFF000001), newer = filled(0xFF000002);
    exchange.publish(older.data());
    newer[pixel_count - 1] = 0xFFABCDEF; // the last pixel counts too
    exchange.publish(newer.data());
    // The publisher's buffer is reused at once; the exchange must hold its own copy.
    std::fill(newer.begin(), newer.end(), 0u);
    ASSERT_TRUE(take());
    EXPECT_EQ(taken.front(), 0xFF000002u);
    EXPECT_EQ(taken.back(), 0xFFABCDEFu);
    EXPECT_FALSE(take());
    EXPECT_EQ(exchange.generation(), 2u);
}

// The refresh thread publishes while the window takes: every picture taken is one that was
// published, whole, and never older than the one before it; the last one is always taken.
TEST(PictureExchangeThreadsTest, PicturesTakenWhilePublishingAreWholeAndInOrder) {
    // Small pictures, so that many pass in little time.
    constexpr std::size_t size = 4096;
    constexpr std::uint32_t pictures = 1000;
    app::PictureExchange exchange(size);
    std::thread refresh([&exchange] {
        Picture picture(size);
        for (std::uint32_t n = 1; n <= pictures; ++n) {
            std::fill(picture.begin(), picture.end(), n);
            exchange.publish(picture.data());
        }
    });
    std::uint64_t seen = 0;
    std::uint32_t last = 0;
    bool whole = true, in_order = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (last < pictures && std::chrono::steady_clock::now() < deadline) {
        std::uint32_t n = 0;
        const bool newer = exchange.take_if_newer(
            seen, [&](const std::uint32_t* pixels, std::size_t, std::size_t) {
                n = pixels[0];
                whole = whole && std::all_of(pixels, pixels + size, [n](auto p) { return p == n; });
            });
        if (!newer) {
            std::this_thread::yield();
            continue;
        }
        in_order = in_order && n > last;
        last = n;
    }
    refresh.join();
    EXPECT_EQ(last, pictures);
    EXPECT_TRUE(whole);
    EXPECT_TRUE(in_order);
}

} // namespace
