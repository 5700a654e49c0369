// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/access_key_marks.h"

#include "check/text_width.h"
#include "check/utf8.h"

#include <algorithm>

namespace {

// Calls drawn(byte) for each byte drawn and marked() for each single mark.
template <typename Drawn, typename Marked>
void walkMarks(const std::string& text, Drawn drawn, Marked marked) {
    // Going byte by byte is enough for UTF-8, where no byte of a longer character equals "&".
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '&') {
            drawn(text[at]);
        } else if (at + 1 < text.size() && text[at + 1] == '&') {
            drawn('&');
            ++at;
        } else {
            marked();
        }
    }
}

class Estimate final : public TextWidth {
public:
    std::size_t ShownLetters(const std::string& text, bool) override {
        // Marks go before the count, so they take no room under the cap.
        return std::min(LetterCount(WithoutAccessKeyMarks(text)), kShownLetters);
    }
};

} // namespace

std::string WithoutAccessKeyMarks(const std::string& text) {
    std::string shown;
    walkMarks(
        text, [&](char byte) { shown += byte; }, [] {});
    return shown;
}

std::string WithAccessKeyMarksDoubled(const std::string& text) {
    std::string doubled;
    // A "&" reaches drawn only from a pair, which must stay a pair: "a&b&&c" becomes "a&&b&&c",
    // and a second pass changes nothing.
    walkMarks(
        text, [&](char byte) { doubled += byte == '&' ? std::string("&&") : std::string(1, byte); },
        [&] { doubled += "&&"; });
    return doubled;
}

bool HasAccessKeyMark(const std::string& text) {
    bool marked = false;
    walkMarks(
        text, [](char) {}, [&] { marked = true; });
    return marked;
}

TextWidth& EstimatedTextWidth() {
    // One object without state, made at the first call and shared by all callers, who must not
    // delete it.
    static Estimate estimate;
    return estimate;
}
