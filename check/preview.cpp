// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/best_score.h"
#include "check/checker.h"
#include "check/file_check.h"
#include "check/terminal_text.h"

#include <cstddef>

namespace {

// The text as the window draws it: a single "&" is not drawn, "&&" shows one.
std::string withoutAccessKeyMarks(const std::string& text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '&' && at + 1 < text.size())
            ++at;
        else if (text[at] == '&')
            continue;
        shown += text[at];
    }
    return shown;
}

std::string asShown(const std::string& text) {
    return TerminalText(withoutAccessKeyMarks(text), kShownLetters);
}

void appendFindings(std::string& text, const std::string& name, const FileReport& report,
                    std::size_t& next, int64_t beforeLine) {
    for (; next < report.findings.size() && report.findings[next].line < beforeLine; ++next)
        text += "    " + FormatFinding(name, report.findings[next]) + "\n";
}

void appendScreen(std::string& text, std::size_t number, int64_t line, const Screen& screen) {
    text += "Питання " + std::to_string(number);
    if (line > 0)
        text += " (рядок " + std::to_string(line) + ")";
    else if (!screen.newQuestion)
        text += " (те саме питання після повідомлення про помилку)";
    text += ": " + (screen.question.empty() ? std::string("—") : asShown(screen.question)) + "\n";
    for (std::size_t index = 0; index < screen.answers.size(); ++index) {
        const bool keyed = static_cast<int64_t>(index) == screen.keyedAnswer;
        text += keyed ? "  ✓ " : "    ";
        text += std::to_string(index + 1) + ". " + asShown(screen.answers[index]) + "\n";
    }
    if (!screen.scoredAtAll)
        text += "    (далі цього питання тест не йде)\n";
    else if (screen.scoresWithoutPick)
        text += "    (зараховується, лише якщо не вибрати жодної відповіді)\n";
    else if (screen.keyedAnswer < 0)
        text += "    (жодна відповідь не зараховується)\n";
}

} // namespace

std::string PreviewQuestionFile(const std::string& name, FileReport& report) {
    CheckedFile checked = CheckFile(name, true);
    report = std::move(checked.report);
    std::string text;
    std::size_t nextFinding = 0;
    const std::vector<int64_t>& lines = checked.questionLines;
    // The first screen begins at the first line; each later one that shows a
    // question of its own, at the next question line.
    std::size_t nextLine = 0;
    for (std::size_t index = 0; index < checked.screens.size(); ++index) {
        const Screen& screen = checked.screens[index];
        const bool ownLine = (index == 0 || screen.newQuestion) && nextLine < lines.size();
        const int64_t line = ownLine ? lines[nextLine++] : 0;
        if (line > 0)
            appendFindings(text, name, report, nextFinding, line);
        appendScreen(text, index + 1, line, screen);
    }
    appendFindings(text, name, report, nextFinding, INT64_MAX);
    if (report.omittedFindings > 0)
        text += "    і ще зауважень: " + std::to_string(report.omittedFindings) + "\n";
    if (!report.unreadable)
        text += FormatSummary(name, report) + "\n";
    return text;
}
