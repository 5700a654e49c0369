// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/label.h"

#include "toolkit/access_key.h"
#include "toolkit/combining_bound.h"
#include "toolkit/label_accessible.h"
#include "toolkit/text_cut.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kTextFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

} // namespace

TLabel::TLabel(QWidget* parent)
    : QWidget(parent) {
    // Once for the program, before the first label is asked for.
    static const bool accessible = (QAccessible::installFactory(LabelAccessible::ForObject), true);
    (void)accessible;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLabel::SetCaption(const QString& caption) {
    caption_ = WithBoundedCombining(caption);
    fitToText();
    update();
    if (labelled_)
        labelled_->setAccessibleName(WithoutAccessKeyMarks(caption_));
    // A screen reader reads the text that is on screen. (Qt drops the event
    // at once when none listens.)
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TLabel::LabelFor(QWidget* control) {
    labelled_ = control;
    control->setAccessibleName(WithoutAccessKeyMarks(caption_));
}

void TLabel::SetLabelFont(const QFont& font) {
    setFont(font);
    fitToText();
}

void TLabel::SetColor(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
    setAutoFillBackground(true);
}

void TLabel::SetTextColor(const QColor& colour) {
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::WindowText, colour);
    setPalette(colours);
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, rect(), kTextFlags | Qt::AlignLeft | Qt::AlignTop, palette(),
                          true, laidOut().toString(), QPalette::WindowText);
}

void TLabel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (laidOut_ < caption_.size())
        fitToText();
}

bool TLabel::eventFilter(QObject* watched, QEvent* event) {
    // A wider window shows more of a caption cut at its edge.
    if (watched == window() && event->type() == QEvent::Resize && laidOut_ < caption_.size())
        fitToText();
    return QWidget::eventFilter(watched, event);
}

void TLabel::fitToText() {
    laidOutStart_ = 0;
    laidOut_ = caption_.size();
    if (window() != this && layoutDirection() == Qt::LeftToRight) {
        // Of a long caption only what reaches past the window's edge by a
        // margin is measured and drawn.
        const int left = mapTo(window(), QPoint(0, 0)).x();
        const int reach = window()->width() - left + 2 * fontMetrics().height();
        const TextCut cut = CutToReach(caption_, kTextFlags | Qt::AlignLeft | Qt::AlignTop, font(),
                                       this, std::max(0, reach));
        laidOutStart_ = cut.start;
        laidOut_ = cut.length;
        if (laidOut_ < caption_.size())
            window()->installEventFilter(this);
    }
    resize(fontMetrics().size(kTextFlags, laidOut().toString()));
}
