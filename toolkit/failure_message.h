// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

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

// text when it is at most most characters long; otherwise its first
// characters, "…", and its last characters, most of them in all, three
// quarters from the start. A pair of UTF-16 units is never split.
QString ShortenedText(const QString& text, qsizetype most);

// text with every control character (C0, DEL and C1) shown as a visible
// symbol, as "␛" for an escape, so that a terminal takes nothing in it for a
// command.
QString WithVisibleControls(QString text);
