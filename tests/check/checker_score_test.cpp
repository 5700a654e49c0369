// SPDX-License-Identifier: GPL-3.0-or-later
// The highest score the checker reports against every way a pupil can take
// the test: all sequences of picks and presses, each run on the program's own
// attempt, over many small generated files, well-formed and broken.
#include "check/checker.h"
#include "quiz/failures.h"
#include "quiz/numbers.h"
#include "quiz/quiz_attempt.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

namespace {

// A pupil who picks the given answers, one for each press (-1: none), and
// notes whether the press changed anything.
class ScriptedPupil final : public TQuestionView {
public:
    void SetQuestionText(const std::string&) override { acted_ = true; }
    void AddAnswer(const std::string&) override {
        acted_ = true;
        ++answers_;
    }
    void ClearAnswers() override {
        acted_ = true;
        answers_ = 0;
    }
    int32_t PickedAnswer() override { return pick_; }
    void SetScoreLabel(const std::string& text) override {
        acted_ = true;
        label_ = text;
    }
    void SetVariantChoiceEnabled(bool) override {}
    void SetAnswersEnabled(bool) override {}
    void SetNextEnabled(bool enabled) override {
        acted_ = true;
        finished_ = !enabled;
    }

    void pick(int32_t answer) {
        pick_ = answer;
        acted_ = false;
    }
    bool acted() const { return acted_; }
    bool finished() const { return finished_; }
    int32_t answers() const { return answers_; }
    int32_t score() const { return StrToInt(label_); }

private:
    int32_t pick_ = -1;
    int32_t answers_ = 0;
    bool acted_ = false;
    bool finished_ = false;
    std::string label_;
};

class BruteForce {
public:
    BruteForce(std::string name, std::size_t mostPresses)
        : name_(std::move(name))
        , mostPresses_(mostPresses) {}

    // The best score over every sequence of at most mostPresses presses, or
    // nothing when none of them ends the test.
    std::optional<int32_t> best() {
        std::vector<int32_t> picks;
        explore(picks);
        return best_;
    }

private:
    // Returns whether the last press failed before it showed anything.
    bool explore(std::vector<int32_t>& picks) {
        ScriptedPupil pupil;
        TQuizAttempt attempt(pupil, name_);
        pressOn([&] { attempt.StartVariant(0); });
        bool failedUnseen = false;
        for (const int32_t pick : picks) {
            pupil.pick(pick);
            const bool failed = pressOn([&] { attempt.NextQuestion(); });
            // Nothing happened: the same state as before this press.
            if (!failed && !pupil.acted())
                return false;
            failedUnseen = failed && !pupil.acted();
        }
        if (pupil.finished()) {
            best_ = std::max(best_.value_or(INT32_MIN), pupil.score());
            return false;
        }
        if (picks.size() < mostPresses_) {
            for (int32_t pick = -1; pick < pupil.answers(); ++pick) {
                picks.push_back(pick);
                const bool unseen = explore(picks);
                picks.pop_back();
                // A press that failed before showing anything scored nothing
                // and leaves the same state whatever was picked.
                if (unseen)
                    break;
            }
        }
        return failedUnseen;
    }
    // Runs a step as the window does; a failure goes to the error dialog and
    // the pupil goes on. Returns whether it failed.
    template <typename Step>
    static bool pressOn(Step step) {
        try {
            step();
            return false;
        } catch (const Exception&) {
            return true;
        }
    }

    std::string name_;
    std::size_t mostPresses_;
    std::optional<int32_t> best_;
};

// Files of one to three questions of up to three answers, half of them with
// a line or two replaced by anything a file may hold: keys good and bad, an
// empty line, a stray question; every kind of line end.
std::string generatedFile(std::mt19937& random) {
    static const char* const kAnything[] = {"-Q",  "-",   "a", "*1", "*2",  "*0",  "*3", "*x", "*",
                                            "**1", "*-Q", "",  "x2", "*1 ", "*$2", "-5", "*a"};
    static const char* const kKeys[] = {"*1", "*2", "*3", "*0"};
    static const char* const kEnds[] = {"\n", "\r\n", "\r"};
    auto below = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    std::vector<std::string> lines;
    for (std::size_t question = 0, questions = 1 + below(3); question < questions; ++question) {
        lines.push_back("-Q");
        for (std::size_t answer = 0, answers = below(4); answer < answers; ++answer)
            lines.push_back(std::string(1, static_cast<char>('a' + answer)));
        lines.push_back(kKeys[below(std::size(kKeys))]);
    }
    for (std::size_t change = 0, changes = below(2) == 0 ? 0 : 1 + below(2); change < changes;
         ++change)
        lines[below(lines.size())] = kAnything[below(std::size(kAnything))];
    std::string file;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        file += lines[index];
        if (index + 1 < lines.size() || below(2) == 0)
            file += kEnds[below(std::size(kEnds))];
    }
    return file;
}

TEST(CheckerScoreTest, HighestScoreIsTheBestOfEveryWayToTakeTheTest) {
    TemporaryWorkingDirectory directory;
    std::mt19937 random(20261230);
    int finished = 0, unfinished = 0, aboveOne = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::string content = generatedFile(random);
        directory.write("q.txt", content);
        // Each press that does something reads a line or shortens one.
        const std::optional<int32_t> best = BruteForce("q.txt", content.size() + 4).best();
        const FileReport report = CheckQuestionFile("q.txt");
        SCOPED_TRACE(testing::PrintToString(content));
        if (best) {
            ++finished;
            aboveOne += *best > 1 ? 1 : 0;
            ASSERT_EQ(report.score, FileReport::Score::Known);
            EXPECT_EQ(report.score, FileReport::Score::Known);
            EXPECT_EQ(report.highestScore, *best);
        } else {
            ++unfinished;
            EXPECT_EQ(report.score, FileReport::Score::TestCannotEnd);
            EXPECT_NE(report.score, FileReport::Score::Known);
        }
    }
    // Both kinds of file came up often enough to mean something.
    EXPECT_GT(finished, 100);
    EXPECT_GT(unfinished, 100);
    EXPECT_GT(aboveOne, 50);
}

TEST(CheckerScoreTest, ScoresOfTheCasesTeachersMeet) {
    struct Case {
        std::string content;
        int32_t score; // -1: the test cannot be finished
    };
    const Case cases[] = {
        {"-Q1\nA\nB\n*2\n-Q2\nC\n*5\n-Q3\nD\n*1\n", 2},
        {"-Q1\na\nb\n*1\n-Q2\n*1", 1},  // nothing to pick in the last question
        {"-Q\n*1", 0},                  // a single question without answers
        {"-Q1\n*1\n-Q2\na\n*1", -1},    // no way past the first question
        {"-Q\nA\n*1\n\n", -1},          // an empty last line fails for ever
        {"-Q\nA\n*0", 1},               // key 0 at the end: pick nothing
        {"-Q\nA\nB\n*x2", 1},           // the last key fails once, then reads 2
        {"-Q\nA\n*x\nB\n-R\nC\n*1", 1}, // x: an answer scored by key 0
    };
    TemporaryWorkingDirectory directory;
    for (const Case& each : cases) {
        directory.write("q.txt", each.content);
        const FileReport report = CheckQuestionFile("q.txt");
        SCOPED_TRACE(each.content.substr(0, 40));
        if (each.score < 0) {
            EXPECT_EQ(report.score, FileReport::Score::TestCannotEnd);
        } else {
            ASSERT_EQ(report.score, FileReport::Score::Known);
            EXPECT_EQ(report.highestScore, each.score);
        }
    }
}

} // namespace
