// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/terminal_text.h"

#include "check/utf8.h"

#include <algorithm>
#include <cstdio>

namespace {

// Turns raw bytes into text that a terminal shows without obeying it. TerminalText walks the bytes
// one UTF-8 sequence at a time and escapes what is not printable. Quoted cuts the text at its
// tabs, passes the pieces between them to TerminalText and spends one allowance of letters over
// all of them.
void appendEscaped(std::string& text, unsigned char byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    text += escaped;
}

} // namespace

std::string TerminalText(const std::string& bytes, std::size_t mostLetters) {
    std::string text;
    std::size_t letters = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Tested only while bytes remain, so a text of exactly mostLetters gets no "…": at 60, a
        // text of 61 letters becomes 60 and the mark.
        if (letters == mostLetters) {
            text += "…";
            break;
        }
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0) {
            appendEscaped(text, byte);
            ++at;
        } else if (length == 1) {
            if (byte < 0x20 || byte == 0x7F)
                appendEscaped(text, byte);
            else if (byte == '\\')
                text += "\\\\";
            else
                text += static_cast<char>(byte);
            ++at;
        } else if (byte == 0xC2 && static_cast<unsigned char>(bytes[at + 1]) < 0xA0) {
            // U+0080 to U+009F: the terminal's other control characters.
            appendEscaped(text, byte);
            // The sequence is two bytes long here, so the second one exists.
            appendEscaped(text, static_cast<unsigned char>(bytes[at + 1]));
            at += 2;
        } else {
            text.append(bytes, at, length);
            at += length;
        }
        // An escape counts as one letter, although it prints as four characters or more.
        ++letters;
    }
    return text;
}

std::string Quoted(const std::string& bytes, std::size_t mostLetters) {
    std::string text = "«";
    std::size_t left = mostLetters;
    for (std::size_t from = 0;;) {
        // Without a further tab find gives npos, which min turns into the end of the text.
        const std::size_t tab = std::min(bytes.find('\t', from), bytes.size());
        const std::string piece = bytes.substr(from, tab - from);
        const std::size_t letters = LetterCount(piece);
        text += TerminalText(piece, left);
        // With letters over the allowance, TerminalText has already added the "…".
        if (letters > left || tab == bytes.size())
            break;
        left -= letters;
        // The piece just fitted but a tab follows: with 3 letters allowed, "abc", a tab and "de"
        // give «abc…».
        if (left == 0) {
            text += "…";
            break;
        }
        text += "<табуляція>";
        --left;
        from = tab + 1;
    }
    return text + "»";
}
