// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/best_score.h"
#include "check/checker.h"
#include "check/file_check.h"
#include "check/screen_notes.h"
#include "check/terminal_text.h"
#include "quiz/access_key_marks.h"

#include <cstddef>

namespace {

// The text as the window draws it, cut where the window cuts it.
std::string asShown(const std::string& text, bool question, TextWidth& width) {
    // The width takes the text as the file holds it and leaves the access-key marks out itself,
    // while TerminalText gets the drawn text: both then count the same letters.
    return TerminalText(access_key_marks::Drawn(text), width.ShownLetters(text, question));
}

void appendFindings(std::string& text, const std::string& name, const FileReport& report,
                    std::size_t& next, int64_t beforeLine) {
    for (; next < report.findings.size() && report.findings[next].line < beforeLine; ++next)
        text += "    " + FormatFinding(name, report.findings[next]) + "\n";
}

void appendScreen(std::string& text, int64_t number, int64_t line, const Screen& screen,
                  TextWidth& width) {
    text += "Питання " + std::to_string(number);
    // A line of 0 means that none is known for this screen; only then is a repeated question named
    // as such.
    if (line > 0)
        text += " (рядок " + std::to_string(line) + ")";
    else if (!screen.newQuestion)
        text += " (" + RepeatedQuestionText() + ")";
    text += ": " +
            (screen.question.empty() ? std::string("—") : asShown(screen.question, true, width)) +
            "\n";
    for (std::size_t index = 0; index < screen.answers.size(); ++index) {
        // Compared as signed numbers, so a negative keyedAnswer matches no answer. It counts from
        // 0 and the printed numbers from 1: keyedAnswer 2 puts the mark at "3.".
        const bool keyed = static_cast<int64_t>(index) == screen.keyedAnswer;
        text += keyed ? "  ✓ " : "    ";
        text +=
            std::to_string(index + 1) + ". " + asShown(screen.answers[index], false, width) + "\n";
    }
    if (const std::string note = NoteText(NoteOf(screen)); !note.empty())
        text += "    (" + note + ")\n";
}

} // namespace

std::string PreviewQuestionFile(const std::string& name, FileReport& report, TextWidth* width) {
    TextWidth& measure = width != nullptr ? *width : EstimatedTextWidth();
    CheckedFile checked = CheckFile(name, true, &measure);
    // From here on the findings are read from the caller's report, as the move has taken them out
    // of checked.
    report = std::move(checked.report);
    std::string text;
    std::size_t nextFinding = 0;
    const std::vector<int64_t> lines = LinesOfScreens(checked);
    for (std::size_t index = 0; index < checked.screens.size(); ++index) {
        const Screen& screen = checked.screens[index];
        const int64_t line = lines[index];
        // Findings are not lost at a screen without a line: they wait for the next one that has a
        // line, or for the call after the loop.
        if (line > 0)
            appendFindings(text, name, report, nextFinding, line);
        appendScreen(text, QuestionOfScreen(checked, index), line, screen, measure);
    }
    // The highest bound lets out what is left, such as findings after the last screen's line or in
    // a file with no screens.
    appendFindings(text, name, report, nextFinding, INT64_MAX);
    if (report.omittedFindings > 0)
        text += "    " + FormatOmitted(name, report) + "\n";
    if (!report.unreadable)
        text += FormatSummary(name, report) + "\n";
    return text;
}
