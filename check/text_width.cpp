// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/text_width.h"

#include "check/utf8.h"
#include "quiz/access_key_marks.h"

#include <algorithm>

namespace {

// Measures texts without any font, by fixed limits, and gives measures with a font a default for
// Cuts that rests on their own ShownLetters.
class Estimate final : public TextWidth {
public:
    std::size_t ShownLetters(const std::string& text, bool) override {
        return std::min(LetterCount(access_key_marks::Drawn(text)), kShownLetters);
    }
    std::size_t LegibleAnswers() override { return kLegibleAnswers; }
    std::size_t AsciiLettersAlwaysShown(bool) override { return kShownLetters; }
};

} // namespace

bool TextWidth::Cuts(const std::string& text, bool question) {
    // Letters are counted without access-key marks on both sides; otherwise a mark alone would
    // make a whole text seem cut.
    return ShownLetters(text, question) < LetterCount(access_key_marks::Drawn(text));
}

TextWidth& EstimatedTextWidth() {
    // One object for all callers, made at the first call; it keeps no state between questions.
    static Estimate estimate;
    return estimate;
}
