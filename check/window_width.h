// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/text_width.h"

#include <memory>
#include <string>

// How much of a text the program's own test window shows: the texts are set
// on the real window, made hidden on Qt's offscreen platform, through its
// question view, and the answer group says where its caption and its buttons
// are cut. It brings up the toolkit for its lifetime, unless the process has
// it up already.
class WindowTextWidth final : public TextWidth {
public:
    // Makes the window. Returns nothing when the toolkit cannot be brought
    // up, and the checker then goes by the estimate. Qt's own messages are
    // not shown to the teacher.
    static std::unique_ptr<WindowTextWidth> Open(const char* programPath);
    ~WindowTextWidth();
    WindowTextWidth(const WindowTextWidth&) = delete;
    WindowTextWidth& operator=(const WindowTextWidth&) = delete;

    std::size_t ShownLetters(const std::string& text, bool question) override;
    bool Cuts(const std::string& text, bool question) override;
    std::size_t LegibleAnswers() override;
    // As many letters of printable ASCII (which the window's own font draws)
    // as are always shown whole, whichever they are: a measure on another
    // thread need not ask for a text that short.
    std::size_t AsciiLettersAlwaysShown(bool question) override;

private:
    WindowTextWidth() = default;
    std::size_t questionLetters(const std::string& text);
    std::size_t answerLetters(const std::string& text);

    struct Window;
    std::unique_ptr<Window> window_;
};
