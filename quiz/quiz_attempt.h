// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/question_file.h"
#include "quiz/variant_files.h"

#include <cstdint>
#include <string>

// What the attempt shows and asks, implemented by the test window. Texts are
// byte strings as they stand in the question file; the view shows them as
// UTF-8; the text of a line is what shows of it (ShownPart), so a view
// that shows what it is given shows what every other screen does. No
// operation calls back into the attempt.
class TQuestionView {
public:
    // The question text on screen becomes text.
    virtual void SetQuestionText(const std::string& text) = 0;
    // Appends text as the last answer; which answer is picked does not change.
    virtual void AddAnswer(const std::string& text) = 0;
    // Removes all answers; afterwards no answer is picked.
    virtual void ClearAnswers() = 0;
    // Returns the 0-based position of the picked answer in the order the
    // answers were added, or -1 when none is picked.
    virtual int32_t PickedAnswer() = 0;
    // The score label shows text.
    virtual void SetScoreLabel(const std::string& text) = 0;
    // These change only whether a control takes input.
    virtual void SetVariantChoiceEnabled(bool enabled) = 0;
    virtual void SetAnswersEnabled(bool enabled) = 0;
    virtual void SetNextEnabled(bool enabled) = 0;

protected:
    ~TQuestionView() = default;
};

// One test: walks the question file of the chosen variant question by
// question, scores each picked answer against the question's key line, and
// shows the score at the end. It always holds in s the first line not yet
// processed, so the question line of the next question is read while the
// question before it is on screen.
//
// Failures are EInOutError from the file, EConvertError from a key text that is
// not a number, and Exception for an empty line. A failure ends the operation
// at the step where it arises; everything done before it stays.
class TQuizAttempt {
public:
    explicit TQuizAttempt(TQuestionView& view);
    // For a tool that checks a question file where it lies: the same attempt,
    // but variant 0 is the file of that name instead of "variant1.txt".
    TQuizAttempt(TQuestionView& view, std::string firstVariantFile);
    TQuizAttempt(const TQuizAttempt&) = delete;
    TQuizAttempt& operator=(const TQuizAttempt&) = delete;

    // Starts the test on variant 0 ("variant1.txt") or 1 ("variant2.txt") of
    // the working directory and shows its first question. Disables the variant
    // choice and enables the answers and the next-question button before the
    // file is opened. Fails with 102 for any other variant when no file was
    // named before, and with the reader's failures.
    void StartVariant(int32_t variantIndex);

    // The press of the next-question button. With an answer picked before the
    // end of the file: scores it and shows the next question. At the end of
    // the file, picked or not: scores the last question, shows the score and
    // disables the next-question button. Otherwise does nothing. Fails with 103
    // when no file is open.
    void NextQuestion();

    // The answer number the picked answer is scored against: that of the
    // last key line processed, 0 before the first. Read by a checking tool
    // from within PickedAnswer to pick as a pupil who knows the key would.
    int32_t AnswerNumber() const { return nvern; }

    // For a checking tool: the file is read as if it ended at byte bytes
    // (TQuestionFile::LimitTo).
    void LimitFileTo(long long bytes) { f.LimitTo(bytes); }

private:
    // Shows the pending line as what its first byte makes it: a question, a
    // key (sets nvern) or an answer. Fails for an empty line.
    void processPendingLine();
    // Processes lines until the question line of the next question has been
    // read or the end of the file is reached; showRead shows each line read in
    // the score label.
    void loadQuestion(bool showRead);
    void scorePick();
    // Drops the first byte of the pending line (its mark, or a byte of a
    // key text at each failing finish), without moving the rest.
    void dropMark();
    // The shown text of the pending line, in memory used again.
    const std::string& shown();

    std::string firstVariantFile = kVariantFileNames[0];
    TQuestionFile f;
    TLine s;
    std::string shown_;
    int32_t nvern = 0;
    int32_t ball = 0;
    TQuestionView& view;
};
