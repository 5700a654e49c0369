// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/button.h"

#include "toolkit/application.h"

#include <QKeyEvent>

namespace {

// Turns key events into presses and focus moves for a push button. An Enter press only sets
// enterDown_; the matching release calls click(), whose clicked signal runs the handlers given to
// OnClick. Losing the focus in between clears the flag, so that release then presses nothing.
bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TButton::TButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
}

// Each call adds a connection, so a second handler runs after the first instead of replacing it.
void TButton::OnClick(std::function<void()> handler) {
    connect(this, &QPushButton::clicked, this,
            [handler = std::move(handler)] { RunGuarded(handler); });
}

void TButton::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event)) {
        // Auto-repeat presses from a held key are swallowed without arming the button.
        if (!event->isAutoRepeat())
            enterDown_ = true;
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        event->accept();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void TButton::keyReleaseEvent(QKeyEvent* event) {
    if (isEnter(event)) {
        event->accept();
        // The Enter that went down elsewhere, in a dialog that has closed
        // meanwhile, presses nothing here.
        if (enterDown_ && !event->isAutoRepeat()) {
            // Cleared before click(), since a handler may run an event loop of its own and bring
            // further key events here.
            enterDown_ = false;
            click();
        }
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void TButton::focusOutEvent(QFocusEvent* event) {
    enterDown_ = false;
    QPushButton::focusOutEvent(event);
}
