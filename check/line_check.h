// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/byte_scan.h"
#include "check/findings.h"
#include "quiz/question_file.h"

#include <cstdint>
#include <string>
#include <vector>

// The lines of a question file as the program's reader gives them, checked
// against what the teacher meant: each fault is reported once, at its line,
// and what follows from it alone is not reported again. Counts the questions
// and their answers into the report.
class LineCheck {
public:
    // questionLines, when given, receives the line at which each question
    // the program shows begins.
    LineCheck(const ByteScan& bytes, Findings& findings, FileReport& report,
              std::vector<int64_t>* questionLines = nullptr);

    // Reads the whole file. Fails with the reader's EInOutError.
    void run(const std::string& name);

private:
    enum class Kind { None, Question, Answer, Key };

    void checkLine(std::string& line, bool last);
    void checkEncoding(const std::string& line);
    void reportEncoding();
    void reportEmptyLines(bool atTheEnd);
    void checkText(const std::string& text, bool question);
    bool isAnswerWithMinus(const std::string& line) const;
    void startBlock(const std::string& line);
    void readKey(const std::string& key);
    void completeBlock(bool last);
    void reportMinusAnswers(bool last);

    const ByteScan& bytes_;
    Findings& findings_;
    FileReport& report_;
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

    bool inBlock_ = false;
    int64_t blockLine_ = 0;
    int64_t answers_ = 0;
    int64_t keyLines_ = 0;
    int64_t keyLine_ = 0;
    bool keyKnown_ = false;
    int32_t nvern_ = 0;
};
