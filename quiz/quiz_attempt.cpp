// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quiz_attempt.h"

#include "quiz/failures.h"
#include "quiz/line_kind.h"
#include "quiz/numbers.h"

#include <utility>

namespace {

bool isQuestionLine(const TLine& line) {
    return KindOfLine(line) == LineKind::Question;
}

// Signed 32-bit arithmetic that wraps instead of overflowing.
int32_t wrappingAdd(int32_t value, int32_t step) {
    // Unsigned addition wraps modulo 2^32, where signed overflow would be undefined: INT32_MIN
    // plus -1 becomes INT32_MAX.
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(step));
}

} // namespace

TQuizAttempt::TQuizAttempt(TQuestionView& view)
    : view(view) {}

TQuizAttempt::TQuizAttempt(TQuestionView& view, std::string firstVariantFile)
    : firstVariantFile(std::move(firstVariantFile))
    , view(view) {}

void TQuizAttempt::StartVariant(int32_t variantIndex) {
    view.SetVariantChoiceEnabled(false);
    view.SetAnswersEnabled(true);
    view.SetNextEnabled(true);
    if (variantIndex == 0)
        f.AssignFile(firstVariantFile);
    else if (variantIndex == 1)
        f.AssignFile(kVariantFileNames[1]);
    f.Reset();
    f.ReadLn(s);
    ball = 0;
    loadQuestion(false);
}

void TQuizAttempt::NextQuestion() {
    const bool picked = view.PickedAnswer() > -1;
    if (picked && !f.Eof()) {
        // Scored first: ClearAnswers takes the pick away, and loadQuestion may replace nvern with
        // the next question's key.
        scorePick();
        view.ClearAnswers();
        loadQuestion(true);
        return;
    }
    if (!f.Eof())
        return;
    // At the end of the file s still holds the last line, which loadQuestion read but left
    // unprocessed. It is taken here as a key, so a text that is no number throws before the score,
    // the label or the file changes.
    dropMark();
    nvern = StrToInt(s);
    scorePick();
    view.SetScoreLabel(IntToStr(ball));
    f.CloseFile();
    view.SetNextEnabled(false);
}

void TQuizAttempt::processPendingLine() {
    switch (KindOfLine(s)) {
    case LineKind::Empty:
        throw Exception(kEmptyLineMessage);
    case LineKind::Question:
        dropMark();
        view.SetQuestionText(shown());
        break;
    case LineKind::Key:
        dropMark();
        nvern = StrToInt(s);
        break;
    case LineKind::Answer:
        view.AddAnswer(shown());
        break;
    }
}

void TQuizAttempt::dropMark() {
    s.DropFirstByte();
    f.ReadStartAgain(s);
}

const std::string& TQuizAttempt::shown() {
    return s.Shown(shown_);
}

void TQuizAttempt::loadQuestion(bool showRead) {
    for (;;) {
        processPendingLine();
        f.ReadLn(s);
        if (showRead)
            view.SetScoreLabel(shown());
        // Tested after the read, so the line just read stays pending: a question line waits for
        // the next call, the last line of the file for NextQuestion.
        if (isQuestionLine(s) || f.Eof())
            return;
    }
}

void TQuizAttempt::scorePick() {
    // Picks count from 0 and keys from 1: key 3 matches pick 2.
    if (view.PickedAnswer() == wrappingAdd(nvern, -1))
        ball = wrappingAdd(ball, 1);
}
