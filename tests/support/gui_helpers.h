// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs action from the event loop that is running once the current one
// returns to it: the way to act inside a modal showing that blocks the test.
inline void runLater(std::function<void()> action) {
    QTimer::singleShot(0, std::move(action));
}

// The error dialog (or any Qt modal dialog) that is open now.
inline QWidget* openDialog() {
    return QApplication::activeModalWidget();
}

// Types text into widget a character at a time, as a keyboard of any layout
// would; QTest::keyClicks knows only Latin letters.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
}
