// The refresh thread over a real page: a new picture soon after the page changes, none while
// it does not, never more than about 30 a second, and a prompt stop. The test's own thread
// writes the page, as the game's thread does.

#include "app/refresh_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "app/picture.h"
#include "app/picture_exchange.h"
#include "screen/text_page.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Picture = std::vector<std::uint32_t>;

constexpr std::size_t pixel_count = std::size_t{app::picture_width} * app::picture_height;
// A change shows within a few pictures. The first picture draws every cell, which takes longer
// on a slow machine.
constexpr auto change_shown = 1s;
constexpr auto first_shown = 1s;

Picture fresh_drawing(const screen::TextPage& page) {
    app::PictureBuilder builder;
    builder.update(page);
    return Picture(builder.pixels(), builder.pixels() + pixel_count);
}

class RefreshThreadTest : public ::testing::Test {
  protected:
    // The window's side: takes the newest picture when there is one newer than the last taken.
    bool take() {
        return exchange.take_if_newer(
            seen, [this](const std::uint32_t* pixels, std::size_t, std::size_t) {
                shown.assign(pixels, pixels + pixel_count);
            });
    }
    // Takes pictures as they come until one shows `expected`, or `limit` passes.
    bool shows_within(const Picture& expected, Clock::duration limit) {
        const auto deadline = Clock::now() + limit;
        do {
            if (take() && shown == expected) return true;
            std::this_thread::sleep_for(1ms);
        } while (Clock::now() < deadline);
        return false;
    }

    screen::TextPage page;
    app::PictureExchange exchange{pixel_count};
    std::uint64_t seen = 0;
    Picture shown;
};

TEST_F(RefreshThreadTest, TheFirstPictureShowsThePageAsItIs) {
    page.put_item("before the thread");
    app::RefreshThread refresh(page, exchange);
    EXPECT_TRUE(shows_within(fresh_drawing(page), first_shown));
}

TEST_F(RefreshThreadTest, AChangeToThePageSoonShowsInANewPicture) {
    app::RefreshThread refresh(page, exchange);
    ASSERT_TRUE(shows_within(fresh_drawing(page), first_shown));
    const Picture blank = shown;

    page.put_item("Tolverin card game");
    page.end_row();
    const Picture expected = fresh_drawing(page);
    ASSERT_NE(expected, blank);
    EXPECT_TRUE(shows_within(expected, change_shown));

    page.clear();
    EXPECT_TRUE(shows_within(blank, change_shown)) << "a cleared page";
}

TEST_F(RefreshThreadTest, NothingIsDrawnWhileNothingChanges) {
    app::RefreshThread refresh(page, exchange);
    ASSERT_TRUE(shows_within(fresh_drawing(page), first_shown));
    const std::uint64_t quiet = exchange.generation();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(exchange.generation(), quiet) << "no change to the page";

    // Clearing a blank page is a write that leaves the picture as it was.
    page.clear();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(exchange.generation(), quiet) << "a write that changes no cell and no cursor";

    page.put_item("x");
    ASSERT_TRUE(shows_within(fresh_drawing(page), change_shown));
    const std::uint64_t after = exchange.generation();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(exchange.generation(), after) << "quiet again after a change";
}

TEST_F(RefreshThreadTest, StopEndsTheThreadAtOnceWhileItWaitsForAChange) {
    app::RefreshThread refresh(page, exchange);
    ASSERT_TRUE(shows_within(fresh_drawing(page), first_shown));
    std::this_thread::sleep_for(20ms);
    const auto before = Clock::now();
    refresh.stop();
    EXPECT_LT(Clock::now() - before, 1s);
    refresh.stop(); // the destructor stops it once more
}

// A stop that comes before the thread first waits for a change must still end it; it may
// finish its first picture first, which takes a while on a slow machine.
TEST_F(RefreshThreadTest, StopRightAfterStartUpEndsTheThread) {
    const auto before = Clock::now();
    { app::RefreshThread refresh(page, exchange); }
    EXPECT_LT(Clock::now() - before, 1s);
}

// The game writing without a break must not make the thread draw more than about 30 pictures
// a second, nor starve it of pictures altogether.
TEST_F(RefreshThreadTest, AtMostAbout30PicturesASecondWhileThePageKeepsChanging) {
    app::RefreshThread refresh(page, exchange);
    ASSERT_TRUE(shows_within(fresh_drawing(page), first_shown));
    const std::uint64_t first = exchange.generation();
    const auto end = Clock::now() + 1s;
    for (unsigned n = 0; Clock::now() < end; ++n) {
        page.put_item(std::to_string(n));
        if (n % 8 == 0) page.end_row();
    }
    const std::uint64_t pictures = exchange.generation() - first;
    RecordProperty("pictures", static_cast<int>(pictures));
    EXPECT_LE(pictures, 40u) << "pictures in one second";
    EXPECT_GE(pictures, 1u) << "pictures in one second";
}

// With a wait for the game's stop far longer than the test, only the stop brings a picture.
class SettledPageTest : public RefreshThreadTest {
  protected:
    app::RefreshThread refresh{
        page, exchange, {}, {.longest_wait_for_a_stop = std::chrono::hours(1)}};

    void SetUp() override { ASSERT_TRUE(shows_within(fresh_drawing(page), first_shown)); }
};

// The game draws a screen in many writes, and on a busy machine with breaks between them; the
// window must show the whole screen once, never the half drawn so far.
TEST_F(SettledPageTest, AScreenDrawnInOneGoShowsAsOnePictureWhenTheGameStops) {
    const std::uint64_t before = exchange.generation();
    for (int row = 1; row <= screen::page_rows; ++row) {
        page.put_item("row " + std::to_string(row) + " of a screen drawn in one go");
        if (row < screen::page_rows) page.end_row();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(exchange.generation(), before) << "a picture of a screen still being drawn";
    page.settle();
    EXPECT_TRUE(shows_within(fresh_drawing(page), first_shown));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(exchange.generation(), before + 1) << "pictures of one screen";
}

TEST_F(SettledPageTest, StopEndsTheThreadWhileItWaitsForTheGameToStop) {
    page.put_item("drawn, but the game has not stopped");
    std::this_thread::sleep_for(20ms);
    const auto before = Clock::now();
    refresh.stop();
    EXPECT_LT(Clock::now() - before, 5s) << "the stop waited for the page to settle";
}

} // namespace
