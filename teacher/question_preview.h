// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/best_score.h"

#include <QWidget>

#include <memory>

class TForm3;
class TRadioGroup;

// One question of the test as the pupil will see it, on the answer group of
// a real test window: the same control with the same font, width and cut of
// a long line, because it is the same code. The test window itself is never
// shown; each screen of the engine's run is given to it through its question
// view, and its answer group stands in this widget, with a mark beside the
// answer that scores.
class QuestionPreview final : public QWidget {
public:
    explicit QuestionPreview(QWidget* parent);
    ~QuestionPreview() override;

    // What the answer group shows at screen: its question (or, before any
    // question, the window's first caption) and its answers, none picked.
    void Show(const Screen& screen);
    // The answer group as the window opens: no question yet, no answers.
    void ShowNothing();

    // The test window's own answer group, now a child of this widget.
    TRadioGroup* AnswerGroup() const;
    // The answer marked as the one that scores, -1 for none.
    int32_t MarkedAnswer() const { return markedAnswer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TForm3> window_;
    QString firstCaption_;
    int32_t markedAnswer_ = -1;
};
