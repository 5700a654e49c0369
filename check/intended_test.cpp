// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/intended_test.h"

#include "check/check_control.h"
#include "quiz/failures.h"
#include "quiz/numbers.h"
#include "quiz/question_file.h"
#include "quiz/quiz_attempt.h"

#include <functional>
#include <unordered_map>

namespace {

// More questions, or more answers in one, than any teacher writes: the
// intended test is then given up, so that its memory stays small.
constexpr std::size_t kMostQuestions = 100000;
constexpr std::size_t kMostAnswers = 4096;

// Stands in for the window of a quiz attempt: the attempt pushes question and answer texts in,
// asks for a pick, and its calls to SetNextEnabled decide when the run is over. Texts are compared
// only as hashes from IntendedTest::HashOf, the same function that filled the intended test.
class HonestPupil final : public TQuestionView {
public:
    explicit HonestPupil(const IntendedTest& intended)
        : intended_(intended.questions()) {
        for (std::size_t index = 0; index < intended_.size(); ++index)
            byText_.emplace(intended_[index].text, index);
    }

    // The place advances on every question, even one found by its text, so it stays the count of
    // questions shown. Clearing right_ first keeps the previous question's answer from being
    // picked when neither lookup succeeds.
    void SetQuestionText(const std::string& text) override {
        const auto found = byText_.find(IntendedTest::HashOf(text));
        const std::size_t place = place_++;
        right_ = std::nullopt;
        if (found != byText_.end())
            right_ = intended_[found->second].right;
        else if (place < intended_.size())
            right_ = intended_[place].right;
    }
    void AddAnswer(const std::string& text) override {
        answers_.push_back(IntendedTest::HashOf(text));
    }
    void ClearAnswers() override { answers_.clear(); }
    // The first answer with the matching hash wins; with no match the pick is 0, and -1 when there
    // are no answers at all.
    int32_t PickedAnswer() override {
        for (std::size_t index = 0; index < answers_.size(); ++index)
            if (right_ && answers_[index] == *right_)
                return static_cast<int32_t>(index);
        return answers_.empty() ? -1 : 0;
    }
    void SetScoreLabel(const std::string& text) override { score_ = text; }
    void SetVariantChoiceEnabled(bool) override {}
    void SetAnswersEnabled(bool) override {}
    void SetNextEnabled(bool enabled) override { finished_ = !enabled; }

    bool finished() const { return finished_; }
    const std::string& score() const { return score_; }

private:
    // A reference, with byText_ holding indexes into it: the intended test must outlive the pupil
    // and stay unchanged meanwhile.
    const std::vector<IntendedTest::Question>& intended_;
    std::unordered_multimap<std::size_t, std::size_t> byText_;
    std::size_t place_ = 0;
    std::optional<std::size_t> right_;
    std::vector<std::size_t> answers_;
    std::string score_;
    bool finished_ = false;
};

} // namespace

std::size_t IntendedTest::HashOf(std::string_view text) {
    // Texts that differ only after the first kLineStartKept bytes get the same hash.
    return std::hash<std::string_view>{}(text.substr(0, kLineStartKept));
}

void IntendedTest::startQuestion(std::string_view text) {
    // A question still open is stored with key 0, that is, with no right answer known.
    if (open_)
        finish(0);
    open_ = true;
    question_ = HashOf(text);
}

void IntendedTest::setQuestionText(std::string_view text) {
    question_ = HashOf(text);
}

void IntendedTest::addAnswer(std::string_view text, bool meant) {
    if (!open_ || !complete_)
        return;
    if (answers_.size() >= kMostAnswers) {
        complete_ = false;
        return;
    }
    answers_.push_back({HashOf(text), meant});
}

// The entry stays in place, so the indexes of later answers do not shift; only the count made in
// finish() skips it.
void IntendedTest::dropAnswer(std::size_t index) {
    if (index < answers_.size())
        answers_[index].meant = false;
}

void IntendedTest::splitAt(std::size_t index, int32_t key) {
    if (!open_ || index >= answers_.size())
        return;
    // Copied out first, because finish() clears answers_. With answers A, B, C, D and index 1, the
    // open question ends with A alone, and B becomes the text of a new one that has C and D.
    std::vector<Answer> later(answers_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                              answers_.end());
    const std::size_t text = answers_[index].text;
    answers_.resize(index);
    finish(key);
    open_ = true;
    question_ = text;
    answers_ = std::move(later);
}

void IntendedTest::endQuestion(int32_t key) {
    if (open_)
        finish(key);
}

void IntendedTest::finish(int32_t key) {
    open_ = false;
    if (!complete_)
        return;
    if (questions_.size() >= kMostQuestions) {
        complete_ = false;
        questions_.clear();
        questions_.shrink_to_fit();
        return;
    }
    Question question{question_, std::nullopt};
    int32_t meant = 0;
    // The key counts only meant answers: for "x", a line not meant, "y", key 2 gives "y". Key 0,
    // or one past the last meant answer, matches nothing and leaves right empty.
    for (const Answer& answer : answers_)
        if (answer.meant && ++meant == key)
            question.right = answer.text;
    questions_.push_back(question);
    answers_.clear();
}

std::optional<int32_t> RunHonestAttempt(const std::string& name, const IntendedTest& intended,
                                        int64_t pressBudget, const CheckControl* control,
                                        long long fileSize) {
    if (!intended.complete())
        return std::nullopt;
    HonestPupil pupil(intended);
    TQuizAttempt attempt(pupil, name);
    attempt.LimitFileTo(fileSize);
    auto press = [](auto step) {
        try {
            // EInOutError is caught ahead of Exception so that a failed read ends the run instead
            // of being passed over.
            step();
        } catch (const EInOutError&) {
            throw;
        } catch (const Exception&) {
            // The pupil reads the message and goes on.
        }
    };
    press([&] { attempt.StartVariant(0); });
    for (int64_t presses = 0; !pupil.finished(); ++presses) {
        // Asked outside press(), whose handler could otherwise swallow the stop; the first time is
        // before any NextQuestion.
        if (presses % 1024 == 0)
            StopIfAsked(control);
        if (presses > pressBudget)
            return std::nullopt;
        press([&] { attempt.NextQuestion(); });
    }
    return StrToInt(pupil.score());
}
