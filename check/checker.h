// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/finding.h"
#include "check/text_width.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FileReport {
    // Why the score is what it is.
    enum class Score {
        Known,         // highestScore is the highest a pupil can get
        TestCannotEnd, // no picks and presses take the test to its end
        NotComputed,   // the file was not read far enough (unreadable, a huge line)
        CheckFailed    // the run of the attempt itself went wrong: not the file's fault
    };

    bool unreadable = false;       // the file could not be opened or read
    bool stopped = false;          // the check was stopped before its end
    std::vector<Finding> findings; // in the order of the lines
    int64_t omittedFindings = 0;   // found beyond the limit of what is kept
    bool anyError = false;         // among the findings of the text, kept or omitted
    bool wrongName = false;        // the program does not read a file of that name
    // The questions the pupil will see, as the program shows them (as far
    // as the test goes), and the fewest and most answers among them.
    int64_t questions = 0;
    int64_t fewestAnswers = 0;
    int64_t mostAnswers = 0;
    // The questions the teacher wrote, as a person reads the file: a
    // question whose "-" was forgotten counts, an answer "-5 м/с" does not.
    int64_t questionsWritten = 0;
    Score score = Score::NotComputed;
    int32_t highestScore = 0; // the best over every way to take the test
    // What a pupil gets who picks the answers the teacher meant as the right
    // ones, as the fixes of the findings read them; only for a file with
    // errors, whose test ends.
    std::optional<int32_t> honestScore;

    bool HasErrors() const;
    // The check could not be done for a reason that is not the file's.
    bool CheckFailed() const { return score == Score::CheckFailed; }
};

// Checks one question file by the rules of the quiz program: each slip the
// teacher made is reported once, at its line, with what it does to the
// pupil and its fix, in Ukrainian. What the pupil gets (the questions shown,
// the highest score) comes from the program's own quiz attempt, run over the
// file by a pupil who picks every keyed answer. Whether a line is cut is
// asked of width (the estimate when none is given). Reads the file in
// streams: memory stays within a few megabytes whatever the file holds.
// Does not fail: a file that cannot be read is a report with unreadable set.
FileReport CheckQuestionFile(const std::string& name, TextWidth* width = nullptr);

// "FILE:LINE: помилка: …" or "FILE:LINE: попередження: …", with the file name
// made safe for a terminal.
std::string FormatFinding(const std::string& name, const Finding& finding);
// One line: the questions the pupil will see (and those written, where they
// differ), answers per question, and the highest score with what it means,
// followed by the honest score unless withHonestScore is false (a window
// that shows it on a line of its own).
std::string FormatSummary(const std::string& name, const FileReport& report,
                          bool withHonestScore = true);
// "учень, який відповідає правильно, отримає N з M", or empty when the
// report has no honest score.
std::string FormatHonestScore(const FileReport& report);
// The line "FILE: і ще зауважень: N", or empty when nothing was left out.
std::string FormatOmitted(const std::string& name, const FileReport& report);

// The test as the program will show it, question by question: the numbered
// answers with the keyed one marked, long lines cut where the window cuts
// them, and the findings after the question they belong to; the summary last.
std::string PreviewQuestionFile(const std::string& name, FileReport& report,
                                TextWidth* width = nullptr);
