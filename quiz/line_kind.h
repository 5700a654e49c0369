// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What a line of a question file is, decided by its first byte alone.
enum class LineKind {
    Empty,    // no first byte: the attempt fails on it
    Question, // "-": the rest of the line is the question text
    Key,      // "*": the rest of the line is the key text, read by StrToInt
    Answer    // any other first byte: the whole line is the answer text
};

inline constexpr char kQuestionMark = '-';
inline constexpr char kKeyMark = '*';

// The message of the failure of the attempt at an empty line.
inline constexpr const char* kEmptyLineMessage = "Empty line in question file";

// Returns the kind of the line by its first byte: line is a std::string, or
// a line as the attempt keeps it.
template <typename Line>
LineKind KindOfLine(const Line& line) {
    if (line.empty())
        return LineKind::Empty;
    if (line.front() == kQuestionMark)
        return LineKind::Question;
    if (line.front() == kKeyMark)
        return LineKind::Key;
    return LineKind::Answer;
}
