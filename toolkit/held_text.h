// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/combining_bound.h"

#include <QString>

#include <vector>

// What an edit box holds, and what of it the box shows and lays out: the
// held text without the combining characters past the bound, which drawn on
// top of one another show nothing more and would cost the layout time that
// grows faster than their number. An edit of what is shown is carried over
// to what is held, so that the box holds what it would hold if it showed
// everything.
//
// The held text takes at most `bound` UTF-16 units: of what an edit brings
// past that, the part that does not fit is left out where the edit ends,
// cut between whole characters.
class HeldText {
public:
    explicit HeldText(qsizetype bound)
        : bound_(bound) {}

    // Holds text, as far as it fits, in place of what was held, and returns
    // what is shown of it.
    QString Hold(const QString& text);

    // Carries over the edit that made edited of what was shown, with the
    // caret at caret afterwards, and returns what is shown now; caret moves
    // to where the edit's end is shown.
    QString CarryOver(const QString& edited, qsizetype& caret);

    const QString& Held() const { return held_; }

private:
    // Cuts text to the bound where an edit that ends at caret brings it
    // past it; caret stays where the edit ends.
    void cutToTheBound(QString& text, qsizetype& caret) const;
    // Holds text with the caret at caret, and moves caret to where it is
    // shown.
    void hold(QString text, qsizetype& caret);
    // Where position of what is shown lies in what is held; what is left
    // out goes with the character before it.
    qsizetype heldAt(qsizetype position) const;
    // Where position of what is held is shown.
    qsizetype shownAt(qsizetype position) const;

    qsizetype bound_;
    QString held_;
    QString shown_;
    // The combining characters of held_ that shown_ leaves out.
    std::vector<TextSpan> leftOut_;
};
