// The runtime's message boxes: the texts of its error boxes, and a box shown on standard error.

#include "app/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(MessageBoxTest, RuntimeErrorBoxNamesTheErrorTheProgramAndTheLine) {
    EXPECT_EQ(app::runtime_error_caption(5, "tolverin"), "Unhandled Error #5 - tolverin");
    EXPECT_EQ(app::runtime_error_caption(0, "a.exe"), "Unhandled Error #0 - a.exe");
    // The number is unsigned: the largest one must not come out negative.
    EXPECT_EQ(app::runtime_error_caption(4294967295u, "x"), "Unhandled Error #4294967295 - x");

    EXPECT_EQ(app::runtime_error_text(12, "msg"), "Line: 12 (in main module)\nmsg\nContinue?");
    EXPECT_EQ(app::runtime_error_text(0, ""), "Line: 0 (in main module)\n\nContinue?");
}

TEST(MessageBoxTest, OutOfMemoryCaptionCarriesItsNumber) {
    EXPECT_EQ(app::out_of_memory_caption(7), "Critical Error #7");
    EXPECT_EQ(app::out_of_memory_caption(123), "Critical Error #123");
}

TEST(MessageBoxTest, ABoxShowsItsCaptionThenItsTextOnStandardError) {
    const std::string caption = app::runtime_error_caption(5, "tolverin");
    const std::string text = app::runtime_error_text(12, "Division by zero");
    testing::internal::CaptureStderr();
    app::show_message_box(caption, text);
    const std::string shown = testing::internal::GetCapturedStderr();

    const auto caption_at = shown.find(caption);
    ASSERT_NE(caption_at, std::string::npos) << shown;
    const auto text_at = shown.find(text, caption_at + caption.size());
    EXPECT_NE(text_at, std::string::npos) << "the whole text, after the caption:\n" << shown;
}

// Every thread that runs out of memory shows this one box.
TEST(MessageBoxTest, TheOutOfMemoryBoxIsCriticalErrorSeven) {
    testing::internal::CaptureStderr();
    app::show_out_of_memory_box();
    const std::string shown = testing::internal::GetCapturedStderr();
    const auto caption_at = shown.find("Critical Error #7");
    ASSERT_NE(caption_at, std::string::npos) << shown;
    EXPECT_NE(shown.find("Out of memory", caption_at), std::string::npos) << shown;
}

TEST(MessageBoxTest, ABoxShowsOnlyTheViewedPartOfItsTexts) {
    // Views into longer strings, as callers may pass: nothing past their ends is shown.
    const std::string caption_source = "Critical Error #7 and more";
    const std::string text_source = "Out of memory, and then some";
    testing::internal::CaptureStderr();
    app::show_message_box(std::string_view(caption_source).substr(0, 17),
                          std::string_view(text_source).substr(0, 13));
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Critical Error #7"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Out of memory"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("and more"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("and then some"), std::string::npos) << shown;
}

} // namespace
