// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/checker.h"

#include "check/byte_scan.h"
#include "check/file_check.h"
#include "check/finding_messages.h"
#include "check/findings.h"
#include "check/line_check.h"
#include "check/opening.h"
#include "check/terminal_text.h"
#include "quiz/failures.h"
#include "quiz/line_kind.h"
#include "quiz/question_file.h"

#include <algorithm>
#include <cerrno>

namespace {

// The system's error number of a failed read.
int64_t readError(const EInOutError& failure) {
    return failure.ErrorCode == in_out_codes::kDiskReadError ? EIO : failure.ErrorCode;
}

// Numbers each finding (in the order of lines) with the question the
// program shows at its line, reading the file as the program does: a
// question begins at the first line and at each later question line that is
// not the last line.
void numberQuestions(const std::string& name, std::vector<Finding>& findings) {
    auto next = std::find_if(findings.begin(), findings.end(),
                             [](const Finding& finding) { return finding.line > 0; });
    if (next == findings.end())
        return;
    TQuestionFile reader;
    reader.AssignFile(name);
    reader.Reset();
    std::string line;
    int64_t question = 0;
    for (int64_t number = 1; next != findings.end(); ++number) {
        const bool end = reader.Eof();
        if (!end)
            reader.ReadLn(line);
        const bool last = end || reader.Eof();
        if (number == 1 || (!end && !last && KindOfLine(line) == LineKind::Question))
            ++question;
        for (; next != findings.end() && (next->line <= number || end); ++next)
            next->question = question;
    }
    reader.CloseFile();
}

// The pupil's questions and the highest score, from the program's own run.
void runAttempt(const std::string& name, const ByteScan& bytes, bool forPreview,
                CheckedFile& checked) {
    FileReport& report = checked.report;
    // Every press with an answer picked reads a line or shortens one.
    const int64_t budget = bytes.lines() + bytes.bytes() + 8192;
    BestAttempt best = RunBestAttempt(name, budget, forPreview);
    switch (best.outcome) {
    case BestAttempt::Outcome::Finished:
        report.score = FileReport::Score::Known;
        report.highestScore = best.score;
        break;
    case BestAttempt::Outcome::CannotFinish:
        report.score = FileReport::Score::TestCannotEnd;
        break;
    case BestAttempt::Outcome::TooManyPresses:
        report.score = FileReport::Score::CheckFailed;
        break;
    }
    report.questions = best.questions;
    report.fewestAnswers = best.fewestAnswers;
    report.mostAnswers = best.mostAnswers;
    checked.screens = std::move(best.screens);
}

// Marks the first error of the question where the test stops: its sentence
// says that the test stops there.
void markWhereTheTestStops(FileReport& report) {
    if (report.score != FileReport::Score::TestCannotEnd)
        return;
    for (Finding& finding : report.findings) {
        if (!finding.error || finding.line == 0 || finding.question != report.questions)
            continue;
        finding.testStopsHere = true;
        return;
    }
}

// Puts each finding in words, once everything about it is known.
void putInWords(FileReport& report) {
    for (Finding& finding : report.findings)
        finding.message = MessageOf(finding);
}

} // namespace

bool FileReport::HasErrors() const {
    return unreadable || anyError;
}

CheckedFile CheckFile(const std::string& name, bool forPreview, TextWidth* width) {
    CheckedFile checked;
    FileReport& report = checked.report;
    Findings findings(report);
    if (const auto refusal = WhyFileDoesNotOpen(name)) {
        report.unreadable = true;
        Finding& finding = findings.error(FindingKind::FileDoesNotOpen, 0);
        finding.number = static_cast<int64_t>(refusal->failure);
        finding.otherNumber = refusal->number;
        putInWords(report);
        return checked;
    }
    ByteScan bytes;
    if (!bytes.run(name, findings)) {
        const int error = errno;
        report.unreadable = true;
        findings.error(FindingKind::FileNotRead, 0).number = error;
        putInWords(report);
        return checked;
    }
    if (bytes.empty())
        findings.error(FindingKind::EmptyFile, 0);
    if (bytes.tooLongLine() != 0) {
        findings.sort();
        putInWords(report);
        return checked;
    }
    try {
        if (!bytes.utf16())
            LineCheck(bytes, findings, report, width != nullptr ? *width : EstimatedTextWidth(),
                      forPreview ? &checked.questionLines : nullptr)
                .run(name);
        report.questionsWritten += bytes.questionLinesAfterCtrlZ();
        runAttempt(name, bytes, forPreview, checked);
        findings.sort();
        numberQuestions(name, report.findings);
        // Of a file in UTF-16 nothing reads as meant: its one finding says so.
        if (!bytes.utf16())
            markWhereTheTestStops(report);
    } catch (const EInOutError& failure) {
        report.unreadable = true;
        findings.error(FindingKind::FileNotRead, 0).number = readError(failure);
        findings.sort();
    }
    putInWords(report);
    return checked;
}

bool StartsQuestion(const CheckedFile& checked, std::size_t index) {
    return index == 0 || checked.screens[index].newQuestion;
}

int64_t QuestionOfScreen(const CheckedFile& checked, std::size_t index) {
    int64_t question = 0;
    for (std::size_t each = 0; each <= index && each < checked.screens.size(); ++each)
        question += StartsQuestion(checked, each) ? 1 : 0;
    return question;
}

std::vector<int64_t> LinesOfScreens(const CheckedFile& checked) {
    std::vector<int64_t> lines;
    std::size_t next = 0;
    for (std::size_t index = 0; index < checked.screens.size(); ++index) {
        const bool ownLine = StartsQuestion(checked, index) && next < checked.questionLines.size();
        lines.push_back(ownLine ? checked.questionLines[next++] : 0);
    }
    return lines;
}

int64_t ScreenOfFinding(const CheckedFile& checked, const Finding& finding) {
    if (finding.line <= 0 || finding.question <= 0)
        return -1;
    int64_t question = 0;
    for (std::size_t index = 0; index < checked.screens.size(); ++index)
        if (StartsQuestion(checked, index) && ++question == finding.question)
            return static_cast<int64_t>(index);
    return -1;
}

FileReport CheckQuestionFile(const std::string& name, TextWidth* width) {
    return CheckFile(name, false, width).report;
}

std::string FormatFinding(const std::string& name, const Finding& finding) {
    std::string text = TerminalText(name, kShownNameLetters);
    if (finding.line > 0) {
        text += ':';
        text += std::to_string(finding.line);
    }
    text += finding.error ? ": помилка: " : ": попередження: ";
    text += finding.message;
    return text;
}

std::string FormatOmitted(const std::string& name, const FileReport& report) {
    if (report.omittedFindings == 0)
        return {};
    return TerminalText(name, kShownNameLetters) +
           ": і ще зауважень: " + std::to_string(report.omittedFindings);
}

namespace {

std::string highestScore(const FileReport& report) {
    const std::string score = std::to_string(report.highestScore);
    if (report.questionsWritten <= 0)
        return score;
    const std::string ofWritten = score + " з " + std::to_string(report.questionsWritten);
    if (report.highestScore > report.questionsWritten)
        return ofWritten + " (більше, ніж питань: через помилки бал дають і не ті відповіді, що "
                           "ви позначили)";
    if (!report.anyError)
        return score;
    if (report.highestScore < report.questionsWritten)
        return ofWritten + " (менше, ніж питань: через помилки навіть учень, що все знає, не "
                           "отримає всіх балів)";
    return ofWritten + " (але лише за відповіді, які через помилки зараховує програма, а не ви)";
}

} // namespace

std::string FormatSummary(const std::string& name, const FileReport& report) {
    std::string text =
        TerminalText(name, kShownNameLetters) + ": питань: " + std::to_string(report.questions);
    if (report.questionsWritten != report.questions && report.questionsWritten > 0)
        text += " (а написано " + std::to_string(report.questionsWritten) + ")";
    if (report.questions > 0) {
        text += "; відповідей у питанні: ";
        text += report.fewestAnswers == report.mostAnswers
                    ? std::to_string(report.mostAnswers)
                    : "від " + std::to_string(report.fewestAnswers) + " до " +
                          std::to_string(report.mostAnswers);
    }
    text += "; найбільша можлива оцінка: ";
    switch (report.score) {
    case FileReport::Score::Known:
        text += highestScore(report);
        break;
    case FileReport::Score::TestCannotEnd:
        text += "невідома, бо тест не можна закінчити";
        break;
    case FileReport::Score::NotComputed:
        text += "невідома, бо файл не перевірено до кінця";
        break;
    case FileReport::Score::CheckFailed:
        text += "не вдалося обчислити: збій самої перевірки, а не вада файлу";
        break;
    }
    return text;
}
