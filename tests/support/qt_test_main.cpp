// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the tests that drive Qt widgets: the offscreen platform with a
// 1280x800 screen unless another platform is set, and the one application
// object of the process.
#include "toolkit/application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool testsFinished = false;

} // namespace

int main(int argc, char* argv[]) {
    ::setenv("QT_QPA_PLATFORM", TEST_PLATFORM, 0);
    testing::InitGoogleTest(&argc, argv);
    // A test that makes the program end (Abort in an error dialog, say) would
    // end this process with status 0 in the middle of the test, read as a
    // pass: such an ending fails instead.
    std::atexit([] {
        if (!testsFinished) {
            std::fputs("the process was ended in the middle of a test\n", stderr);
            std::_Exit(1);
        }
    });
    TApplication application(argc, argv);
    Application->Initialize();
    const int result = RUN_ALL_TESTS();
    testsFinished = true;
    return result;
}
