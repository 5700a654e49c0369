// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/quiz_attempt.h"

#include <string>
#include <utility>
#include <vector>

// A question view that keeps what a test window would show and writes down
// every call the attempt makes, in order. The test picks answers with pick().
class RecordingView final : public TQuestionView {
public:
    void SetQuestionText(const std::string& text) override {
        calls.push_back("SetQuestionText(" + text + ")");
        question = text;
    }
    void AddAnswer(const std::string& text) override {
        calls.push_back("AddAnswer(" + text + ")");
        answers.push_back(text);
    }
    void ClearAnswers() override {
        calls.push_back("ClearAnswers");
        answers.clear();
        picked = -1;
    }
    int32_t PickedAnswer() override {
        calls.push_back("PickedAnswer");
        return picked;
    }
    void SetScoreLabel(const std::string& text) override {
        calls.push_back("SetScoreLabel(" + text + ")");
        score = text;
    }
    void SetVariantChoiceEnabled(bool enabled) override {
        calls.push_back(std::string("SetVariantChoiceEnabled(") + (enabled ? "true" : "false") +
                        ")");
        variantChoiceEnabled = enabled;
    }
    void SetAnswersEnabled(bool enabled) override {
        calls.push_back(std::string("SetAnswersEnabled(") + (enabled ? "true" : "false") + ")");
        answersEnabled = enabled;
    }
    void SetNextEnabled(bool enabled) override {
        calls.push_back(std::string("SetNextEnabled(") + (enabled ? "true" : "false") + ")");
        nextEnabled = enabled;
    }

    void pick(int32_t index) { picked = index; }
    // Returns the calls recorded since the last take and forgets them.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::string question;
    std::vector<std::string> answers;
    std::string score = "Label1";
    int32_t picked = -1;
    bool variantChoiceEnabled = true;
    bool answersEnabled = true;
    bool nextEnabled = true;
};
