// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// An action run from the event loop that is running once the current one
// returns to it: the way to act inside a modal showing that blocks the test.
// A check inside an action that never runs proves nothing, so when this
// object goes out of scope the test fails unless the action has run, and an
// action that has not run by then never will (it cannot leak into the next
// test's event loop).
class LaterAction {
public:
    // Where the action was given: std::source_location would say it, but the
    // clang of Debian 12, which the coverage build uses, lacks it.
    struct Place {
        const char* file;
        int line;
    };

    LaterAction(std::function<void()> action, Place where)
        : where_(where) {
        QTimer::singleShot(0, &context_, [this, action = std::move(action)] {
            ran_ = true;
            action();
        });
    }
    LaterAction(const LaterAction&) = delete;
    LaterAction& operator=(const LaterAction&) = delete;
    ~LaterAction() {
        if (!ran_)
            ADD_FAILURE_AT(where_.file, where_.line)
                << "the action given to runLater here never ran";
    }

private:
    QObject context_; // the pending call goes with it
    bool ran_ = false;
    Place where_;
};

// Schedules action as LaterAction says; hold the result for as long as the
// action may take to come (usually the rest of the block).
[[nodiscard]] inline LaterAction runLater(std::function<void()> action,
                                          const char* file = __builtin_FILE(),
                                          int line = __builtin_LINE()) {
    return LaterAction(std::move(action), {file, line});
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
