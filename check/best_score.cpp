// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/best_score.h"

#include "check/check_control.h"
#include "quiz/failures.h"
#include "quiz/numbers.h"
#include "quiz/quiz_attempt.h"

#include <algorithm>
#include <optional>

namespace {

// A last key text loses one byte at each failing press; a test that ends
// only after more failing presses than this is taken as one that does not.
constexpr int64_t kMostFailingFinishes = 4096;
// The failure of a last key text with nothing left in it: it fails for ever.
const std::string kNothingLeftToConvert = InvalidIntegerMessage("");

// A failure of the test that the pupil goes on from: its message, and the
// length of the key text it quotes.
struct Failure {
    std::string message;
    uint64_t keyTextSize = 0;
};

// How many more presses fail for certain after this failure of the last key
// text: one for each byte beyond what StrToInt reads at all.
uint64_t certainFailuresAfter(const Failure& failure) {
    return failure.keyTextSize > kLongestNumberText ? failure.keyTextSize - kLongestNumberText - 1
                                                    : 0;
}

// The view of a pupil who knows the keys. Each press starts with no answer
// picked: before the end of the file that changes nothing, and the next press
// picks. At the end the attempt then finishes and asks for the pick a second
// time, to score it, and the view gives the best one. The first answer given
// does not change what the attempt does at the end, so the run is that of a
// pupil who had picked the best answer from the start.
class KnowingPupil final : public TQuestionView {
public:
    explicit KnowingPupil(bool keepScreens)
        : keepScreens_(keepScreens) {}

    void watch(const TQuizAttempt& attempt) { attempt_ = &attempt; }
    // Before each press: whether it comes with nothing picked.
    void startPress(bool withoutPick) {
        withoutPick_ = withoutPick;
        calls_ = 0;
        acted_ = false;
    }

    void SetQuestionText(const std::string& text) override {
        acted_ = true;
        newQuestion_ = true;
        if (keepScreens_) {
            currentScreen().question = text;
            currentScreen().newQuestion = true;
        }
    }
    void AddAnswer(const std::string& text) override {
        acted_ = true;
        ++answers_;
        if (keepScreens_)
            currentScreen().answers.push_back(text);
    }
    void ClearAnswers() override {
        acted_ = true;
        countScreen();
        answers_ = 0;
        newQuestion_ = false;
        if (keepScreens_) {
            const std::string question = currentScreen().question;
            screens_.push_back({});
            screens_.back().question = question;
        }
    }
    int32_t PickedAnswer() override {
        const int32_t key = attempt_->AnswerNumber();
        const bool inRange = key >= 1 && key <= answers_;
        const int32_t keyed = inRange ? key - 1 : -1;
        if (withoutPick_) {
            if (++calls_ == 1)
                return -1;
            // The attempt is finishing and scores the last question.
            acted_ = true;
            record(keyed, key == 0);
            return keyed;
        }
        if (answers_ == 0)
            return -1;
        if (++calls_ == 2)
            record(keyed, false);
        return inRange ? keyed : 0;
    }
    void SetScoreLabel(const std::string& text) override {
        acted_ = true;
        score_ = text;
    }
    void SetVariantChoiceEnabled(bool) override {}
    void SetAnswersEnabled(bool) override {}
    void SetNextEnabled(bool enabled) override { finished_ = !enabled; }

    bool acted() const { return acted_; }
    bool finished() const { return finished_; }
    int32_t answers() const { return answers_; }
    const std::string& score() const { return score_; }
    std::vector<Screen>& screens() { return screens_; }

    // Counts the screen on show when it is left or the run ends.
    void countScreen() {
        if (!newQuestion_ && shownScreens_++ > 0)
            return;
        if (newQuestion_)
            ++shownScreens_;
        fewestAnswers_ = questions_ == 0 ? answers_ : std::min<int64_t>(fewestAnswers_, answers_);
        mostAnswers_ = std::max<int64_t>(mostAnswers_, answers_);
        ++questions_;
    }
    int64_t questions() const { return questions_; }
    int64_t fewestAnswers() const { return fewestAnswers_; }
    int64_t mostAnswers() const { return mostAnswers_; }

private:
    Screen& currentScreen() {
        if (screens_.empty())
            screens_.emplace_back();
        return screens_.back();
    }
    void record(int32_t keyed, bool withoutPick) {
        if (!keepScreens_)
            return;
        Screen& screen = currentScreen();
        screen.scoredAtAll = true;
        screen.keyedAnswer = keyed;
        screen.scoresWithoutPick = withoutPick;
    }

    const bool keepScreens_;
    const TQuizAttempt* attempt_ = nullptr;
    bool withoutPick_ = false;
    int calls_ = 0;
    bool acted_ = false;
    int32_t answers_ = 0;
    std::string score_;
    bool finished_ = false;
    bool newQuestion_ = false;
    int64_t shownScreens_ = 0;
    int64_t questions_ = 0;
    int64_t fewestAnswers_ = 0;
    int64_t mostAnswers_ = 0;
    std::vector<Screen> screens_;
};

} // namespace

BestAttempt RunBestAttempt(const std::string& name, int64_t pressBudget, bool keepScreens,
                           const CheckControl* control, long long fileSize) {
    KnowingPupil pupil(keepScreens);
    TQuizAttempt attempt(pupil, name);
    attempt.LimitFileTo(fileSize);
    pupil.watch(attempt);
    BestAttempt result;
    auto finishWith = [&](BestAttempt::Outcome outcome) {
        result.outcome = outcome;
        pupil.countScreen();
        result.questions = pupil.questions();
        result.fewestAnswers = pupil.fewestAnswers();
        result.mostAnswers = pupil.mostAnswers();
        if (outcome == BestAttempt::Outcome::Finished)
            result.score = StrToInt(pupil.score());
        result.screens = std::move(pupil.screens());
        return result;
    };

    // A failure of the test goes to the error dialog, and the pupil goes on
    // pressing; one of the file itself ends the check. Returns the message.
    auto failureOf = [](auto step) -> std::optional<Failure> {
        try {
            step();
            return std::nullopt;
        } catch (const EInOutError&) {
            throw;
        } catch (const Exception& failure) {
            const auto& quoted = failure.Quoted();
            return Failure{std::string(failure.Message()), quoted ? quoted->TextSize() : 0};
        }
    };

    failureOf([&] { attempt.StartVariant(0); });
    int64_t failingFinishes = 0;
    for (int64_t presses = 0; !pupil.finished(); ++presses) {
        if (presses % 1024 == 0)
            StopIfAsked(control);
        if (presses > pressBudget)
            return finishWith(BestAttempt::Outcome::TooManyPresses);
        pupil.startPress(true);
        // Only the finish fails on a press without a pick.
        if (const auto failure = failureOf([&] { attempt.NextQuestion(); })) {
            const auto atLeast =
                ++failingFinishes + static_cast<int64_t>(certainFailuresAfter(*failure));
            if (failure->message == kNothingLeftToConvert || atLeast > kMostFailingFinishes)
                return finishWith(BestAttempt::Outcome::CannotFinish);
            continue;
        }
        if (pupil.acted())
            continue;
        // Not at the end yet: this press needs a pick.
        if (pupil.answers() == 0)
            return finishWith(BestAttempt::Outcome::CannotFinish);
        pupil.startPress(false);
        failureOf([&] { attempt.NextQuestion(); });
    }
    return finishWith(BestAttempt::Outcome::Finished);
}
