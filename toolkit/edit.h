// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/held_text.h"

#include <QLineEdit>

// A single-line edit box that selects its whole text whenever it receives the
// focus from elsewhere: when its window first opens, by Tab, or by the first
// click into it. Enter selects the whole text too and goes no further.
//
// It holds at most kMostEditUnits UTF-16 units; of what is typed or pasted
// past that, the part that does not fit is left out, cut between whole
// characters. What it holds is Text(); what it shows and lays out, text(),
// leaves out the combining characters past the bound of WithBoundedCombining,
// and every edit of what is shown is carried over to what is held.
inline constexpr int kMostEditUnits = 32'767;

class TEdit final : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);

    // What the box holds, and holding text in its place.
    const QString& Text() const { return held_.Held(); }
    void SetText(const QString& text);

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
    class CarriedOver;

    HeldText held_{kMostEditUnits};
    bool selectAfterClick_ = false;
    // The focus went only with the window, into the background: it comes
    // back without selecting.
    bool focusStayed_ = false;
};
