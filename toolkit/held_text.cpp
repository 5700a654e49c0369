// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/held_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace {

// The UTF-16 start of the code point that ends at end.
qsizetype pointBefore(const QString& text, qsizetype end) {
    return end >= 2 && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate() ? end - 2
                                                                                         : end - 1;
}

// The UTF-16 start of the count code points that end at end.
qsizetype pointsBefore(const QString& text, qsizetype end, qsizetype count) {
    for (; count > 0 && end > 0; --count)
        end = pointBefore(text, end);
    return end;
}

// How many code points text holds.
qsizetype pointsIn(QStringView text) {
    qsizetype points = 0;
    for (const QChar unit : text)
        points += unit.isLowSurrogate() ? 0 : 1;
    return points;
}

} // namespace

QString HeldText::Hold(const QString& text) {
    qsizetype caret = text.size();
    hold(text, caret);
    return shown_;
}

QString HeldText::CarryOver(const QString& edited, qsizetype& caret) {
    if (leftOut_.empty()) {
        hold(edited, caret);
        return shown_;
    }
    // The edit replaced what was shown from prefix to oldEnd by what edited
    // holds from prefix to newEnd.
    const qsizetype most = std::min(shown_.size(), edited.size());
    qsizetype prefix = 0;
    while (prefix < most && shown_[prefix] == edited[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < most - prefix &&
           shown_[shown_.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
        ++suffix;
    const qsizetype oldEnd = shown_.size() - suffix;
    const qsizetype newEnd = edited.size() - suffix;
    qsizetype start = heldAt(prefix);
    const qsizetype end = heldAt(oldEnd);
    // Combining characters taken from the end of what is shown of a
    // character whose rest is left out come off the end of all it holds,
    // as a backspace at its end takes the last of them.
    for (const TextSpan& span : leftOut_) {
        const qsizetype spanEnd = span.start + span.length;
        if (prefix < oldEnd && end == spanEnd && shownAt(span.start) == oldEnd &&
            shownAt(pointsBefore(held_, span.start, 1 + kMostCombiningInARow)) < prefix)
            start = pointsBefore(held_, spanEnd,
                                 pointsIn(QStringView(shown_).sliced(prefix, oldEnd - prefix)));
    }
    qsizetype heldCaret = 0;
    if (caret < prefix)
        heldCaret = heldAt(caret);
    else if (caret <= newEnd)
        heldCaret = start + (caret - prefix);
    else
        heldCaret = heldAt(oldEnd + caret - newEnd) + (newEnd - prefix) - (end - start);
    QString held = held_.first(start);
    held += QStringView(edited).sliced(prefix, newEnd - prefix);
    held += QStringView(held_).sliced(end);
    hold(std::move(held), heldCaret);
    caret = heldCaret;
    return shown_;
}

void HeldText::cutToTheBound(QString& text, qsizetype& caret) const {
    const qsizetype excess = text.size() - bound_;
    if (excess <= 0)
        return;
    // What was inserted last ends at the caret; a caret too near the start
    // cuts at the end of the text.
    const qsizetype end = caret >= excess ? caret : text.size();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(end - excess);
    const qsizetype start = characters.isAtBoundary()
                                ? end - excess
                                : std::max<qsizetype>(0, characters.toPreviousBoundary());
    text.remove(start, end - start);
    caret = std::min(caret, start);
}

void HeldText::hold(QString text, qsizetype& caret) {
    cutToTheBound(text, caret);
    held_ = std::move(text);
    leftOut_ = CombiningPastTheBound(held_);
    shown_ = WithoutSpans(held_, leftOut_);
    caret = shownAt(caret);
}

qsizetype HeldText::heldAt(qsizetype position) const {
    qsizetype held = position;
    for (const TextSpan& span : leftOut_) {
        if (span.start > held)
            break;
        held += span.length;
    }
    return held;
}

qsizetype HeldText::shownAt(qsizetype position) const {
    qsizetype shown = position;
    for (const TextSpan& span : leftOut_)
        shown -= std::clamp<qsizetype>(position - span.start, 0, span.length);
    return shown;
}
