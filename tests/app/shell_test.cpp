// SPDX-License-Identifier: GPL-3.0-or-later
#include "process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Checks how the program ends by running it as a separate process and comparing its exit status
// and output. A row of the table names a scenario, which is passed as the argument of the scenario
// program, and holds the status, the exact standard output and, if wanted, one line of standard
// error. The order of the "destroyed" lines is thus part of the comparison. A last test runs the
// quiz program itself without a usable display.
struct Ending {
    const char* scenario;
    int exitStatus;
    const char* output;
    const char* errorLine = ""; // a line standard error must hold
};

// GoogleTest finds this by name and shows the scenario in place of the raw bytes of the struct.
void PrintTo(const Ending& ending, std::ostream* stream) {
    *stream << ending.scenario;
}

class ShellEndingTest : public testing::TestWithParam<Ending> {};

TEST_P(ShellEndingTest, EndsWithItsStatusAndTheWindowsDestroyedLastFirst) {
    const Ending& ending = GetParam();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const ProcessResult result = runProcess(SHELL_SCENARIOS_PATH, {ending.scenario});
    EXPECT_EQ(result.exitStatus, ending.exitStatus) << result.errors;
    EXPECT_EQ(result.output, ending.output);
    // Qt prints a warning with these words when an exception escapes an event handler into its
    // event loop; here exceptions must be handled before they get that far.
    EXPECT_EQ(result.errors.find("caught an exception"), std::string::npos) << result.errors;
    if (*ending.errorLine != '\0') {
        // The line breaks on both sides make the match a whole line: the one put in front lets the
        // first line match too, and a line with more text after it does not.
        EXPECT_NE(("\n" + result.errors).find("\n" + std::string(ending.errorLine) + "\n"),
                  std::string::npos)
            << result.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, ShellEndingTest,
    testing::Values(
        Ending{"close-box", 0, "run returned\ndestroyed second\ndestroyed first\n"},
        Ending{"cancel", 0, "run returned\ndestroyed second\ndestroyed first\n"},
        Ending{"abort", 0, "dialog open\ndestroyed second\ndestroyed first\n"},
        Ending{"abort-in-modal", 0, "dialog open\ndestroyed second\ndestroyed first\n"},
        Ending{"ok-then-close", 0,
               "dialog open\nwent on\nrun returned\ndestroyed second\ndestroyed first\n"},
        // Not to be taken for the pupil's choice: its message, and a failure's
        // status. A terminal takes nothing in the message for a command.
        Ending{"second-failure", 217, "second failure\ndestroyed second\ndestroyed first\n",
               "shell_scenarios: Access ␛[2J denied␛"},
        Ending{"startup-ok", 217, "dialog open\ndestroyed first\n"},
        Ending{"startup-abort", 0, "dialog open\ndestroyed first\n"}),
    [](const auto& info) {
        std::string name = info.param.scenario;
        // GoogleTest allows letters, digits and underscores in these names, so close-box becomes
        // close_box.
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The program where there is no display to show its windows on: none named,
// or one that no server answers.
TEST(NoDisplayTest, SaysSoInOneLineAndEndsWithStatusOne) {
    const std::vector<std::string> environments[] = {
        {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
        {"DISPLAY=:9999", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"},
    };
    for (const std::vector<std::string>& environment : environments) {
        const ProcessResult result = runProcess(PHYSICS_QUIZ_PATH, {}, {}, 60, environment);
        EXPECT_EQ(result.exitStatus, 1) << environment[0];
        // The whole of standard error is compared, so an additional message from Qt would fail the
        // test as well.
        EXPECT_EQ(result.errors, "physics-quiz: немає дисплея, щоб показати вікна; запустіть "
                                 "програму в графічному сеансі\n")
            << environment[0];
        EXPECT_EQ(result.output, "");
    }
}

} // namespace
