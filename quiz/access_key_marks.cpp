// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/access_key_marks.h"

namespace access_key_marks {

namespace {

// Calls drawn(byte) for each byte drawn and marked() for each single mark.
template <typename Drawn, typename Marked>
void walk(const std::string& text, Drawn drawn, Marked marked) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '&') {
            drawn(text[at]);
        } else if (at + 1 < text.size() && text[at + 1] == '&') {
            // Pairs are taken from the left, so "a&&&b" draws "a" and "&", then marks the "b". The
            // extra step keeps the second "&" of a pair from being read again as a mark.
            drawn('&');
            ++at;
        } else {
            marked();
        }
    }
}

} // namespace

std::string Drawn(const std::string& text) {
    std::string shown;
    walk(
        text, [&](char byte) { shown += byte; }, [] {});
    return shown;
}

std::string Doubled(const std::string& text) {
    std::string doubled;
    // An "&" drawn here came from a pair and goes back as one: "a&b&&" becomes "a&&b&&", and
    // doubling that again changes nothing.
    walk(
        text, [&](char byte) { doubled += byte == '&' ? std::string("&&") : std::string(1, byte); },
        [&] { doubled += "&&"; });
    return doubled;
}

bool Any(const std::string& text) {
    bool marked = false;
    walk(
        text, [](char) {}, [&] { marked = true; });
    return marked;
}

} // namespace access_key_marks
