// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// A single-line edit box that selects its whole text whenever it receives the
// focus from elsewhere: when its window first opens, by Tab, or by the first
// click into it. Enter selects the whole text too and goes no further.
//
// It holds at most kMostEditUnits UTF-16 units; of what is typed or pasted
// past that, the part that does not fit is left out, cut between whole
// characters. It holds what it shows: the combining characters past the
// bound of WithBoundedCombining are left out of every edit.
inline constexpr int kMostEditUnits = 32'767;

class TEdit final : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);

    // Where the character at offset stands in the box, as far as the box's
    // scrolling puts it (outside the box for a character scrolled away);
    // empty past the end of the text.
    QRect CharacterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Bounded;

    bool selectAfterClick_ = false;
    // The focus went only with the window, into the background: it comes
    // back without selecting.
    bool focusStayed_ = false;
};
