// SPDX-License-Identifier: GPL-3.0-or-later
// quiz-check as a teacher runs it, a process whose output and exit status
// are all that is read: the status of several files whatever their order,
// the line of each finding whatever the file's line ends, and the words of
// the summary on each side of its boundaries.
#include "process.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

ProcessResult check(const TemporaryWorkingDirectory& directory,
                    const std::vector<std::string>& arguments) {
    return runProcess(QUIZ_CHECK_PATH, arguments, directory.path().string());
}

// The findings of quiz-check's output for name, each as "LINE: KIND", in the
// order written.
std::vector<std::string> findingLines(const std::string& output, const std::string& name) {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name + ":", 0) != 0)
            continue;
        const std::string rest = line.substr(name.size() + 1);
        const std::size_t number = rest.find_first_not_of("0123456789");
        if (number == 0 || number == std::string::npos)
            continue; // the summary, or a finding of the whole file
        const std::size_t kind = rest.find(':', number + 2);
        found.push_back(rest.substr(0, kind));
    }
    return found;
}

// The summary line of name in quiz-check's output.
std::string summaryOf(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ": питань: ", 0) == 0)
            return line;
    return {};
}

// Of several files the worst gives the status, wherever it stands among them,
// in the check and in the preview alike; and each file is told of in its
// turn.
TEST(QuizCheckOrderTest, TheWorstFileGivesTheStatusWhateverTheOrder) {
    TemporaryWorkingDirectory directory;
    directory.write("good.txt", "-Q\nA\n*1\n");
    directory.write("warned.txt", "-Q\nA & B\n*1\n"); // a warning only
    directory.write("bad.txt", "-Q\nA\n*1 \n");
    std::filesystem::create_directory(directory.path() / "folder");
    struct Case {
        std::vector<std::string> files;
        int status;
    };
    const std::vector<Case> cases = {
        {{"good.txt", "warned.txt"}, 0}, {{"warned.txt", "good.txt"}, 0},
        {{"bad.txt", "good.txt"}, 1},    {{"good.txt", "bad.txt"}, 1},
        {{"bad.txt", "warned.txt"}, 1},  {{"folder", "bad.txt"}, 2},
        {{"bad.txt", "folder"}, 2},      {{"missing.txt", "good.txt"}, 2},
    };
    for (const bool preview : {false, true}) {
        for (const Case& each : cases) {
            std::vector<std::string> arguments = each.files;
            if (preview)
                arguments.insert(arguments.begin(), "--preview");
            const ProcessResult result = check(directory, arguments);
            EXPECT_EQ(result.exitStatus, each.status)
                << (preview ? "--preview " : "") << each.files[0] << " " << each.files[1] << "\n"
                << result.output;
        }
    }

    // All the orders of three files of different statuses.
    std::vector<std::string> files = {"good.txt", "bad.txt", "missing.txt"};
    std::sort(files.begin(), files.end());
    do {
        const ProcessResult result = check(directory, files);
        EXPECT_EQ(result.exitStatus, 2) << files[0] << " " << files[1] << " " << files[2];
        // Each readable file's summary, in the order the files were given.
        std::size_t at = 0;
        for (const std::string& file : files) {
            if (file == "missing.txt")
                continue;
            const std::size_t found = result.output.find(file + ": питань: ", at);
            ASSERT_NE(found, std::string::npos) << file << " in\n" << result.output;
            at = found;
        }
    } while (std::next_permutation(files.begin(), files.end()));
}

struct LineEnds {
    const char* name;
    const char* end;
};

void PrintTo(const LineEnds& ends, std::ostream* stream) {
    *stream << ends.name;
}

class QuizCheckLineEndTest : public testing::TestWithParam<LineEnds> {
protected:
    // The lines joined by the line end of the test.
    std::string joined(const std::vector<std::string>& lines) const {
        std::string text;
        for (std::size_t index = 0; index < lines.size(); ++index)
            text += (index == 0 ? "" : GetParam().end) + lines[index];
        return text;
    }

    TemporaryWorkingDirectory directory;
};

// The same file with LF, CR LF or CR alone at the ends of its lines has its
// findings at the same lines: those the bytes are counted for (a Ctrl-Z, a
// line too long to check, LF CR) as well as those of the lines as the
// program reads them.
TEST_P(QuizCheckLineEndTest, FindingsStandAtTheSameLines) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> findings;
    };
    const std::string tooLong((1 << 20) + 1, 'x');
    // Line 1 ends where the file's first block of 64 KiB does, so that a
    // CR LF there is split across two blocks.
    const std::string blockLong = "-" + std::string(65534, 'Q');
    const std::vector<Case> cases = {
        {"ctrl_z",
         {"-Q", "A", "*1", "-R",
          "B\x1A"
          "C",
          "-S", "D", "*1"},
         {"5: помилка"}},
        {"ctrl_z_after_a_block",
         {blockLong, "A", "*1", "-R",
          "B\x1A"
          "C",
          "-S"},
         {"1: попередження", "5: помилка"}},
        {"line_too_long",
         {"-Q", "A", "*1", "-R", "B", "*1", "-S", tooLong, "*1"},
         {"8: попередження"}},
        {"key_with_a_space", {"-Q", "A", "*1 ", "-R", "B", "*1"}, {"3: помилка"}},
        {"empty_line", {"-Q", "A", "*1", "", "-R", "B", "*1"}, {"4: помилка"}},
        {"windows_1251",
         {"-Q", "A", "*1", "-R", "\xC0\xC1\xC2 \xE0\xE1\xE2", "*1"},
         {"5: помилка"}},
        {"ampersand", {"-Q", "A", "*1", "-R", "B & C", "*1"}, {"5: попередження"}},
        {"no_key", {"-Q", "A", "-R", "B", "*1"}, {"1: помилка"}},
        {"answer_too_long",
         {"-Q", "A", "*1", "-R", std::string(3000, 'w'), "*1"},
         {"5: попередження"}},
    };
    for (const Case& each : cases) {
        directory.write("q.txt", joined(each.lines));
        const ProcessResult result =
            runProcess(QUIZ_CHECK_PATH, {"q.txt"}, directory.path().string());
        EXPECT_EQ(findingLines(result.output, "q.txt"), each.findings)
            << each.name << ":\n"
            << result.output.substr(0, 2000);
    }
}

// An LF CR among lines of any ending: the empty line it makes is line 4.
TEST_P(QuizCheckLineEndTest, LfCrIsFoundAtTheEmptyLineItMakes) {
    directory.write("q.txt", joined({"-Q", "A", "*1"}) + "\n\r" + joined({"-R", "B", "*1"}));
    const ProcessResult result = runProcess(QUIZ_CHECK_PATH, {"q.txt"}, directory.path().string());
    EXPECT_EQ(findingLines(result.output, "q.txt"), std::vector<std::string>{"4: помилка"})
        << result.output;
    EXPECT_NE(result.output.find("q.txt:4: помилка: рядки файлу закінчуються знаками LF CR"),
              std::string::npos)
        << result.output;
}

INSTANTIATE_TEST_SUITE_P(EachLineEnd, QuizCheckLineEndTest,
                         testing::Values(LineEnds{"lf", "\n"}, LineEnds{"cr_lf", "\r\n"},
                                         LineEnds{"cr", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each saying of the summary beside the highest score, on both sides of the
// boundary where it changes: a best score one below the questions written,
// equal to them, one above them, with errors and without; beside it, while
// the file has errors, what a pupil who answers as the teacher meant gets.
TEST(QuizCheckSummaryTest, EachSayingOfTheScoreStandsAtItsBoundary) {
    struct Case {
        const char* name;
        const char* file;
        const char* summary;
    };
    const std::vector<Case> cases = {
        {"one_below_with_errors", "-Q1\nA\n*1\n-Q2\nB\n*2\n",
         "q.txt: питань: 2; відповідей у питанні: 1; найбільша можлива оцінка: 1 з 2 (менше, ніж "
         "питань: через помилки навіть учень, що все знає, не отримає всіх балів); учень, який "
         "відповідає правильно, отримає 1 з 2"},
        {"equal_with_errors", "-Q\nA\nB\n*1\n*2\n",
         "q.txt: питань: 1; відповідей у питанні: 2; найбільша можлива оцінка: 1 з 1 (але лише за "
         "відповіді, які через помилки зараховує програма, а не ви)"},
        {"equal_with_an_extra_question", "-Q1\nA\n*1\n-Q2\nB\n-5\n*1\n",
         "q.txt: питань: 3 (а написано 2); відповідей у питанні: від 0 до 1; найбільша можлива "
         "оцінка: 2 з 2 (але лише за відповіді, які через помилки зараховує програма, а не ви); "
         "учень, "
         "який відповідає правильно, отримає 2 з 2"},
        {"one_above", "-Q\nA\n*1\n-R\nB\n-6\nC\n*1\n",
         "q.txt: питань: 3 (а написано 2); відповідей у питанні: 1; найбільша можлива оцінка: 3 з "
         "2 (більше, ніж питань: через помилки бал дають і не ті відповіді, що ви позначили); "
         "учень, який відповідає правильно, отримає 3 з 2"},
        {"equal_without_errors", "-Q1\nA\n*1\n-Q2\nB\nC\n*2\n",
         "q.txt: питань: 2; відповідей у питанні: від 1 до 2; найбільша можлива оцінка: 2"},
        {"equal_with_warnings_only", "-Q1\nA & B\n*1\n*1\n",
         "q.txt: питань: 1; відповідей у питанні: 1; найбільша можлива оцінка: 1"},
    };
    for (const Case& each : cases) {
        TemporaryWorkingDirectory directory;
        directory.write("q.txt", each.file);
        const ProcessResult result = check(directory, {"q.txt"});
        EXPECT_EQ(summaryOf(result.output, "q.txt"), each.summary) << each.name;
    }
}

} // namespace
