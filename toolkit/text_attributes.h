// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// For a text whose characters all have the same attributes, of count
// characters: the run that holds offset, which is the whole text (empty at 0
// for an empty text), with null attributes; -1 for an offset outside it.
// Screen readers join the runs to find where a text ends, so a run must
// never be empty inside the text.
inline QString WholeTextAttributes(int offset, int count, int* startOffset, int* endOffset) {
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = count;
    return QString();
}
