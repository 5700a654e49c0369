// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QWidget>
#include <QWindow>

// Brings window to the front and makes it the active window. Qt's record of
// the active window can miss a window that the platform already has in
// front, as after hiding and showing it again: set it then.
inline void MakeActiveWindow(QWidget* window) {
    window->raise();
    window->activateWindow();
    if (QGuiApplication::focusWindow() == window->windowHandle() &&
        QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}
