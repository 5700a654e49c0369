// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One question as the test window shows it, and what scores it.
struct Screen {
    std::string question;             // the caption, as far as it is kept
    bool newQuestion = false;         // the caption was set for this screen
    std::vector<std::string> answers; // in the order they were added
    bool scoredAtAll = false;         // a press scored this screen
    int32_t keyedAnswer = -1;         // the answer that scores, -1: none
    bool scoresWithoutPick = false;   // at the end, key 0: nothing picked scores
};

struct BestAttempt {
    enum class Outcome {
        Finished,      // the test ends; score is the highest a pupil can get
        CannotFinish,  // no sequence of picks and presses ends the test
        TooManyPresses // the run went on longer than any file can make it
    };
    Outcome outcome = Outcome::CannotFinish;
    int32_t score = 0;
    // The questions shown (a screen shown again after a failure is not
    // another), as far as the run went, and the fewest and most answers.
    int64_t questions = 0;
    int64_t fewestAnswers = 0;
    int64_t mostAnswers = 0;
    std::vector<Screen> screens; // only when asked for
};

// Runs the program's own quiz attempt over the file, pressing the
// next-question button as a pupil who knows every key would: with the answer
// that scores picked, or any answer where none does, and pressing on after
// every failure. pressBudget bounds the presses of a run that does not end.
// Fails with EInOutError when the file cannot be opened or read.
// control, when given, may stop the run (CheckStopped). The file is read as
// if it ended at byte fileSize (to its end when negative).
BestAttempt RunBestAttempt(const std::string& name, int64_t pressBudget, bool keepScreens,
                           const struct CheckControl* control = nullptr, long long fileSize = -1);
