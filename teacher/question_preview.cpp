// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/question_preview.h"

#include "forms/unit3.h"

#include <QPainter>

namespace {

// The column left of the answer group where the mark stands.
constexpr int kMarkWidth = 26;
const QColor kMarkColour(0x1B, 0x6E, 0x20);

} // namespace

QuestionPreview::QuestionPreview(QWidget* parent)
    : QWidget(parent)
    , window_(std::make_unique<TForm3>()) {
    TRadioGroup* group = window_->RadioGroup2;
    firstCaption_ = group->Caption();
    // The group is drawn on the window's background, as in the test window.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    group->setParent(this);
    group->move(kMarkWidth, 0);
    group->show();
    setFixedSize(kMarkWidth + group->width(), group->height());
}

// The answer group is a child of this widget now and goes with it; the
// window it came from uses it no more.
QuestionPreview::~QuestionPreview() = default;

TRadioGroup* QuestionPreview::AnswerGroup() const {
    return window_->RadioGroup2;
}

void QuestionPreview::ShowNothing() {
    window_->ClearAnswers();
    AnswerGroup()->SetCaption(firstCaption_);
    markedAnswer_ = -1;
    update();
}

void QuestionPreview::Show(const Screen& screen) {
    TQuestionView& view = *window_;
    view.ClearAnswers();
    // A screen that no question line has reached yet shows the first caption.
    if (screen.newQuestion || !screen.question.empty())
        view.SetQuestionText(screen.question);
    else
        AnswerGroup()->SetCaption(firstCaption_);
    for (const std::string& answer : screen.answers)
        view.AddAnswer(answer);
    const bool keyed =
        screen.keyedAnswer >= 0 && screen.keyedAnswer < static_cast<int32_t>(screen.answers.size());
    markedAnswer_ = keyed ? screen.keyedAnswer : -1;
    update();
}

void QuestionPreview::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (markedAnswer_ < 0)
        return;
    const TRadioGroup* group = AnswerGroup();
    const QRect item = group->ItemRect(markedAnswer_).intersected(group->InnerRect());
    if (item.isEmpty())
        return;
    QPainter painter(this);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kMarkColour);
    const QRect band(0, group->y() + item.top(), kMarkWidth - 4, item.height());
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("✓"));
}
