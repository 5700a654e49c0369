// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's messages while the program finds a platform are held until it has
// one, and then passed on: a platform that is not there, tried before one
// that is, is told of on standard error while the program goes on.
#include "process.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlatformMessagesTest, AMessageOfAPlatformTriedFirstIsPassedOnOnceOneStarts) {
    TemporaryWorkingDirectory directory;
    // Still running after three seconds (ended by timeout, status 124).
    const ProcessResult result =
        runProcess("/bin/sh", {"-c", "timeout 3 \"$0\"; echo $?", PHYSICS_QUIZ_PATH},
                   directory.path().string(), 30, {"QT_QPA_PLATFORM=bogus;offscreen"});
    EXPECT_EQ(result.output, "124\n");
    EXPECT_NE(result.errors.find("Could not find the Qt platform plugin \"bogus\""),
              std::string::npos)
        << result.errors;
}

// With no platform to be had, the messages held while they were tried come
// before Qt's last word, which ends the program.
TEST(PlatformMessagesTest, TheMessagesHeldComeBeforeTheLastWordWhenNoPlatformStarts) {
    TemporaryWorkingDirectory directory;
    const ProcessResult result =
        runProcess(PHYSICS_QUIZ_PATH, {}, directory.path().string(), 30, {"QT_QPA_PLATFORM=bogus"});
    EXPECT_NE(result.exitStatus, 0);
    const std::size_t tried = result.errors.find("Could not find the Qt platform plugin \"bogus\"");
    const std::size_t last = result.errors.find("no Qt platform plugin could be initialized");
    ASSERT_NE(tried, std::string::npos) << result.errors;
    ASSERT_NE(last, std::string::npos) << result.errors;
    EXPECT_LT(tried, last) << result.errors;
}

} // namespace
