// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/combining_bound.h"

#include <QTextBoundaryFinder>

namespace {

// One character and the ones that combine with it; a code point may take
// two UTF-16 units.
constexpr qsizetype kMostPointsInCharacter = 1 + kMostCombiningInARow;

// The UTF-16 length of the first count code points of text from start on.
qsizetype unitsOfPoints(const QString& text, qsizetype start, qsizetype count) {
    qsizetype at = start;
    for (; count > 0 && at < text.size(); --count)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()
                  ? 2
                  : 1;
    return at - start;
}

} // namespace

QString WithBoundedCombining(const QString& text) {
    // A character of few UTF-16 units cannot hold too many code points: short
    // texts are let through at once, the others after one look at the length
    // of each character.
    if (text.size() <= kMostPointsInCharacter)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    QString bounded;
    qsizetype copied = 0; // text up to here is in bounded, or needs no change
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0;
         start = end, end = characters.toNextBoundary()) {
        if (end - start <= kMostPointsInCharacter)
            continue;
        const qsizetype kept = unitsOfPoints(text, start, kMostPointsInCharacter);
        if (start + kept == end)
            continue;
        if (bounded.isEmpty())
            bounded.reserve(text.size());
        bounded.append(QStringView(text).sliced(copied, start + kept - copied));
        copied = end;
    }
    if (copied == 0)
        return text;
    bounded.append(QStringView(text).sliced(copied));
    return bounded;
}
