// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/utf8.h"

// Decodes UTF-8 strictly, one sequence at a time, and lets the other functions walk a string by
// the lengths found. A length of 0 marks a byte that begins no valid sequence: IsUtf8 stops there,
// while the counting functions step over it as one letter.
std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // The end is checked before the following bytes are read.
    if (length == 0 || at + length > bytes.size())
        return 0;
    // The shift leaves the lead byte's own bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. D0 96 gives 0x10, then 0x10 << 6 | 0x16 = 0x416.
    uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (next & 0x3F);
    }
    // Indexed by length, the least code point that needs it: E0 80 80 decodes to 0, below 0x800,
    // and is refused as overlong.
    constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

bool IsUtf8(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::size_t LetterCount(const std::string& bytes) {
    std::size_t letters = 0;
    for (std::size_t at = 0; at < bytes.size(); ++letters) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        at += length == 0 ? 1 : length;
    }
    return letters;
}

std::size_t OffsetOfLetter(const std::string& bytes, std::size_t letters) {
    std::size_t at = 0;
    for (std::size_t letter = 0; at < bytes.size() && letter < letters; ++letter) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        // Must step just as LetterCount does, or an offset would fall on another letter than the
        // one counted.
        at += length == 0 ? 1 : length;
    }
    return at;
}
