// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/checker.h"

#include "check/check_control.h"
#include "check/file_check.h"
#include "check/finding_messages.h"
#include "check/findings.h"
#include "check/intended_test.h"
#include "check/line_check.h"
#include "check/opening.h"
#include "check/terminal_text.h"
#include "check/variant_names.h"
#include "quiz/failures.h"
#include "quiz/line_kind.h"
#include "quiz/question_file.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// The system's error number of a failed open or read: the reader's own
// codes for the disk and for a file it may not read (one that became a FIFO
// or a device since it was looked at) stand for theirs.
int64_t readError(const EInOutError& failure) {
    switch (failure.ErrorCode) {
    case in_out_codes::kDiskReadError:
        return EIO;
    case in_out_codes::kAccessDenied:
        return EACCES;
    default:
        return failure.ErrorCode;
    }
}

// Numbers each finding (in the order of lines) with the question the
// program shows at its line, from the lines where its questions begin:
// those the test reaches, and the one after them.
void numberQuestions(std::vector<Finding>& findings, const std::vector<int64_t>& starts) {
    std::size_t started = 0;
    for (Finding& finding : findings) {
        if (finding.line <= 0)
            continue;
        while (started < starts.size() && starts[started] <= finding.line)
            ++started;
        finding.question = static_cast<int64_t>(started);
    }
}

// The questions of the screens, and where each question begins.
void numberScreens(CheckedFile& checked, const std::vector<int64_t>& starts) {
    checked.questionLines = starts;
    int64_t question = 0;
    for (std::size_t index = 0; index < checked.screens.size(); ++index) {
        if (StartsQuestion(checked, index)) {
            ++question;
            checked.firstScreenOfQuestion.push_back(index);
        }
        checked.questionOfScreen.push_back(question);
    }
}

// The size of the file as the check begins: every reading of it stops
// there, so that a file that grows meanwhile is checked as it was.
long long sizeAtStart(const std::string& name) {
    struct stat status {};
    return ::stat(name.c_str(), &status) == 0 ? status.st_size : -1;
}

// Presses enough for any run of the attempt over a file of that many
// bytes: every press with an answer picked reads a line or shortens one.
int64_t pressBudget(long long size) {
    return 2 * std::max<long long>(size, 0) + 8192;
}

// The pupil's questions and the highest score, from the program's own run.
void runAttempt(const std::string& name, long long size, bool forPreview, CheckedFile& checked,
                const CheckControl* control) {
    FileReport& report = checked.report;
    BestAttempt best = RunBestAttempt(name, pressBudget(size), forPreview, control, size);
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
    return unreadable || anyError || wrongName;
}

CheckedFile CheckFile(const std::string& name, bool forPreview, TextWidth* width,
                      CheckControl* control) {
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
    try {
        const long long size = sizeAtStart(name);
        runAttempt(name, size, forPreview, checked, control);
        // Only the questions the test reaches, and the one after them, are
        // told apart.
        LineCheck lines(findings, report, width != nullptr ? *width : EstimatedTextWidth(),
                        report.questions + 1, control);
        lines.run(name, size);
        if (!lines.noise() && !lines.unreadableTexts() &&
            report.score == FileReport::Score::Known && report.anyError)
            report.honestScore =
                RunHonestAttempt(name, lines.intended(), pressBudget(size), control, size);
        findings.sort();
        numberQuestions(report.findings, lines.questionStarts());
        if (forPreview)
            numberScreens(checked, lines.questionStarts());
        // Of a file in UTF-16 nothing reads as meant: its one finding says so.
        if (!lines.noise())
            markWhereTheTestStops(report);
    } catch (const EInOutError& failure) {
        report.unreadable = true;
        findings.error(FindingKind::FileNotRead, 0).number = readError(failure);
        findings.sort();
    } catch (const CheckStopped&) {
        report.stopped = true;
        report.score = FileReport::Score::NotComputed;
        report.honestScore.reset();
        findings.sort();
        if (forPreview)
            numberScreens(checked, {});
    }
    // The name is no fault of the text: what the summary says of the text
    // stays as it is.
    if (const auto expected = VariantFileNameMeant(name)) {
        const bool anyError = report.anyError;
        Finding finding;
        finding.kind = FindingKind::WrongFileName;
        finding.found = FileNameOf(name);
        finding.corrected = expected->name;
        finding.number = expected->hiddenExtension ? 1 : 0;
        report.findings.insert(report.findings.begin(), finding);
        report.anyError = anyError;
        report.wrongName = true;
    }
    putInWords(report);
    return checked;
}

bool StartsQuestion(const CheckedFile& checked, std::size_t index) {
    return index == 0 || checked.screens[index].newQuestion;
}

int64_t QuestionOfScreen(const CheckedFile& checked, std::size_t index) {
    return index < checked.questionOfScreen.size() ? checked.questionOfScreen[index] : 0;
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
    if (finding.line <= 0 || finding.question <= 0 ||
        static_cast<std::size_t>(finding.question) > checked.firstScreenOfQuestion.size())
        return -1;
    return static_cast<int64_t>(
        checked.firstScreenOfQuestion[static_cast<std::size_t>(finding.question - 1)]);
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

std::string FormatHonestScore(const FileReport& report) {
    if (!report.honestScore || report.questionsWritten <= 0)
        return {};
    return "учень, який відповідає правильно, отримає " + std::to_string(*report.honestScore) +
           " з " + std::to_string(report.questionsWritten);
}

std::string FormatSummary(const std::string& name, const FileReport& report, bool withHonestScore) {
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
        if (const std::string honest = FormatHonestScore(report);
            withHonestScore && !honest.empty())
            text += "; " + honest;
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
