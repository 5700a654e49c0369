// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// How much of a text the test window shows on its one line: the answer
// group's caption for a question, one radio button for an answer. The
// checker itself knows no fonts; a program with a toolkit measures.
class TextWidth {
public:
    // Returns how many letters (code points) of text as the window draws it,
    // access-key marks left out, are shown whole; all of them when nothing is
    // cut. text is a question or answer text as the file holds it. Does not
    // fail.
    virtual std::size_t ShownLetters(const std::string& text, bool question) = 0;
    // Returns whether the window cuts text: whether ShownLetters is less
    // than all its letters, for a caller that needs no more. Does not fail.
    virtual bool Cuts(const std::string& text, bool question);
    // Returns how many answers of one question the window shows each on its
    // own, before their buttons overlap or run past the group's edge. Does
    // not fail.
    virtual std::size_t LegibleAnswers() = 0;
    // Returns as many letters of printable ASCII as are always shown whole,
    // whichever they are (0: not known), so that a caller may skip asking
    // for a text that short. Does not fail.
    virtual std::size_t AsciiLettersAlwaysShown(bool question) = 0;

protected:
    ~TextWidth() = default;
};

// About as many letters as the answer group shows on one line, in the
// window font of a usual desktop; what the estimate below goes by.
inline constexpr std::size_t kShownLetters = 115;

// About as many answers as the answer group shows one under another.
inline constexpr std::size_t kLegibleAnswers = 14;

// The estimate of a checker without a toolkit: the first kShownLetters
// letters are shown, and kLegibleAnswers answers.
TextWidth& EstimatedTextWidth();
