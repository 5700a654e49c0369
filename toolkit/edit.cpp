// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/edit.h"

#include "toolkit/edit_accessible.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <utility>

namespace {

// Qt's line edit cuts what does not fit at its maximum length, between the
// two halves of a character that takes two units as readily as anywhere.
// It is given room enough for any character past the bound, and this cuts
// the text back to the bound where the insertion ends.
class WholeCharacterBound final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& position) const override {
        const qsizetype excess = text.size() - kMostEditUnits;
        if (excess <= 0)
            return Acceptable;
        // What was inserted last ends at the caret; a caret too near the
        // start cuts at the end of the text.
        const qsizetype end = position >= excess ? position : text.size();
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        characters.setPosition(end - excess);
        const qsizetype start = characters.isAtBoundary()
                                    ? end - excess
                                    : std::max<qsizetype>(0, characters.toPreviousBoundary());
        text.remove(start, end - start);
        position = static_cast<int>(std::min<qsizetype>(position, start));
        return Acceptable;
    }
};

// The room Qt's own cut leaves: a whole character of any length past the
// bound is cut back by the validator.
constexpr int kRoomForTheCut = 2 * kMostEditUnits;

} // namespace

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent) {
    // Once for the program, before the first box is asked for.
    static const bool accessible = (QAccessible::installFactory(EditAccessible::ForObject), true);
    (void)accessible;
    setMaxLength(kRoomForTheCut);
    setValidator(new WholeCharacterBound(this));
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
