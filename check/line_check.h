// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/byte_scan.h"
#include "check/findings.h"
#include "check/text_width.h"

#include <cstdint>
#include <string>
#include <vector>

// The lines of a question file as the program's reader gives them, read as
// the teacher meant them: a forgotten "-", an answer "-5 м/с", a key with a
// unit, a blank line, each recognised as the slip it is and reported once,
// at its line, with what it does to the pupil and its fix; what follows from
// it alone is not reported again. Counts the questions the teacher wrote.
class LineCheck {
public:
    // questionLines, when given, receives the line at which each question
    // the program shows begins.
    LineCheck(const ByteScan& bytes, Findings& findings, FileReport& report, TextWidth& width,
              std::vector<int64_t>* questionLines = nullptr);

    // Reads the whole file. Fails with the reader's EInOutError.
    void run(const std::string& name);

private:
    enum class Kind { None, Question, Answer, Key };

    void checkLine(std::string& line, bool last, const std::string& next);
    void checkEncoding(const std::string& line);
    void reportEncoding();
    void reportEmptyLines(bool atTheEnd);
    void checkText(const std::string& text, bool question);
    bool isAnswerWithMinus(const std::string& line) const;
    void answer(const std::string& line);
    void startBlock(const std::string& text, bool withMinus);
    // Returns false for an answer that the teacher marked with "*".
    bool readKey(const std::string& line);
    void splitAtForgottenMinus();
    void completeBlock(bool last);
    void reportMinusAnswers(bool last);

    const ByteScan& bytes_;
    Findings& findings_;
    FileReport& report_;
    TextWidth& width_;
    std::vector<int64_t>* questionLines_;

    int64_t number_ = 0;
    Kind previous_ = Kind::None;
    int64_t lastTextLine_ = 0;
    Kind lastTextKind_ = Kind::None;
    int64_t emptyFrom_ = 0;
    int64_t emptyCount_ = 0;

    int64_t firstNotUtf8_ = 0;
    int64_t linesNotUtf8_ = 0;
    bool allLookLikeWindows1251_ = true;
    bool anyUtf8Letter_ = false;

    // Answers written with a hyphen for a minus, in the current question.
    struct MinusAnswer {
        int64_t line;
        std::string text;
        int64_t answersAfter;
    };
    std::vector<MinusAnswer> minusAnswers_;

    // The state of a question as far as its key lines go.
    struct Keys {
        int64_t lines = 0;    // key lines
        int64_t line = 0;     // the last of them
        bool known = false;   // its text is a number
        int32_t number = 0;   // the answer number in force
        int32_t previous = 0; // the one before this question's first key
        bool marked = false;  // the last came from an answer marked with "*"
    };

    // An answer marked with "*" as the right one: its fix depends on whether
    // a key line follows in its question.
    struct MarkedAnswer {
        int64_t line = 0; // 0: none
        std::string text;
        std::string key;    // the key line the fix adds
        std::string number; // the answer's number in it
    };
    MarkedAnswer marked_;
    void reportMarkedAnswer(bool keyFollows);

    bool inBlock_ = false;
    int64_t blockLine_ = 0;
    int64_t answers_ = 0;
    Keys keys_;
    int32_t nvern_ = 0;

    // The first answer line after a key of the question: with more answers
    // and another key after it, it is a question whose "-" was forgotten.
    struct AfterKey {
        int64_t line = 0;
        std::string text;
        int64_t answersBefore = 0;
        Keys keys;
    };
    AfterKey afterKey_;
};
