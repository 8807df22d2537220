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

// Numbers no real game reaches, set up by a scenario: the digits of the float itself, never a
// wrapped 64-bit value.
INSTANTIATE_TEST_SUITE_P(BeyondSixtyFourBits, NumberText,
                         testing::Values(NumberCase{3e38f,
                                                    " 300000000549775575777803994281145270272 "},
                                         NumberCase{-1e19f, "-9999999980506447872 "},
                                         NumberCase{8e18f, " 7999999874453995520 "}));

} // namespace
