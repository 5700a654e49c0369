// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the tests that drive Qt widgets: the offscreen platform with a
// 1280x800 screen unless another platform is set, and the one application
// object of the process.
#include "toolkit/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char* argv[]) {
    ::setenv("QT_QPA_PLATFORM", TEST_PLATFORM, 0);
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    Application->Initialize();
    return RUN_ALL_TESTS();
}
