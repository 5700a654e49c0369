// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The test as the teacher meant it to be, question by question: the text
// of each question and of its right answer, as the slips' fixes would make
// them, kept as hashes of what the window shows of them. Kept for files of
// any size a teacher writes; past that it is given up, and nothing is known.
class IntendedTest {
public:
    // A question begins, with its text as meant.
    void startQuestion(std::string_view text);
    // Its text, as meant, is another (a question broken over two lines).
    void setQuestionText(std::string_view text);
    // The next line the program takes for an answer of the question, and
    // whether the teacher meant it as one (a line of spaces is not).
    void addAnswer(std::string_view text, bool meant = true);
    // That answer of the question (counted from 0) was not meant as one.
    void dropAnswer(std::size_t index);
    // The answers from index on are those of a question of their own, whose
    // text is the answer at index and whose first key is still to come; the
    // question before it ends with key.
    void splitAt(std::size_t index, int32_t key);
    // The question ends; key is the number of its right answer among the
    // answers meant, as the teacher meant it (0: none is known).
    void endQuestion(int32_t key);

    // The teacher's intent for a question is not known (two keys that
    // differ, none at all): nothing is known of the whole.
    void giveUp() { complete_ = false; }

    // Whether every question was kept.
    bool complete() const { return complete_; }

    struct Question {
        std::size_t text = 0;
        std::optional<std::size_t> right; // the right answer's text
    };
    const std::vector<Question>& questions() const { return questions_; }

    // The hash by which a text the window shows is known.
    static std::size_t HashOf(std::string_view text);

private:
    struct Answer {
        std::size_t text;
        bool meant;
    };
    void finish(int32_t key);

    std::vector<Question> questions_;
    std::size_t question_ = 0;
    std::vector<Answer> answers_;
    bool open_ = false;
    bool complete_ = true;
};

// Runs the program's own quiz attempt over the file as a pupil who knows
// the physics and not the keys: on each question the answer the teacher
// meant as the right one (the question found by its text, else by its
// place), else the first; on through every failure. Returns the score, or
// nothing when the intended test is not complete or the test does not end
// within pressBudget presses. Fails with EInOutError when the file cannot be
// read.
// control, when given, may stop the run (CheckStopped). The file is read as
// if it ended at byte fileSize (to its end when negative).
std::optional<int32_t> RunHonestAttempt(const std::string& name, const IntendedTest& intended,
                                        int64_t pressBudget,
                                        const struct CheckControl* control = nullptr,
                                        long long fileSize = -1);
