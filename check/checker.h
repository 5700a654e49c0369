// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a teacher learns of a question file before a pupil meets it.
struct Finding {
    int64_t line = 0;  // 0: the file as a whole
    bool error = true; // false: a warning
    std::string message;
};

struct FileReport {
    // Why the score is what it is.
    enum class Score {
        Known,         // highestScore is the highest a pupil can get
        TestCannotEnd, // no picks and presses take the test to its end
        NotComputed,   // the file was not read far enough (unreadable, a huge line)
        CheckFailed    // the run of the attempt itself went wrong: not the file's fault
    };

    bool unreadable = false;       // the file could not be opened or read
    std::vector<Finding> findings; // in the order of the lines
    int64_t omittedFindings = 0;   // found beyond the limit of what is kept
    bool anyError = false;         // among the findings, kept or omitted
    int64_t questions = 0;
    int64_t fewestAnswers = 0;
    int64_t mostAnswers = 0;
    Score score = Score::NotComputed;
    bool scoreKnown = false; // score == Score::Known
    int32_t highestScore = 0;

    bool HasErrors() const;
    // The check could not be done for a reason that is not the file's.
    bool CheckFailed() const { return score == Score::CheckFailed; }
};

// Checks one question file by the rules of the quiz program: each fault the
// teacher made is reported once, at its line, with its fix, in Ukrainian. The
// highest score comes from the program's own quiz attempt, run over the file
// by a pupil who picks every keyed answer. Reads the file in streams: memory
// stays within a few megabytes whatever the file holds. Does not fail: a file
// that cannot be read is a report with unreadable set.
FileReport CheckQuestionFile(const std::string& name);

// "FILE:LINE: помилка: …" or "FILE:LINE: попередження: …", with the file name
// made safe for a terminal.
std::string FormatFinding(const std::string& name, const Finding& finding);
// One line: questions, answers per question, the highest score.
std::string FormatSummary(const std::string& name, const FileReport& report);

// The test as the program will show it, question by question: the numbered
// answers with the keyed one marked, long lines cut where the window cuts
// them, and the findings after the question they belong to; the summary last.
std::string PreviewQuestionFile(const std::string& name, FileReport& report);
