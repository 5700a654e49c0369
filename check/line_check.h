// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/findings.h"
#include "check/intended_test.h"
#include "check/text_width.h"
#include "quiz/question_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The file read once, line by line, through the program's own reader, and
// each line read as the teacher meant it: its bytes (an encoding, a byte
// order mark, line ends, a Ctrl-Z, a document saved in its own format), and
// its lines (a forgotten "-", an answer "-5 м/с", a key with a unit, a blank
// line, a question broken over two lines), each slip recognised as what it
// is and reported once, at its line, with what it does to the pupil and its
// fix; what follows from it alone is not reported again. Counts the
// questions the teacher wrote, keeps what the teacher meant each question to
// be (for the honest pupil), and where the questions the program shows
// begin. Memory stays bounded whatever a line's length.
class LineCheck {
public:
    // At most questionStarts lines at which a question the program shows
    // begins are kept: those of the questions the attempt reached, and one
    // more, to tell a line after them.
    // control, when given, counts the lines read and may stop the reading
    // (CheckStopped).
    LineCheck(Findings& findings, FileReport& report, TextWidth& width, int64_t questionStarts,
              struct CheckControl* control = nullptr);

    // Reads the whole file, as if it ended at byte fileSize (to its end when
    // negative). Fails with the reader's EInOutError.
    void run(const std::string& name, long long fileSize = -1);

    // Where the program begins each question, from the first line on, as
    // far as they are kept.
    const std::vector<int64_t>& questionStarts() const { return questionStarts_; }
    // The test as the teacher meant it, where it could be kept.
    IntendedTest& intended() { return intended_; }
    // A file in UTF-16 or a document: nothing in it reads as meant.
    bool noise() const { return noise_; }
    // Its texts are in an encoding that the pupil cannot read.
    bool unreadableTexts() const { return unreadableTexts_; }

private:
    enum class Kind { None, Question, Answer, Key };

    bool checkBytes(const std::string& line);
    void checkLine(std::string& line, bool last, const std::string& next);
    void readAfterCtrlZ(TQuestionFile& reader, TLine& line, bool ctrlZEndsALine);
    void checkEncoding(const std::string& line);
    void reportEncoding();
    void reportEmptyLines(bool atTheEnd);
    void checkText(const std::string& text, bool question);
    bool isAnswerWithMinus(const std::string& line) const;
    void answer(const std::string& line);
    void blankLine(bool last);
    // answerFollows: an answer of the question comes after the line of spaces.
    void reportBlankLine(bool answerFollows = false);
    void startBlock(const std::string& text, bool withMinus);
    // Returns false for an answer that the teacher marked with "*".
    bool readKey(const std::string& line);
    void splitAtForgottenMinus();
    // splitKey, for a question split at a forgotten "-": the key of the
    // question before it, whose answers are the first splitAnswers.
    void completeBlock(bool last, std::optional<int32_t> splitKey = std::nullopt,
                       std::size_t splitAnswers = 0);
    void reportMinusAnswers(bool last);
    void reportBrokenQuestion();

    Findings& findings_;
    FileReport& report_;
    TextWidth& width_;
    std::size_t mostQuestionStarts_;
    CheckControl* control_;
    std::vector<int64_t> questionStarts_;
    IntendedTest intended_;

    // What the bytes say.
    std::string head_; // the first bytes, line ends included
    bool headLooked_ = false;
    bool noise_ = false;
    bool byteOrderMark_ = false;
    int64_t lfCrLine_ = 0;
    LineEnd previousEnd_ = LineEnd::None;
    int64_t ctrlZLine_ = 0;    // 0: no Ctrl-Z with more than line ends after it
    bool longLine_ = false;    // the line being checked is longer than is kept
    bool hugeLine_ = false;    // and longer than any text a teacher writes
    std::string lastLineText_; // the line checked last

    int64_t number_ = 0;
    Kind previous_ = Kind::None;
    int64_t lastTextLine_ = 0;
    Kind lastTextKind_ = Kind::None;
    int64_t emptyFrom_ = 0;
    int64_t emptyCount_ = 0;

    int64_t firstNotUtf8_ = 0;
    int64_t linesNotUtf8_ = 0;
    bool allLookLikeWindows1251_ = true;
    bool unreadableTexts_ = false;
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
        bool differ = false;  // two of them differ: which one is meant is not known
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

    // A line of spaces in the current question, waiting to learn whether an
    // answer follows it before the key.
    int64_t blankLine_ = 0;

    // The question line, when the first answer after it reads as the end of
    // the question: a question broken over two lines.
    struct BrokenQuestion {
        int64_t line = 0; // 0: none
        std::string joined;
    };
    BrokenQuestion broken_;

    bool inBlock_ = false;
    int64_t blockLine_ = 0;
    std::string blockText_;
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
