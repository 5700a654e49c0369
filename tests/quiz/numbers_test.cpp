// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/failures.h"
#include "quiz/numbers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace std::string_literals;

// Runs StrToInt over a table of texts that convert and a table of texts that must throw
// EConvertError, then IntToStr over a few values up to both ends of int32_t. Each table row
// becomes a test of its own, named by its index, since texts with spaces, signs or a byte 0 could
// not serve as test names.
struct KeyText {
    std::string text;
    int32_t number;
};

class KeyTextIsNumber : public testing::TestWithParam<KeyText> {};

TEST_P(KeyTextIsNumber, ConvertsToItsAnswerNumber) {
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().number);
}

// The marks $, x and 0x mean base 16, % base 2 and & base 8, so &17 is 8 + 7 = 15. In these bases
// the digits may fill all 32 bits and are taken as a signed pattern: $FFFFFFFF is -1, and a minus
// before it gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyTextIsNumber,
    testing::Values(KeyText{"3", 3}, KeyText{" 3", 3}, KeyText{"\t3", 3}, KeyText{" \t 3", 3},
                    KeyText{"+3", 3}, KeyText{"03", 3}, KeyText{"$A", 10}, KeyText{"0x1F", 31},
                    KeyText{"%11", 3}, KeyText{"&17", 15}, KeyText{"-1", -1},
                    KeyText{"-2147483648", INT32_MIN}, KeyText{"$FFFFFFFF", -1},
                    KeyText{"2147483647", INT32_MAX}, KeyText{"0", 0}, KeyText{"00", 0},
                    KeyText{"-0", 0}, KeyText{"x1f", 31}, KeyText{"X1F", 31}, KeyText{"0X1f", 31},
                    KeyText{"$ffffffff", -1}, KeyText{"$80000000", INT32_MIN}, KeyText{"-$1", -1},
                    KeyText{"-$FFFFFFFF", 1}, KeyText{"-x80000000", INT32_MIN},
                    KeyText{"%" + std::string(32, '1'), -1}, KeyText{"&37777777777", -1},
                    KeyText{"0000000000000000000002147483647", INT32_MAX},
                    KeyText{"$0000000000000000000000FFFFFFFF", -1},
                    // Byte 0 after a digit ends the number; a skipped zero is a digit.
                    KeyText{"3\0abc"s, 3}, KeyText{"0\0"s, 0}, KeyText{"$A\0 "s, 10},
                    // 255 bytes is still short enough.
                    KeyText{std::string(254, ' ') + "7", 7}),
    [](const auto& info) { return std::to_string(info.index); });

class KeyTextIsNotNumber : public testing::TestWithParam<std::string> {};

TEST_P(KeyTextIsNotNumber, FailsWithTheTextInTheMessage) {
    const std::string& text = GetParam();
    try {
        StrToInt(text);
        ADD_FAILURE() << "no failure for \"" << text << "\"";
    } catch (const EConvertError& failure) {
        // The message is a C string: a byte 0 in the text ends it there.
        EXPECT_STREQ(failure.what(), ("\"" + text + "\" is an invalid integer").c_str());
    }
}

// Near misses of the table above: 2147483648 is one past INT32_MAX, $100000000 needs 33 bits, and
// blanks may stand before the number but not after it or its sign. The 255 spaces and a 7 make 256
// bytes, one too many.
INSTANTIATE_TEST_SUITE_P(Table, KeyTextIsNotNumber,
                         testing::Values("3 ", "", " ", "\t", "$", "x", "0x", "%", "&", "+", "-",
                                         "- 3", "+-3", "3a", "a", "1.0", "2147483648",
                                         "-2147483649", "4294967295", "$100000000", "%2", "&8",
                                         "0x1G", "$-1", "3 4", "\0"s, "$\0"s, "0x\0"s, "\0"s + "3",
                                         std::string(255, ' ') + "7", std::string(300, '1')),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(IntToStrTest, GivesPlainDecimalText) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(3), "3");
    EXPECT_EQ(IntToStr(-17), "-17");
    EXPECT_EQ(IntToStr(1000000), "1000000");
    EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
    // INT32_MIN has no positive counterpart in int32_t, so a conversion that simply negated the
    // value first would overflow here.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

} // namespace
