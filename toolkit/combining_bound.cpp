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

// Whether a unit is a character of its own among units that are all such:
// most Latin and Cyrillic letters, digits and signs. Written with a branch that a vector of units
// can blend, so that the compiler looks at many units at once.
bool standsAlone(char16_t unit) {
    const unsigned point = unit;
    return point < 0x0300 ? (point != 0x00A9) & (point != 0x00AE)
                          : (point - 0x0400 < 0x0483 - 0x0400) | (point - 0x048A < 0x0530 - 0x048A);
}

// Whether every unit of text stands alone, looked at a block at a time: a
// text of Latin or Cyrillic letters, digits and signs.
bool allStandAlone(const QString& text) {
    constexpr qsizetype kBlock = 64;
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (; start + kBlock <= size; start += kBlock) {
        unsigned all = 1;
        for (qsizetype at = 0; at < kBlock; ++at)
            all &= standsAlone(units[start + at]);
        if (all == 0)
            return false;
    }
    for (; start < size; ++start)
        if (!standsAlone(units[start]))
            return false;
    return true;
}

} // namespace

std::vector<TextSpan> CombiningPastTheBound(const QString& text) {
    // A character of few UTF-16 units cannot hold too many code points: short
    // texts are let through at once, and so are texts of letters that each
    // stand alone; the others after one look at the length of each character.
    std::vector<TextSpan> past;
    if (text.size() <= kMostPointsInCharacter || allStandAlone(text))
        return past;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0;
         start = end, end = characters.toNextBoundary()) {
        if (end - start <= kMostPointsInCharacter)
            continue;
        const qsizetype kept = unitsOfPoints(text, start, kMostPointsInCharacter);
        if (start + kept < end)
            past.push_back({start + kept, end - start - kept});
    }
    return past;
}

QString WithBoundedCombining(const QString& text) {
    return WithoutSpans(text, CombiningPastTheBound(text));
}

QString WithoutSpans(const QString& text, const std::vector<TextSpan>& spans) {
    if (spans.empty())
        return text;
    QString kept;
    kept.reserve(text.size());
    qsizetype copied = 0; // text up to here is in kept, or left out
    for (const TextSpan& span : spans) {
        kept.append(QStringView(text).sliced(copied, span.start - copied));
        copied = span.start + span.length;
    }
    kept.append(QStringView(text).sliced(copied));
    return kept;
}
