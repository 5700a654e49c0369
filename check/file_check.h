// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/best_score.h"
#include "check/checker.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A report and, for the preview, what the attempt showed and where in the
// file each of its questions begins.
struct CheckedFile {
    FileReport report;
    std::vector<Screen> screens;
    // The line at which each question the program shows begins, in order:
    // the first line, then each question line that starts a screen.
    std::vector<int64_t> questionLines;
    // The question each screen shows, counted from 1, and the first screen
    // of each question: made once, so that a look-up costs nothing.
    std::vector<int64_t> questionOfScreen;
    std::vector<std::size_t> firstScreenOfQuestion;
};

// CheckQuestionFile, and with forPreview the screens and question lines too.
// control, when given, lets another thread follow the check and stop it: a
// stopped check keeps what it found, its score unknown (stopped set).
CheckedFile CheckFile(const std::string& name, bool forPreview, TextWidth* width = nullptr,
                      struct CheckControl* control = nullptr);

// Whether screen index shows a question of its own: the first screen, and
// each one whose caption the attempt set (not one shown again after a
// failure).
bool StartsQuestion(const CheckedFile& checked, std::size_t index);
// The question that screen index shows, counted from 1 as the pupil meets
// them; 0 past the screens.
int64_t QuestionOfScreen(const CheckedFile& checked, std::size_t index);
// The line at which each screen's question begins; 0 for a screen that
// shows the same question again.
std::vector<int64_t> LinesOfScreens(const CheckedFile& checked);

// The index in checked.screens of the screen a finding belongs to: the one
// that shows the question of its line. -1 for the file as a whole, when the
// screens were not kept, or when the test stops before that question.
int64_t ScreenOfFinding(const CheckedFile& checked, const Finding& finding);
