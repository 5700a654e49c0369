// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/edit.h"

#include "toolkit/combining_bound.h"
#include "toolkit/edit_accessible.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

// The room Qt's own cut at its maximum length leaves: that cut falls between
// the two halves of a character that takes two units as readily as anywhere,
// so the box's own cut is made where the edit is carried over.
constexpr int kRoomForTheCut = 2 * kMostEditUnits;

// Cuts text to kMostEditUnits where an edit that ends at caret brings it
// past them, between whole characters; caret stays where the edit ends.
void cutToTheBound(QString& text, qsizetype& caret) {
    const qsizetype excess = text.size() - kMostEditUnits;
    if (excess <= 0)
        return;
    // What was inserted last ends at the caret; a caret too near the start
    // cuts at the end of the text.
    const qsizetype end = caret >= excess ? caret : text.size();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(end - excess);
    const qsizetype start = characters.isAtBoundary()
                                ? end - excess
                                : std::max<qsizetype>(0, characters.toPreviousBoundary());
    text.remove(start, end - start);
    caret = std::min(caret, start);
}

// Leaves out of text the combining characters past the bound, as
// WithBoundedCombining does; caret moves back by those left out before it.
void boundCombining(QString& text, qsizetype& caret) {
    const std::vector<TextSpan> past = CombiningPastTheBound(text);
    if (past.empty())
        return;
    const qsizetype position = caret;
    for (const TextSpan& span : past)
        caret -= std::clamp<qsizetype>(position - span.start, 0, span.length);
    text = WithoutSpans(text, past);
}

} // namespace

// Qt's line edit hands every change of its text to its validator before it
// lays the text out: there the text is brought within the bounds.
class TEdit::Bounded final : public QValidator {
public:
    explicit Bounded(QObject* parent)
        : QValidator(parent) {}

    State validate(QString& text, int& position) const override {
        qsizetype caret = position;
        cutToTheBound(text, caret);
        boundCombining(text, caret);
        position = static_cast<int>(caret);
        return Acceptable;
    }
};

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent) {
    // Once for the program, before the first box is asked for.
    static const bool accessible = (QAccessible::installFactory(EditAccessible::ForObject), true);
    (void)accessible;
    setMaxLength(kRoomForTheCut);
    setValidator(new Bounded(this));
}

QRect TEdit::CharacterRect(int offset) const {
    const QString shown = text();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    // The caret stands 5 pixels right of the left edge of its rectangle;
    // the characters stand where their advances put them from it.
    const QFontMetrics metrics = fontMetrics();
    const int caret = cursorPosition();
    const int caretX = cursorRect().left() + 5;
    const int x = caretX + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(caret));
    const QRect line = cursorRect();
    return QRect(x, line.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (std::exchange(focusStayed_, false))
        return;
    selectAll();
    // The click that brought the focus would place the caret on release.
    selectAfterClick_ = event->reason() == Qt::MouseFocusReason;
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    focusStayed_ =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    QLineEdit::focusOutEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (selectAfterClick_) {
        selectAfterClick_ = false;
        selectAll();
    }
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
