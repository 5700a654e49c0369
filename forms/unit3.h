// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/quiz_attempt.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/radio_group.h"

// The test window: the pupil picks a variant, answers one question after the
// other and reads the score. It owns the one attempt of the run and shows it
// on its controls.
class TForm3 final : public TForm, public TQuestionView {
public:
    TForm3();

    TButton* Button1;         // next question
    TButton* Button3;         // "Відмінити"
    TLabel* Label1;           // the score label
    TLabel* Label2;           // "Результат тесту"
    TLabel* Label3;           // "балів"
    TRadioGroup* RadioGroup1; // the variant chooser
    TRadioGroup* RadioGroup2; // the question and its answers

    void Button1Click();
    void Button3Click();
    void RadioGroup1Click();

    // The question view, on the controls above.
    void SetQuestionText(const std::string& text) override;
    void AddAnswer(const std::string& text) override;
    void ClearAnswers() override;
    int32_t PickedAnswer() override;
    void SetScoreLabel(const std::string& text) override;
    void SetVariantChoiceEnabled(bool enabled) override;
    void SetAnswersEnabled(bool enabled) override;
    void SetNextEnabled(bool enabled) override;

protected:
    // Shown again and active, the window tells screen readers once more
    // what it shows, after they have read its title and focus.
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What a press or a pick brought, told to screen readers wherever the
    // focus is: the new question with its answers, or the result at the end.
    void announceChange();
    // The question on screen with its answers, or the result once it shows.
    void announceQuestion();
    void announceResult();
    void announceAgain();

    TQuizAttempt attempt_{*this};
    int questionsShown_ = 0;
    int questionsAnnounced_ = 0;
    bool resultAnnounced_ = false;
    bool hidden_ = false; // since it was last active
};

extern TForm3* Form3;
