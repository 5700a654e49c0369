// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/failures.h"

#include <gtest/gtest.h>

namespace {

// Checks that an EInOutError keeps the number it is built from in ErrorCode and words it in
// what(), first over a table, then through a catch of the base class Exception.
struct CodeAndMessage {
    int32_t code;
    const char* message;
};

TEST(InOutErrorTest, MessageFollowsTheCodeTable) {
    // The last five rows have no text of their own, so the number is shown instead, padded to
    // three digits: 13 gives 013, while 1234 keeps all four.
    const CodeAndMessage cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "Access denied"},
        {102, "File not assigned"},
        {103, "File not open"},
        {0, "Unknown Run-Time error : 000"},
        {13, "Unknown Run-Time error : 013"},
        {40, "Unknown Run-Time error : 040"},
        {100, "Unknown Run-Time error : 100"},
        {1234, "Unknown Run-Time error : 1234"},
    };
    for (const auto& [code, message] : cases) {
        const EInOutError error(code);
        EXPECT_EQ(error.ErrorCode, code);
        EXPECT_STREQ(error.what(), message) << "code " << code;
    }
}

TEST(InOutErrorTest, IsCaughtAsTheCommonFailure) {
    try {
        throw EInOutError(2);
    } catch (const Exception& failure) {
        EXPECT_STREQ(failure.what(), "File not found");
    }
}

} // namespace
