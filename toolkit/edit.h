// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// A single-line edit box that selects its whole text whenever it receives the
// focus from elsewhere: when its window first opens, by Tab, or by the first
// click into it. Enter selects the whole text too and goes no further.
class TEdit final : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool selectAfterClick_ = false;
    // The focus went only with the window, into the background: it comes
    // back without selecting.
    bool focusStayed_ = false;
};
