// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent) {}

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
