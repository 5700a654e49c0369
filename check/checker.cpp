// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/checker.h"

#include "check/byte_scan.h"
#include "check/file_check.h"
#include "check/findings.h"
#include "check/line_check.h"
#include "check/opening.h"
#include "check/terminal_text.h"
#include "quiz/failures.h"

#include <algorithm>
#include <cerrno>

namespace {

// File names are echoed up to this many letters.
constexpr std::size_t kShownNameLetters = 120;
// The reader's code for an input/output error of the disk.
constexpr int32_t kDiskReadError = 100;

std::string readFailure(const EInOutError& failure) {
    return WhyFileIsNotRead(failure.ErrorCode == kDiskReadError ? EIO : failure.ErrorCode);
}

} // namespace

bool FileReport::HasErrors() const {
    return unreadable || anyError;
}

CheckedFile CheckFile(const std::string& name, bool forPreview) {
    CheckedFile checked;
    FileReport& report = checked.report;
    Findings findings(report);
    const std::string whyNot = WhyFileDoesNotOpen(name);
    if (!whyNot.empty()) {
        report.unreadable = true;
        findings.error(0, whyNot);
        return checked;
    }
    ByteScan bytes;
    if (!bytes.run(name, findings)) {
        report.unreadable = true;
        findings.error(0, WhyFileIsNotRead(errno));
        return checked;
    }
    if (bytes.empty())
        findings.error(0, "файл порожній: у ньому немає жодного питання");
    if (bytes.tooLongLine() != 0) {
        findings.sort();
        return checked;
    }
    try {
        if (!bytes.utf16())
            LineCheck(bytes, findings, report, forPreview ? &checked.questionLines : nullptr)
                .run(name);
        // Every press with an answer picked reads a line or shortens one.
        const int64_t budget = bytes.lines() + bytes.bytes() + 8192;
        BestAttempt best = RunBestAttempt(name, budget, forPreview);
        switch (best.outcome) {
        case BestAttempt::Outcome::Finished:
            report.score = FileReport::Score::Known;
            report.scoreKnown = true;
            report.highestScore = best.score;
            break;
        case BestAttempt::Outcome::CannotFinish:
            report.score = FileReport::Score::TestCannotEnd;
            break;
        case BestAttempt::Outcome::TooManyPresses:
            report.score = FileReport::Score::CheckFailed;
            break;
        }
        checked.screens = std::move(best.screens);
    } catch (const EInOutError& failure) {
        report.unreadable = true;
        findings.error(0, readFailure(failure));
    }
    findings.sort();
    return checked;
}

FileReport CheckQuestionFile(const std::string& name) {
    return CheckFile(name, false).report;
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

std::string FormatSummary(const std::string& name, const FileReport& report) {
    std::string text =
        TerminalText(name, kShownNameLetters) + ": питань: " + std::to_string(report.questions);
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
        text += std::to_string(report.highestScore);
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
