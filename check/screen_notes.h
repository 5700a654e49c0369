// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/best_score.h"

#include <string>

// What is said of a screen beside its question and answers, in the preview
// of quiz-check and in the teachers' window alike.
enum class ScreenNote {
    Keyed,             // one answer scores: the one marked
    TestStops,         // no press gets past this screen
    ScoresWithoutPick, // key 0 at the end: only no pick at all scores
    ScoresNothing,     // no answer scores
};

ScreenNote NoteOf(const Screen& screen);

// The note in words, a phrase that begins with a small letter; empty for
// Keyed, which the mark beside the answer says.
std::string NoteText(ScreenNote note);

// What is said of a screen that shows its question again after a failure.
std::string RepeatedQuestionText();
