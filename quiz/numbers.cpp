// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/numbers.h"

#include "quiz/failures.h"
#include "quiz/question_file.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr uint64_t kLargestPattern = 4294967295u;
constexpr uint64_t kLargestPositive = 2147483647u;
constexpr uint64_t kLargestNegative = 2147483648u;

// Fails for the text of which start and end are the start and the end, with
// leftOut bytes between them.
[[noreturn]] void failNotANumber(std::string_view start, std::string_view end, uint64_t leftOut) {
    throw EConvertError(kInvalidIntegerBefore, start, end, leftOut, kInvalidIntegerAfter);
}

[[noreturn]] void failNotANumber(std::string_view text) {
    if (text.size() <= kQuotedStartKept + kQuotedEndKept)
        failNotANumber(text, {}, 0);
    failNotANumber(text.substr(0, kQuotedStartKept), text.substr(text.size() - kQuotedEndKept),
                   text.size() - kQuotedStartKept - kQuotedEndKept);
}

// The value of a digit byte in any base up to 16, or 16 for a byte that is
// no digit at all.
unsigned digitValue(unsigned char byte) {
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    return 16;
}

} // namespace

int32_t StrToInt(const TLine& text) {
    if (text.IsWhole())
        return StrToInt(text.Whole());
    // Longer than any number, so it fails; quoted from what is kept.
    const std::string_view start = text.Start().substr(0, kQuotedStartKept);
    const std::string_view kept = text.End();
    if (start.size() + std::min(kept.size(), kQuotedEndKept) >= text.size())
        // The start and the end meet: the text is quoted whole.
        failNotANumber(
            std::string(start).append(kept.substr(kept.size() - (text.size() - start.size()))));
    const std::string_view end = kept.substr(kept.size() - kQuotedEndKept);
    failNotANumber(start, end, text.size() - start.size() - end.size());
}

int32_t StrToInt(std::string_view text) {
    if (text.size() > kLongestNumberText)
        failNotANumber(text);

    std::size_t at = 0;
    const std::size_t end = text.size();
    while (at < end && (text[at] == ' ' || text[at] == '\t'))
        ++at;

    bool negative = false;
    if (at < end && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }

    unsigned base = 10;
    if (at < end) {
        switch (text[at]) {
        case '$':
        case 'x':
        case 'X':
            base = 16;
            ++at;
            break;
        case '%':
            base = 2;
            ++at;
            break;
        case '&':
            base = 8;
            ++at;
            break;
        case '0':
            if (at + 1 < end && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
                base = 16;
                at += 2;
            }
            break;
        default:
            break;
        }
    }

    // A skipped zero is a digit too: "0" and "00" are both the number 0.
    bool sawDigit = false;
    while (at + 1 < end && text[at] == '0') {
        sawDigit = true;
        ++at;
    }
    if (at == end)
        failNotANumber(text);

    const uint64_t limit = base != 10 ? kLargestPattern
                           : negative ? kLargestNegative
                                      : kLargestPositive;
    uint64_t value = 0;
    for (; at < end; ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == 0 && sawDigit)
            break;
        const unsigned digit = digitValue(byte);
        if (digit >= base)
            failNotANumber(text);
        value = value * base + digit;
        if (value > limit)
            failNotANumber(text);
        sawDigit = true;
    }

    auto pattern = static_cast<uint32_t>(value);
    if (negative)
        pattern = 0u - pattern;
    return static_cast<int32_t>(pattern);
}

std::string IntToStr(int32_t value) {
    return std::to_string(value);
}
