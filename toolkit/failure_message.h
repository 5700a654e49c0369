// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

// The most characters of a failure's message that the error dialog shows.
inline constexpr qsizetype kMostCharactersShownOfAMessage = 400;

// The message of a failure as the pupil reads it: the bytes as UTF-8, or when
// they are not valid UTF-8, as the single-byte Cyrillic code page
// (windows-1251) that question files come in when they are not UTF-8. A
// message longer than kMostCharactersShownOfAMessage characters shows its start and its
// end with "…" between them (ShortenedText); only the bytes of those two parts
// are read, so a message of gigabytes costs no more than a short one. A byte 0
// shows as "␀", and no run of combining characters is longer than a control
// shows.
QString FailureMessageText(std::string_view message);

// Where a failure's message quotes a text from a file: size bytes from
// from. A text too long to be quoted whole is quoted by its start and its
// end, which meet at cutAt (partLeftOut).
struct QuotedBytes {
    std::size_t from = 0;
    std::size_t size = 0;
    std::size_t cutAt = 0;
    bool partLeftOut = false;
};

// A failure's message, any bytes, and where it quotes a text from a file.
struct FailureMessage {
    std::string_view bytes;
    std::optional<QuotedBytes> quoted;
};

// A failure's message as the pupil reads it, in its parts: the program's own
// words before and after the text from a file that it quotes, and that text,
// which alone is ever shortened. A message that quotes no text is all text.
struct FailureText {
    QString before;
    QString text;
    QString after;
    // Where a part of text is left out already, -1 when none is.
    qsizetype cutAt = -1;
};

// The parts of the message, decoded as FailureMessageText decodes it; of a
// long text only the bytes of its start and its end are read.
FailureText FailureMessageParts(std::string_view message, const std::optional<QuotedBytes>& quoted);

// The failure as shown in most characters, or in as few as its own words
// take: the text is cut around "…" (at the part left out, if any) between
// whole characters, three quarters of what is left of it from its start.
QString ShownFailureText(const FailureText& failure, qsizetype most);

// text with a place to break the line after every kLongestUnbrokenRun
// characters that have none, marked by a zero-width space: a run without
// spaces (a key of byte 0s) wraps at the edge of a dialog like words.
QString WithBreakOpportunities(const QString& text);
inline constexpr qsizetype kLongestUnbrokenRun = 24;

// text when it is at most most characters long; otherwise its first
// characters, "…", and its last characters, most of them in all, three
// quarters from the start. A character is never split, nor a letter parted
// from its accents.
QString ShortenedText(const QString& text, qsizetype most);

// text with every control character (C0, DEL and C1) shown as a visible
// symbol, as "␛" for an escape, so that a terminal takes nothing in it for a
// command.
QString WithVisibleControls(QString text);
