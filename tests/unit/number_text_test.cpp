// The printed form of a game number: a leading blank for 0 and up, a "-" for a negative
// number, the digits, and one trailing blank.

#include <gtest/gtest.h>

#include <string>

#include "screen/screen.h"

namespace {

struct NumberCase {
    float number;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << c.number;
}

class NumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, IsSignOrBlankThenDigitsThenBlank) {
    EXPECT_EQ(screen::number_text(GetParam().number), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, NumberText,
                         testing::Values(NumberCase{0.0f, " 0 "}, NumberCase{9.0f, " 9 "},
                                         NumberCase{13.0f, " 13 "}, NumberCase{-3.0f, "-3 "},
                                         NumberCase{-17.0f, "-17 "}, NumberCase{38.0f, " 38 "},
                                         NumberCase{120.0f, " 120 "}));

} // namespace
