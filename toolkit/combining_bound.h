// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// Every character of a text that a control shows keeps at most this many of
// the characters that combine with it (accents, joiners, variation
// selectors), as Unicode's stream-safe text format has it.
inline constexpr qsizetype kMostCombiningInARow = 30;

// text as a control can show it in bounded time: where more than
// kMostCombiningInARow characters combine with one, the rest of them are left
// out. Drawn on top of one another they show nothing more, and the time Qt
// takes to place them grows faster than their number: 8,000 accents on one
// letter cost it 80 ms each time the text is measured or drawn, 20 times as
// much as the same accents 30 to a letter. Any other text comes back
// unchanged.
QString WithBoundedCombining(const QString& text);

// A part of a text: its first UTF-16 unit and how many units it takes.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// What WithBoundedCombining leaves out of text: for each character that
// holds too many, the span of those past the bound, in the text's order.
std::vector<TextSpan> CombiningPastTheBound(const QString& text);

// text without the spans, which are in its order and do not overlap.
QString WithoutSpans(const QString& text, const std::vector<TextSpan>& spans);
