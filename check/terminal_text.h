// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// A file name is echoed up to this many letters.
inline constexpr std::size_t kShownNameLetters = 120;

// Text from a question file, or a file name, made safe to print on a
// teacher's terminal: control characters (C0, DEL and C1) and bytes that are
// not UTF-8 are written as \xNN, a backslash as \\, and what goes beyond
// mostLetters letters is cut and marked with "…".
std::string TerminalText(const std::string& bytes, std::size_t mostLetters = 60);

// TerminalText in the quotation marks of the messages, «…», with a tab
// named in words: «3<табуляція>(20 м)».
std::string Quoted(const std::string& bytes, std::size_t mostLetters = 60);
