/*
 * Runs the question-file checker over small files written on the spot and compares what it reports
 * with what the tests expect. The two tables share one parameterised test, which writes a row's
 * bytes as q.txt, checks the file in process and matches the findings by position. Separate tests
 * cover the cap on kept findings, the score and the summary line, the shipped examples, and the
 * built program's exit status and output. The in-process checks open q.txt by its bare name, so a
 * TemporaryWorkingDirectory has to be alive around them.
 */
#include "check/checker.h"
#include "process.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace std::string_literals;

// A finding as "LINE error" or "LINE warning", and a piece of its message.
struct Expected {
    int64_t line;
    // False stands for a warning. A file with warnings alone must not count as having errors.
    bool error;
    // Looked for as a substring, so a row quotes just enough to tell its finding from the others.
    const char* says;
};

// One row of a table. A few rows expect no finding at all: they hold files that look odd yet must
// pass, such as one with Ctrl-Z as its very last byte.
struct BrokenFile {
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores
    // only and must be unique in its table; GoogleTest refuses other names.
    const char* name;
    // The exact bytes of the file. Many rows leave out the final line feed, so that their last
    // line ends with the file.
    std::string content;
    // In the order the checker must report them, since the test compares by position.
    std::vector<Expected> findings;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const BrokenFile& file, std::ostream* stream) {
    *stream << file.name;
}

// GoogleTest builds a new fixture object for each row, so q.txt of one row is never seen by the
// next.
class CheckerTest : public testing::TestWithParam<BrokenFile> {
protected:
    TemporaryWorkingDirectory directory;
};

TEST_P(CheckerTest, ReportsExactlyTheseFindings) {
    const BrokenFile& file = GetParam();
    directory.write("q.txt", file.content);
    const FileReport report = CheckQuestionFile("q.txt");
    // An ASSERT, because the loop below walks both lists with one index and would run past the end
    // of a shorter one. The lambda is called only when the sizes differ, and then lists the
    // findings there were.
    ASSERT_EQ(report.findings.size(), file.findings.size()) << [&] {
        std::string all;
        for (const Finding& finding : report.findings)
            all += FormatFinding("q.txt", finding) + "\n";
        return all;
    }();
    for (std::size_t index = 0; index < file.findings.size(); ++index) {
        const Finding& found = report.findings[index];
        const Expected& expected = file.findings[index];
        EXPECT_EQ(found.line, expected.line) << found.message;
        EXPECT_EQ(found.error, expected.error) << found.message;
        EXPECT_NE(found.message.find(expected.says), std::string::npos) << found.message;
    }
    // HasErrors() is held against the table's own flags: a row of warnings alone, or an empty one,
    // must give false.
    bool anyError = false;
    for (const Expected& expected : file.findings)
        anyError = anyError || expected.error;
    EXPECT_EQ(report.HasErrors(), anyError);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckerTest,
    testing::Values(
        BrokenFile{"one_line", "-Q", {{1, true, "лише один рядок"}}},
        BrokenFile{
            "first_line_an_answer", "A\n-Q\nB\n*1", {{1, true, "перший рядок має бути питанням"}}},
        BrokenFile{"byte_order_mark", "\xEF\xBB\xBF-Q\nA\n*1", {{1, true, "UTF-8 без BOM"}}},
        BrokenFile{"empty_line", "-Q\nA\n\n*1\n-R\nB\n*1", {{3, true, "порожній рядок"}}},
        BrokenFile{"lf_cr", "-Q\nA\n*1\n\r-R\nB\n*1", {{4, true, "(LF CR)"}}},
        BrokenFile{
            "blank_after_key", "-Q\nA\n*1 \n-R\nB\n*1", {{3, true, "після номера стоїть пробіл"}}},
        BrokenFile{"letter_in_key", "-Q\nA\n*x\n-R\nB\n*1", {{3, true, "знак «x» не є цифрою"}}},
        BrokenFile{
            "cyrillic_letter_in_key", "-Q\nA\n*1а\n-R\nB\n*1", {{3, true, "знак «а» не є цифрою"}}},
        BrokenFile{"empty_key", "-Q\nA\n*\n-R\nB\n*1", {{3, true, "немає номера"}}},
        BrokenFile{"bad_last_key", "-Q\nA\n*one", {{3, true, "ключ «one»"}}},
        BrokenFile{
            "question_without_answers", "-Q\n*1\n-R\nA\n*1", {{1, true, "без жодної відповіді"}}},
        BrokenFile{"last_line_an_answer", "-Q\nA\n*1\n-R\nB", {{5, true, "останній рядок"}}},
        BrokenFile{
            "ctrl_z_inside", "-Q\nA\x1A\n*1", {{2, true, "Ctrl-Z"}, {2, true, "останній рядок"}}},
        BrokenFile{"ctrl_z_at_the_very_end", "-Q\nA\n*1\x1A", {}},
        BrokenFile{"key_beyond_the_answers",
                   "-Q\nA\nB\n*3",
                   {{4, false, "ключ 3, а відповідей у питанні 2"}}},
        BrokenFile{"first_question_without_key",
                   "-Q\nA\n-R\nB\n*1",
                   {{1, false, "не зарахується ніколи"}}},
        BrokenFile{"later_question_without_key",
                   "-Q\nA\n*1\n-R\nB\n-S\nC\n*1",
                   {{4, false, "за ключем попереднього питання (1)"}}},
        BrokenFile{
            "two_keys", "-Q\nA\n*1\nB\n*2\n-R\nC\n*1", {{5, false, "зараховується лише останній"}}},
        BrokenFile{"empty_question", "-\nA\n*1", {{1, false, "порожній текст питання"}}},
        BrokenFile{"windows_1251", "-\xD0\xF3\xF5\nA\n*1", {{1, false, "iconv -f WINDOWS-1251"}}},
        BrokenFile{
            "long_answer", "-Q\n" + std::string(120, 'w') + "\n*1", {{2, false, "обрізано"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys, encodings and block boundaries that the cases above leave out.
INSTANTIATE_TEST_SUITE_P(
    Edges, CheckerTest,
    testing::Values(
        BrokenFile{"key_zero", "-Q\nA\n*0", {{3, false, "ключ 0, а відповідей у питанні 1"}}},
        BrokenFile{
            "letter_key_with_blank", "-Q\nA\n*x \n-R\nB\n*1", {{3, true, "знак «x» не є цифрою"}}},
        BrokenFile{
            "signed_letter_key", "-Q\nA\n*+x\n-R\nB\n*1", {{3, true, "знак «x» не є цифрою"}}},
        BrokenFile{"control_byte_in_key",
                   "-Q\nA\n*1\x01\n-R\nB\n*1",
                   {{3, true, "невидимий знак (код 1)"}}},
        BrokenFile{"key_too_big", "-Q\nA\n*99999999999", {{3, true, "номер завеликий"}}},
        BrokenFile{"empty_first_line",
                   "\n-Q\nA\n*1",
                   {{1, true, "перший рядок має бути питанням"}, {1, true, "порожній рядок"}}},
        BrokenFile{"four_byte_letter", "-Q \xF0\x9F\x98\x80\nA\n*1", {}},
        BrokenFile{"not_utf8",
                   "-Q\nA\xE0\x80\xAF\nB\xED\xA0\x80\nC\xF4\x90\x80\x80\nD\x80\nE\xD0\n*1",
                   {{2, false, "UTF-8"},
                    {3, false, "UTF-8"},
                    {4, false, "UTF-8"},
                    {5, false, "UTF-8"},
                    {6, false, "UTF-8"}}},
        // The byte scan reads 64 KiB at a time: here Ctrl-Z is the last byte
        // of the first read, and more follows it.
        BrokenFile{"ctrl_z_ending_a_read",
                   "-Q\n" + std::string(64 * 1024 - 4, 'A') + "\x1A\n*1",
                   {{2, true, "Ctrl-Z"}, {2, true, "останній рядок"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckerLimitTest, FindingsBeyondTheLimitAreCountedNotKept) {
    TemporaryWorkingDirectory directory;
    std::string keys;
    for (int index = 0; index < 1200; ++index)
        keys += "*1\n";
    // Every key after the first is a warning: 1199 findings.
    directory.write("q.txt", "-Q\nA\n" + keys);
    const FileReport report = CheckQuestionFile("q.txt");
    EXPECT_EQ(report.findings.size(), 1000U);
    // 1199 findings less the 1000 kept. The remainder is a number only, so a huge broken file
    // cannot fill the memory with messages.
    EXPECT_EQ(report.omittedFindings, 199);
    // The folder goes along as the third argument, so that the bare name q.txt means the same file
    // to the program.
    const ProcessResult result = runProcess(QUIZ_CHECK_PATH, {"q.txt"}, directory.path().string());
    // Warnings, however many, leave the exit status at 0.
    EXPECT_EQ(result.exitStatus, 0);
    // The line feeds on both sides make sure that the remainder stands on a line of its own.
    EXPECT_NE(result.output.find("\nq.txt: і ще 199 зауважень\n"), std::string::npos);
}

// Q1 has two answers and key 2, Q3 one answer and key 1, so each can give a point. Q2 has one
// answer and key 5, which no pick can match. That makes 2 points out of 3 questions.
TEST(CheckerScoreTest, HighestScoreIsWhatTheProgramWouldGive) {
    TemporaryWorkingDirectory directory;
    directory.write("q.txt", "-Q1\nA\nB\n*2\n-Q2\nC\n*5\n-Q3\nD\n*1\n");
    const FileReport report = CheckQuestionFile("q.txt");
    EXPECT_EQ(report.questions, 3);
    EXPECT_EQ(report.fewestAnswers, 1);
    EXPECT_EQ(report.mostAnswers, 2);
    ASSERT_TRUE(report.scoreKnown);
    EXPECT_EQ(report.highestScore, 2);
    EXPECT_EQ(FormatSummary("q.txt", report),
              "q.txt: питань: 3; відповідей у питанні: від 1 до 2; найбільша можлива оцінка: 2");
}

TEST(CheckerScoreTest, ShippedExamplesAreClean) {
    for (const char* name : {"variant1.txt", "variant2.txt"}) {
        const FileReport report = CheckQuestionFile(std::string(EXAMPLES_DIR) + "/" + name);
        // The message is put together only on failure, that is when findings is not empty, so
        // front() has an element to give.
        EXPECT_TRUE(report.findings.empty()) << name << ": " << report.findings.front().message;
        EXPECT_GE(report.questions, 10);
        EXPECT_TRUE(report.scoreKnown);
        // A question gives one point, so equal numbers mean that the examples hold no question
        // whose key is out of reach.
        EXPECT_EQ(report.highestScore, report.questions);
    }
}

// Status 0 means no errors, 1 a file with errors, 2 a file that cannot be opened. The last
// outranks the others: bad.txt and missing.txt together give 2, not 1.
TEST(CheckerProgramTest, ExitStatusSaysErrorsOrUnreadable) {
    TemporaryWorkingDirectory directory;
    directory.write("good.txt", "-Q\nA\n*1\n");
    directory.write("bad.txt", "-Q\nA\n*1 \n");
    const std::string checker = QUIZ_CHECK_PATH;
    const std::string folder = directory.path().string();
    EXPECT_EQ(runProcess(checker, {"good.txt"}, folder).exitStatus, 0);
    const ProcessResult bad = runProcess(checker, {"good.txt", "bad.txt"}, folder);
    EXPECT_EQ(bad.exitStatus, 1);
    // The blank after the 1 is shown inside the quotes, where the reader can notice it.
    EXPECT_NE(bad.output.find("bad.txt:3: помилка: ключ «1 »"), std::string::npos) << bad.output;
    const ProcessResult missing = runProcess(checker, {"bad.txt", "missing.txt"}, folder);
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_NE(missing.output.find("missing.txt: помилка: файл не відкривається: File not found"),
              std::string::npos)
        << missing.output;
    // Without names: variant1.txt and variant2.txt of the working directory.
    const ProcessResult defaults = runProcess(checker, {}, std::string(EXAMPLES_DIR));
    EXPECT_EQ(defaults.exitStatus, 0);
    // A line about the second name shows that the program went on past variant1.txt.
    EXPECT_NE(defaults.output.find("variant2.txt: питань: "), std::string::npos);
    const ProcessResult help = runProcess(checker, {"--help"});
    // The usage text was asked for, so printing it counts as success.
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.output.find("Використання: quiz-check"), std::string::npos);
}

} // namespace
