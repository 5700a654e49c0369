// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The length of the well-formed UTF-8 sequence at bytes[at]: 1 to 4, or 0
// when the bytes there are no UTF-8 (a stray continuation byte, an overlong
// form, a surrogate, beyond U+10FFFF, or cut off by the end).
std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t at);

// Whether all of bytes is UTF-8.
bool IsUtf8(const std::string& bytes);

// The number of letters (code points, a stray byte counting as one).
std::size_t LetterCount(const std::string& bytes);

// The byte offset of letter number letters (counted from 0, as LetterCount
// counts); bytes.size() when there are fewer.
std::size_t OffsetOfLetter(const std::string& bytes, std::size_t letters);
