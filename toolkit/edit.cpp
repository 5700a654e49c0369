// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/edit.h"

#include "toolkit/edit_accessible.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

#include <utility>

namespace {

// The room Qt's own cut at its maximum length leaves: that cut falls between
// the two halves of a character that takes two units as readily as anywhere,
// so the box's own cut is made where the edit is carried over.
constexpr int kRoomForTheCut = 2 * kMostEditUnits;

} // namespace

// Qt's line edit hands every change of its text to its validator before it
// lays the text out: there the change is carried over to what is held, and
// the line edit is given what is shown of it.
class TEdit::CarriedOver final : public QValidator {
public:
    CarriedOver(HeldText& held, QObject* parent)
        : QValidator(parent)
        , held_(held) {}

    State validate(QString& text, int& position) const override {
        qsizetype caret = position;
        text = held_.CarryOver(text, caret);
        position = static_cast<int>(caret);
        return Acceptable;
    }

private:
    HeldText& held_;
};

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent) {
    // Once for the program, before the first box is asked for.
    static const bool accessible = (QAccessible::installFactory(EditAccessible::ForObject), true);
    (void)accessible;
    setMaxLength(kRoomForTheCut);
    setValidator(new CarriedOver(held_, this));
}

void TEdit::SetText(const QString& text) {
    setText(held_.Hold(text));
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
