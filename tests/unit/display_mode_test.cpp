// The five display modes Alt+Enter steps through, and where the 640 x 400 picture goes on the
// screen in each of them.

#include "app/display_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

#include "app/picture.h"

namespace app {
// Lets failures name modes and areas instead of printing their bytes.
void PrintTo(DisplayMode mode, std::ostream* out) {
    // The array is indexed by the mode's integer value, so its five names must stay in the same
    // order as the values of DisplayMode's enumerators.
    static const char* const names[] = {"window", "stretched", "stretched_smooth", "kept",
                                        "kept_smooth"};
    *out << names[static_cast<int>(mode)];
}
// Prints, for example, "1280x800 at (0, 112)": the size first, then the top-left corner.
void PrintTo(const Viewport& v, std::ostream* out) {
    *out << v.width << "x" << v.height << " at (" << v.x << ", " << v.y << ")";
}
} // namespace app

namespace {

using app::DisplayMode;
using app::Viewport;

TEST(DisplayModeTest, AltEnterStepsThroughAllFiveAndBackToTheWindow) {
    std::vector<DisplayMode> seen;
    DisplayMode mode = DisplayMode::window;
    // Assigning inside push_back feeds each result into the next call, so five steps from window
    // must visit each other mode once and land on window again.
    for (int i = 0; i < 5; ++i) seen.push_back(mode = app::next_display_mode(mode));
    EXPECT_EQ(seen, (std::vector<DisplayMode>{DisplayMode::stretched, DisplayMode::stretched_smooth,
                                              DisplayMode::kept, DisplayMode::kept_smooth,
                                              DisplayMode::window}));
}

TEST(DisplayModeTest, OnlyTheWindowIsNotFullScreenAndEveryOtherFullScreenModeIsSmoothed) {
    struct Case {
        DisplayMode mode;
        bool full_screen, smoothed;
    };
    // One row per mode: only window is not full screen, and smoothed is true only for
    // stretched_smooth and kept_smooth.
    const Case cases[] = {
        {DisplayMode::window, false, false},         {DisplayMode::stretched, true, false},
        {DisplayMode::stretched_smooth, true, true}, {DisplayMode::kept, true, false},
        {DisplayMode::kept_smooth, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::is_full_screen(c.mode), c.full_screen) << ::testing::PrintToString(c.mode);
        EXPECT_EQ(app::is_smoothed(c.mode), c.smoothed) << ::testing::PrintToString(c.mode);
    }
}

// One screen to place the picture on. The name becomes the test's suffix through the lambda at the
// end of the instantiation, so it may hold only letters, digits and underscores.
struct ViewportCase {
    const char* name;
    DisplayMode mode;
    int width, height;
    Viewport expected;
};

void PrintTo(const ViewportCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureViewportTest : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(PictureViewportTest, PicturePlacedOnTheScreen) {
    const ViewportCase& c = GetParam();
    EXPECT_EQ(
        app::picture_viewport(c.mode, c.width, c.height, app::picture_width, app::picture_height),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PictureViewportTest,
    ::testing::Values(
        ViewportCase{"Window", DisplayMode::window, 640, 400, {0, 0, 640, 400}},
        ViewportCase{"KeptOnThePicturesOwnSize", DisplayMode::kept, 640, 400, {0, 0, 640, 400}},
        // 5:4 is taller than 16:10: bars above and below.
        ViewportCase{"Kept1280x1024", DisplayMode::kept, 1280, 1024, {0, 112, 1280, 800}},
        ViewportCase{
            "KeptSmooth1280x1024", DisplayMode::kept_smooth, 1280, 1024, {0, 112, 1280, 800}},
        // 16:9 is wider: bars left and right.
        ViewportCase{"Kept1920x1080", DisplayMode::kept, 1920, 1080, {96, 0, 1728, 1080}},
        ViewportCase{
            "KeptSmooth1920x1080", DisplayMode::kept_smooth, 1920, 1080, {96, 0, 1728, 1080}},
        ViewportCase{"Kept1280x800", DisplayMode::kept, 1280, 800, {0, 0, 1280, 800}},
        // 1366 x 768: 1228.8 pixels wide, which must not round past the screen's proportion.
        ViewportCase{"Kept1366x768", DisplayMode::kept, 1366, 768, {69, 0, 1228, 768}},
        ViewportCase{"Stretched1280x1024", DisplayMode::stretched, 1280, 1024, {0, 0, 1280, 1024}},
        ViewportCase{"StretchedSmooth1920x1080",
                     DisplayMode::stretched_smooth,
                     1920,
                     1080,
                     {0, 0, 1920, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the screen, the kept picture fits it, touches two opposite sides, has the
// picture's proportions to within a pixel and is centred to within a pixel.
TEST(PictureViewportTest, KeptPictureFitsAndIsCentredOnAnyScreen) {
    // A very wide screen and a portrait one are included, so both the bars-above and the
    // bars-beside cases are reached.
    const int screens[][2] = {{800, 600},   {1024, 768},  {1280, 720},  {1440, 900}, {1600, 1200},
                              {2560, 1080}, {2560, 1440}, {3840, 2160}, {1080, 1920}};
    for (const auto& [w, h] : screens) {
        const Viewport v = app::picture_viewport(DisplayMode::kept, w, h, 640, 400);
        SCOPED_TRACE(::testing::Message() << w << "x" << h << ": " << ::testing::PrintToString(v));
        EXPECT_GE(v.x, 0);
        EXPECT_GE(v.y, 0);
        EXPECT_LE(v.x + v.width, w);
        EXPECT_LE(v.y + v.height, h);
        EXPECT_TRUE(v.width == w || v.height == h);
        // This compares the proportions by cross-multiplying, and one pixel of height moves height
        // * 640 by 640. For 1366x768, 1228 * 400 = 491200 and 768 * 640 = 491520 differ by 320.
        EXPECT_LE(std::abs(v.width * 400 - v.height * 640), 640);
        // The left and right margins may differ by one pixel, since an odd leftover must fall on
        // one side; the next line checks top and bottom the same way.
        EXPECT_LE(std::abs(v.x - (w - v.x - v.width)), 1);
        EXPECT_LE(std::abs(v.y - (h - v.y - v.height)), 1);
    }
}

} // namespace
