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
    bool unreadable = false;       // the file could not be opened or read
    std::vector<Finding> findings; // in the order of the lines
    int64_t omittedFindings = 0;   // found beyond the limit of what is kept
    int64_t questions = 0;
    int64_t fewestAnswers = 0;
    int64_t mostAnswers = 0;
    bool scoreKnown = false;
    int32_t highestScore = 0;

    bool HasErrors() const;
};

// Checks one question file by the rules of the quiz program, reading it in
// streams: its memory does not grow with the file's size. The highest score
// comes from the program's own quiz attempt, run over the file with every
// keyed answer picked.
FileReport CheckQuestionFile(const std::string& name);

// "FILE:LINE: помилка: …" or "FILE:LINE: попередження: …".
std::string FormatFinding(const std::string& name, const Finding& finding);
// One line: questions, answers per question, the highest score.
std::string FormatSummary(const std::string& name, const FileReport& report);
