// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QFont;
class QPaintDevice;
class ShapedText;

// Of a text drawn on one line from the left, the part laid out and its one
// shaping.
struct TextCut {
    // Where the part starts, and how many units it takes.
    qsizetype start = 0;
    qsizetype length = 0;
    // Null for a text that ShapedText cannot draw, laid out whole.
    std::shared_ptr<ShapedText> shaped;
    // How far the line reaches where the part is cut (of a part from the
    // end, before the characters laid out only for the shapes of those
    // after them), or the whole text's advance when it is not.
    qreal laidOutWidth = 0;
};

// What part of text to lay out on a line whose direction is left to right,
// so that the line shows, up to reach pixels from its start, what it shows
// of the whole text; laid out with flags as ShapedText has them. A text is
// cut between whole characters a few characters past where it reaches that
// far, so that the shapes before the cut are those of the whole text; one
// with right-to-left letters only at a left-to-right letter with no bracket
// open before it and no right-to-left letter or Arabic digit in the few
// characters from it on, where what comes before keeps the order it has in
// the whole text. A text with an embedding, override or isolate, or with no
// such place, is laid out whole, unless it is drawn right to left
// throughout: then the line starts with its end, and the part is its end
// from a right-to-left letter a few characters before what reaches that far.
// One that ShapedText cannot draw (a break of line or length variants) is
// laid out whole, and then it is not shaped.
TextCut CutToReach(QStringView text, int flags, const QFont& font, const QPaintDevice* device,
                   int reach);
