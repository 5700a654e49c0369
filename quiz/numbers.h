// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TLine;

// StrToInt refuses a text longer than this many bytes, whatever it holds.
inline constexpr std::size_t kLongestNumberText = 255;

// Whether byte is one of the digits 0 to 9, the only ones StrToInt reads.
inline bool IsAsciiDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// The message of the EConvertError of StrToInt: the text quoted between
// these two.
inline constexpr std::string_view kInvalidIntegerBefore = "\"";
inline constexpr std::string_view kInvalidIntegerAfter = "\" is an invalid integer";

// The message of the EConvertError of StrToInt for a text short enough to be
// quoted whole.
inline std::string InvalidIntegerMessage(std::string_view text) {
    return std::string(kInvalidIntegerBefore).append(text).append(kInvalidIntegerAfter);
}

// Reads a key text as a signed 32-bit answer number. Leading blanks and tabs
// are skipped; one sign ("+" or "-") and one base prefix may follow ("$", "x",
// "X", "0x", "0X" hexadecimal, "%" binary, "&" octal, none decimal); then
// digits of the base up to the end of the text, or up to a byte 0 after at
// least one digit. A decimal number lies within the 32-bit range; the other
// bases go up to 4294967295, taken as a two's-complement pattern, so $FFFFFFFF
// is -1. Fails with EConvertError "\"<text>\" is an invalid integer" for any
// other text, and for any text longer than 255 bytes. A text longer than the
// message quotes (kQuotedStartKept + kQuotedEndKept bytes) is quoted by its
// start and its end.
int32_t StrToInt(std::string_view text);
// The same for a line as the attempt keeps it: a line longer than 255 bytes
// fails whatever its bytes, and is quoted from what is kept of it.
int32_t StrToInt(const TLine& text);

// Returns the decimal text of a number: a minus sign when negative, no leading
// zeros, no grouping.
std::string IntToStr(int32_t value);
