// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

#include <functional>

// A push button, pressed by a click, by Space, or by Enter released on it
// after it went down on it. The arrow keys move the focus as Tab and
// Shift+Tab do. Never a default button.
class TButton final : public QPushButton {
public:
    TButton(const QString& caption, QWidget* parent);

    // The handler of a press; a failure in it goes to the error dialog.
    void OnClick(std::function<void()> handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool enterDown_ = false;
};
