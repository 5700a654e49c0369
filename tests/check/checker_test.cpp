// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/checker.h"
#include "check/exit_status.h"
#include "check/file_check.h"
#include "process.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace std::string_literals;

// A finding as "LINE error" or "LINE warning", and a piece of its message.
struct Expected {
    // Counted from 1; the row for the empty file, which has no lines, expects 0.
    int64_t line;
    // False stands for a warning. A row whose findings are all warnings also requires HasErrors()
    // to be false.
    bool error;
    // Looked for anywhere in the message, so a piece should be long enough to tell this finding
    // from others.
    const char* says;
};

// One row of the tables: a file's content and the findings it must give, in the order of the
// report. The list is complete, so an empty one, as for ctrl_z_at_the_very_end, demands that
// nothing is reported. The name becomes part of the test's name and must be unique within its
// table and made of letters, digits and underscores.
struct BrokenFile {
    const char* name;
    // A std::string and not a C string, because the UTF-16 rows hold zero bytes that would end a C
    // string early.
    std::string content;
    std::vector<Expected> findings;
};

// Without this GoogleTest would print the parameter itself on a failure, and some rows hold
// contents of up to 2 MiB.
void PrintTo(const BrokenFile& file, std::ostream* stream) {
    *stream << file.name;
}

class CheckerTest : public testing::TestWithParam<BrokenFile> {
protected:
    // Made anew for each row, so a q.txt left by one row cannot reach another. The tests open the
    // file by its bare name, which relies on this being the working directory.
    TemporaryWorkingDirectory directory;
};

TEST_P(CheckerTest, ReportsExactlyTheseFindings) {
    const BrokenFile& file = GetParam();
    directory.write("q.txt", file.content);
    const FileReport report = CheckQuestionFile("q.txt");
    // This must be an ASSERT: the loop below indexes the report by the row's count, and a shorter
    // report would be read past its end. The lambda runs only on a mismatch, since GoogleTest
    // evaluates the streamed text just for a failure, and lists what was found.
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
    // The report's overall verdict has to follow from the row: one error among the findings is
    // enough, while warnings alone, as in access_key_marks, leave it false.
    bool anyError = false;
    for (const Expected& expected : file.findings)
        anyError = anyError || expected.error;
    EXPECT_EQ(report.HasErrors(), anyError);
}

// Little-endian UTF-16 after its mark FF FE, with a zero byte after each ASCII character. The
// literal is split before the 1 because "\01" would be read as a single octal escape. The suffix s
// keeps the full length; without it the string would end at the first zero byte.
const std::string kUtf16 = "\xFF\xFE-\0Q\0\n\0A\0\n\0*\0"
                           "1\0"s;
// The same text without the mark, so the encoding has to be recognised from the remaining bytes.
// Its first byte is an ordinary "-", which by itself would pass for the start of a question.
const std::string kUtf16WithoutMark = "-\0Q\0\n\0A\0\n\0*\0"
                                      "1\0"s;

INSTANTIATE_TEST_SUITE_P(
    Table, CheckerTest,
    testing::Values(
        BrokenFile{"empty_file", "", {{0, true, "файл порожній"}}},
        BrokenFile{"only_empty_lines", "\n\n", {{1, true, "нічого, крім порожніх рядків"}}},
        BrokenFile{"one_line", "-Q", {{1, true, "лише один рядок"}}},
        BrokenFile{"first_line_an_answer", "A\n-Q\nB\n*1", {{1, false, "перший рядок не питання"}}},
        // The test runs, with the first question shown as an answer: its
        // point is lost.
        BrokenFile{"byte_order_mark", "\xEF\xBB\xBF-Q\nA\n*1", {{1, true, "UTF-8 без BOM"}}},
        BrokenFile{"utf16", kUtf16, {{1, true, "UTF-16"}}},
        BrokenFile{"utf16_without_mark", kUtf16WithoutMark, {{1, true, "UTF-16"}}},
        BrokenFile{"empty_line", "-Q\nA\n\n*1\n-R\nB\n*1", {{3, true, "порожній рядок: на ньому"}}},
        // Notepad's line ends: the fix is to delete the line, not the ends.
        BrokenFile{"empty_line_in_cr_lf_file",
                   "-Q\r\nA\r\n\r\n*1\r\n-R\r\nB\r\n*1\r\n",
                   {{3, true, "видаліть цей рядок"}}},
        BrokenFile{"lf_cr", "-Q\nA\n*1\n\r-R\nB\n*1", {{4, true, "LF CR"}}},
        BrokenFile{"lf_cr_everywhere", "-Q\n\rA\n\r*1\n\r", {{2, true, "LF CR"}}},
        BrokenFile{
            "empty_line_at_the_end", "-Q\nA\n*1\n\n", {{4, true, "порожній рядок у кінці файлу"}}},
        BrokenFile{"empty_lines_at_the_end",
                   "-Q\nA\n*1\n\n\n\n",
                   {{4, true, "порожній рядок у кінці файлу"},
                    {5, true, "порожній рядок у кінці файлу"},
                    {6, true, "порожній рядок у кінці файлу"}}},
        BrokenFile{"blank_after_key",
                   "-Q\nA\n*1 \n-R\nB\n*1",
                   {{3, true, "після номера в ключі стоїть пробіл"}}},
        BrokenFile{"letter_in_key", "-Q\nA\n*x\n-R\nB\n*1", {{3, true, "знак «x» не є цифрою"}}},
        BrokenFile{"cyrillic_letter_in_key",
                   "-Q\nA\n*1а\n-R\nB\n*1",
                   {{3, true, "після номера в ключі стоїть ще «а»"}}},
        BrokenFile{"empty_key", "-Q\nA\n*\n-R\nB\n*1", {{3, true, "немає номера"}}},
        BrokenFile{"bad_last_key", "-Q\nA\n*one", {{3, true, "ключ «one»"}}},
        // A key that would rewrite the teacher's terminal is shown escaped.
        BrokenFile{"escape_in_key",
                   "-Q\nA\n*\x1B[2K\x1B[1G\n-R\nB\n*1",
                   {{3, true, "ключ «\\x1B[2K\\x1B[1G»"}}},
        BrokenFile{"huge_key",
                   "-Q\nA\n*" + std::string(100000, '7') + "\n-R\nB\n*1",
                   {{3, true, "ключ довший за 255 байтів, тож номер у ключі «77"}}},
        BrokenFile{
            "question_without_answers", "-Q\n*1\n-R\nA\n*1", {{1, true, "без жодної відповіді"}}},
        BrokenFile{"last_question_without_answers",
                   "-Q1\na\nb\n*1\n-Q2\n*1",
                   {{5, true, "останнє питання без жодної відповіді"}}},
        BrokenFile{"last_line_an_answer", "-Q\nA\n*1\n-R\nB", {{5, true, "останній рядок"}}},
        BrokenFile{"ctrl_z_inside", "-Q\nA\x1A\n*1", {{2, true, "Ctrl-Z"}}},
        BrokenFile{"ctrl_z_at_the_very_end", "-Q\nA\n*1\x1A", {}},
        BrokenFile{"key_beyond_the_answers",
                   "-Q\nA\nB\n*3",
                   {{4, true, "ключ 3, а відповідей у питанні 2"}}},
        BrokenFile{"last_key_zero", "-Q\nA\nB\n*0", {{4, true, "не вибере жодної"}}},
        BrokenFile{"first_question_without_key",
                   "-Q\nA\n-R\nB\n*1",
                   {{1, true, "бал за це питання не нарахується ніколи"}}},
        BrokenFile{"later_question_without_key",
                   "-Q\nA\n*1\n-R\nB\n-S\nC\n*1",
                   {{4, true, "за ключем попереднього питання (1)"}}},
        BrokenFile{"two_keys",
                   "-Q\nA\n*1\nB\n*2\n-R\nC\n*1",
                   {{5, true, "у цьому питанні вже є ключ: діє лише останній"}}},
        BrokenFile{"empty_question", "-\nA\n*1", {{1, true, "порожній текст питання"}}},
        // Only what the teacher did: not the key that then seems missing.
        BrokenFile{"answer_with_minus",
                   "-Швидкість?\n5 м/с\n-5 м/с\n0\n*2\n-Q\nA\n*1",
                   {{3, true, "«−5 м/с»"}}},
        // The question it makes has no answers, so the pupil cannot go on.
        BrokenFile{"last_answer_with_minus",
                   "-Швидкість?\n5 м/с\n-5 м/с\n*2\n-Q\nA\n*1",
                   {{3, true, "не зможе перейти далі; щоб відповідь починалася мінусом"}}},
        BrokenFile{
            "answer_with_minus_and_comma", "-Q\n1\n-0,5\n*1", {{3, true, "мінус «−» (U+2212)"}}},
        // A question that begins with a number, after a question without key.
        BrokenFile{"question_beginning_with_a_number",
                   "-Q\nA\n*1\n-R\nB\n-10 тіл рухаються однаково. Яке з них швидше?\nC\n*1",
                   {{4, true, "у питанні немає ключа"}}},
        BrokenFile{
            "access_key_marks", "-AT&T?\nA&&B\nC&D\n*1", {{1, false, "«&&»"}, {3, false, "«ATT»"}}},
        // One finding for the file, at its first line, however many follow.
        BrokenFile{"windows_1251",
                   "-\xD0\xF3\xF5\n\xE0\n*1\n-\xD9\xE5\n\xE1\n*1",
                   {{1, true, "iconv -f WINDOWS-1251"}}},
        BrokenFile{"one_stray_byte",
                   "-Рух\nA\n*1\n-Q\nx\xFFy\nz\xFE\n*1",
                   {{5, false, "(так само ще рядків: 1)"}}},
        BrokenFile{"long_answer",
                   "-Q\n" + std::string(120, 'w') + "\n*1",
                   {{2, false, "учень не побачить кінця"}}},
        BrokenFile{"thirty_answers",
                   "-Q\n" +
                       [] {
                           std::string answers;
                           for (int index = 0; index < 30; ++index)
                               answers += "A" + std::to_string(index) + "\n";
                           return answers;
                       }() +
                       "*1",
                   {{1, false, "у питанні 30 відповідей"}}},
        // A picture pasted as text: the pupil sees its start, and the test runs.
        BrokenFile{"line_of_megabytes",
                   "-Q\n" + std::string(2 << 20, 'w') + "\n*1",
                   {{2, false, "рядок довжиною 2 МіБ"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys, encodings and block boundaries that the cases above leave out.
INSTANTIATE_TEST_SUITE_P(
    Edges, CheckerTest,
    testing::Values(
        BrokenFile{
            "key_zero",
            "-Q\nA\n*0",
            {{3, true,
              "ключ 0: бал за це питання учень отримає, лише якщо не вибере жодної відповіді"}}},
        BrokenFile{
            "letter_key_with_blank", "-Q\nA\n*x \n-R\nB\n*1", {{3, true, "знак «x» не є цифрою"}}},
        BrokenFile{
            "signed_letter_key", "-Q\nA\n*+x\n-R\nB\n*1", {{3, true, "знак «x» не є цифрою"}}},
        BrokenFile{"control_byte_in_key",
                   "-Q\nA\n*1\x01\n-R\nB\n*1",
                   {{3, true, "керівний знак (код 1)"}}},
        // A tab is named in words, not escaped as a control character.
        BrokenFile{
            "tab_inside_a_key", "-Q\nA\n*x\ty\n-R\nB\n*1", {{3, true, "ключ «x<табуляція>y»"}}},
        BrokenFile{"key_too_big",
                   "-Q\nA\n*99999999999",
                   {{3, true, "номер у ключі «99999999999» завеликий"}}},
        BrokenFile{"sign_without_digits",
                   "-Q\nA\n*1\n-R\nB\n* -",
                   {{6, true, "після знака «-» немає цифр"}}},
        BrokenFile{"empty_first_line", "\n-Q\nA\n*1", {{1, true, "порожній рядок"}}},
        BrokenFile{"four_byte_letter", "-Q \xF0\x9F\x98\x80\nA\n*1", {}},
        BrokenFile{"not_utf8",
                   "-Q\nA\xE0\x80\xAF\nB\xED\xA0\x80\nC\xF4\x90\x80\x80\nD\x80\nE\xD0\n*1",
                   {{2, false, "UTF-8"}}},
        // The byte scan reads 64 KiB at a time: here Ctrl-Z is the last byte
        // of the first read, and more follows it.
        BrokenFile{"ctrl_z_ending_a_read",
                   "-Q\n" + std::string(64 * 1024 - 4, 'A') + "\x1A\n*1",
                   {{2, true, "Ctrl-Z"}, {2, false, "учень не побачить кінця"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The 1200 keys give 1199 findings, of which the report keeps 1000 and counts the other 199. A
// file of nothing but mistakes thus cannot make the report grow without bound, yet the total is
// still known: findings.size() + omittedFindings.
TEST(CheckerLimitTest, FindingsBeyondTheLimitAreCountedNotKept) {
    TemporaryWorkingDirectory directory;
    std::string keys;
    for (int index = 0; index < 1200; ++index)
        keys += "*1\n";
    // Every key after the first is a warning: 1199 findings.
    directory.write("q.txt", "-Q\nA\n" + keys);
    const FileReport report = CheckQuestionFile("q.txt");
    EXPECT_EQ(report.findings.size(), 1000U);
    EXPECT_EQ(report.omittedFindings, 199);
    // The checker is also run as a program, since the line that tells of the omitted findings is
    // part of its output and not of the report. Its status is 0 because all the findings are
    // warnings.
    const ProcessResult result = runProcess(QUIZ_CHECK_PATH, {"q.txt"}, directory.path().string());
    EXPECT_EQ(result.exitStatus, 0);
    // The line breaks at both ends make this a whole line of the output, so 199 cannot be a part
    // of a longer number.
    EXPECT_NE(result.output.find("\nq.txt: і ще зауважень: 199\n"), std::string::npos);
}

// The three questions have 2, 1 and 1 answers, hence "від 1 до 2". The second has the key 5 with a
// single answer, so no pick can earn its point and the best score is 2 of 3. A pupil who answers
// correctly also gets 2.
TEST(CheckerSummaryTest, CountsQuestionsAndAnswers) {
    TemporaryWorkingDirectory directory;
    directory.write("q.txt", "-Q1\nA\nB\n*2\n-Q2\nC\n*5\n-Q3\nD\n*1\n");
    const FileReport report = CheckQuestionFile("q.txt");
    EXPECT_EQ(
        FormatSummary("q.txt", report),
        "q.txt: питань: 3; відповідей у питанні: від 1 до 2; найбільша можлива оцінка: 2 з 3 "
        "(менше, ніж питань: через помилки навіть учень, що все знає, не отримає всіх балів); "
        "учень, який відповідає правильно, отримає 2 з 3");
}

// Guards the example files themselves: an edit that adds even a warning, drops below ten questions
// or makes a point unreachable fails here.
TEST(CheckerSummaryTest, ShippedExamplesAreCleanAndFullMarksArePossible) {
    for (const char* name : {"variant1.txt", "variant2.txt"}) {
        const FileReport report = CheckQuestionFile(std::string(EXAMPLES_DIR) + "/" + name);
        // Calling front() is sound although the list should be empty: the streamed message is
        // evaluated only when the expectation fails, and then there is a finding.
        EXPECT_TRUE(report.findings.empty()) << name << ": " << report.findings.front().message;
        EXPECT_GE(report.questions, 10);
        EXPECT_EQ(report.score, FileReport::Score::Known);
        EXPECT_EQ(report.highestScore, report.questions);
    }
}

// The summary comes from the program's own run whatever a line's length (a
// picture pasted as base64); a file that fails to read gets no highest
// score that only looks known.
TEST(CheckerSummaryTest, ScoreIsTheProgramsWhateverALinesLengthAndUnknownForAnUnreadFile) {
    TemporaryWorkingDirectory directory;
    std::string base64;
    // The piece is 64 letters long and is added (2 << 20) / 64 = 32768 times, which makes a line
    // of exactly 2 MiB.
    for (int line = 0; line < (2 << 20) / 64; ++line)
        base64 += "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9Q";
    directory.write("long.txt", "-Q\nA\n*1\n-R\n" + base64 + "\n*1\n-S\nB\nC\n*2");
    const FileReport longLine = CheckQuestionFile("long.txt");
    EXPECT_EQ(longLine.score, FileReport::Score::Known);
    EXPECT_FALSE(longLine.HasErrors());
    EXPECT_EQ(FormatSummary("long.txt", longLine),
              "long.txt: питань: 3; відповідей у питанні: від 1 до 2; найбільша можлива оцінка: 3");
    // The only finding is the warning about the length, so the line's size neither counts as an
    // error nor hides the score.
    ASSERT_EQ(longLine.findings.size(), 1U);
    EXPECT_EQ(longLine.findings[0].kind, FindingKind::LongLine);
    EXPECT_EQ(longLine.findings[0].line, 5);

    // A file of the kernel's, which the program refuses to open.
    const FileReport unreadable = CheckQuestionFile("/proc/self/mem");
    // The flag and the score are checked apart: a file that was not read has no score, and a
    // default of 0 must not pass for one.
    EXPECT_TRUE(unreadable.unreadable);
    EXPECT_NE(unreadable.score, FileReport::Score::Known);
    ASSERT_EQ(unreadable.findings.size(), 1U);
    EXPECT_EQ(unreadable.findings[0].message,
              "це файл ядра системи (з /proc чи /sys), а не файл з питаннями; програма такого не "
              "відкриє");
}

// A line break in a file name would split one finding over two lines, and an escape byte could
// drive the terminal, so both are shown as \x0A and \x1B. A name of 500 letters is cut to 120 and
// an ellipsis. The finding sets no severity, and the expected word "помилка" shows that it is an
// error by default.
TEST(CheckerSummaryTest, NamesAreEscapedAndCut) {
    Finding finding;
    finding.line = 2;
    finding.message = "ключ";
    EXPECT_EQ(FormatFinding("a\nb\x1B[2K.txt", finding), "a\\x0Ab\\x1B[2K.txt:2: помилка: ключ");
    const std::string shown = FormatFinding(std::string(500, 'n'), finding);
    EXPECT_EQ(shown, std::string(120, 'n') + "…:2: помилка: ключ");
}

// After a Ctrl-Z the rest of the file is read as the reader reads a line:
// a sparse tail of 40 GB costs what its data do.
TEST(CheckerBoundsTest, ASparseTailAfterACtrlZIsReadAsItsData) {
    TemporaryWorkingDirectory directory;
    directory.write("q.txt", "-Q\nA\n*1\x1A\n-R\n");
    // Growing the file this way leaves a hole of almost 40 GiB that takes no disk space and reads
    // as zeros. The cast is needed because 40 << 30 does not fit in an int.
    std::filesystem::resize_file(directory.path() / "q.txt", uintmax_t{40} << 30);
    const FileReport report = CheckQuestionFile((directory.path() / "q.txt").string());
    ASSERT_EQ(report.findings.size(), 1U);
    EXPECT_EQ(report.findings[0].kind, FindingKind::CtrlZ);
    EXPECT_EQ(report.findings[0].line, 3);
    // The count of written questions includes the -R that stands after the Ctrl-Z, while the score
    // of 1 below comes from the first question alone.
    EXPECT_EQ(report.questionsWritten, 2);
    EXPECT_EQ(report.highestScore, 1);
}

// The preview keeps where the questions the test reaches begin, not where
// every question line of the file does.
TEST(CheckerBoundsTest, QuestionLinesKeptAreThoseOfTheQuestionsShown) {
    TemporaryWorkingDirectory directory;
    std::string lines = "-Q\nA\n*1\n-R\nB\n*1\n";
    for (int line = 0; line < 100000; ++line)
        lines += "-S\n";
    directory.write("q.txt", lines + "C\n*1\n");
    const CheckedFile checked = CheckFile((directory.path() / "q.txt").string(), true);
    EXPECT_EQ(checked.report.questions, 3);
    EXPECT_EQ(checked.questionLines, (std::vector<int64_t>{1, 4, 7, 8}));
    // The findings of the question where the test stops still lead to it.
    ASSERT_FALSE(checked.report.findings.empty());
    EXPECT_EQ(checked.report.findings[0].line, 7);
    EXPECT_EQ(ScreenOfFinding(checked, checked.report.findings[0]), 2);
}

// A measure that makes the file grow the first time it is asked, as an
// editor or a copy still writing it would, while the check reads it.
class GrowingFile final : public TextWidth {
public:
    explicit GrowingFile(std::filesystem::path path)
        : path_(std::move(path)) {}
    // Adds to the file on the first call and then answers with the ordinary estimate, so the
    // growth is the one thing that sets this check apart from a usual one.
    std::size_t ShownLetters(const std::string& text, bool question) override {
        if (!grown_) {
            grown_ = true;
            // The stream is a temporary and closes at the end of the statement, so the new lines
            // are in the file before measuring goes on. They hold a bad key, *x, which would show
            // up as a finding if they were read.
            std::ofstream(path_, std::ios::app) << "-R\nB\n*x\n-S\nC\n*1\n";
        }
        return EstimatedTextWidth().ShownLetters(text, question);
    }
    std::size_t LegibleAnswers() override { return kLegibleAnswers; }
    // Zero promises no length that surely fits, so even the one-letter texts of this test give no
    // reason to do without ShownLetters, on which the growth depends.
    std::size_t AsciiLettersAlwaysShown(bool) override { return 0; }

private:
    std::filesystem::path path_;
    // Limits the growth to one time; otherwise each further measurement would append the same six
    // lines again.
    bool grown_ = false;
};

TEST(CheckerBoundsTest, AFileThatGrowsIsCheckedAsItWasWhenTheCheckBegan) {
    TemporaryWorkingDirectory directory;
    directory.write("q.txt", "-Q\nA\nB\n*3\n-P\nD\n*1\n");
    GrowingFile growing(directory.path() / "q.txt");
    // The measure is passed by pointer, so it is a local variable here that outlives the call.
    const CheckedFile checked = CheckFile((directory.path() / "q.txt").string(), true, &growing);
    ASSERT_EQ(checked.report.findings.size(), 1U);
    EXPECT_EQ(checked.report.findings[0].kind, FindingKind::KeyBeyondAnswers);
    EXPECT_EQ(checked.report.questionsWritten, 2);
    EXPECT_EQ(checked.report.questions, 2);
    // An optional without a value must not be dereferenced, so the test stops here if the score is
    // missing.
    ASSERT_TRUE(checked.report.honestScore.has_value());
    EXPECT_EQ(*checked.report.honestScore, 1);
    EXPECT_EQ(checked.questionLines, (std::vector<int64_t>{1, 5}));
}

// A failing press shows the same question again; a question without answers
// is where the test stops; a key that no pick matches scores nothing.
TEST(CheckerPreviewTest, SaysWhereTheTestRepeatsStopsOrScoresNothing) {
    TemporaryWorkingDirectory directory;
    directory.write("q.txt", "-Q\nA\n*x\n-R\nB\n*0\n-S\n-T\nC\n*1\n");
    FileReport report;
    const std::string preview = PreviewQuestionFile("q.txt", report);
    std::size_t at = 0;
    for (const char* piece :
         {"Питання 1 (рядок 1): Q\n",
          "Питання 1 (те саме питання після повідомлення про помилку): Q\n",
          "q.txt:3: помилка: ключ «x»",
          "Питання 2 (рядок 4): R\n    1. B\n    (жодна відповідь не зараховується)\n",
          "Питання 3 (рядок 7): S\n    (на цьому питанні тест зупиниться)\n"}) {
        // The search goes on from where the previous piece was found, so the pieces must come in
        // this order. It starts at that piece's beginning and not after its end, which is enough
        // because no two neighbours in the list begin with the same full text.
        at = preview.find(piece, at);
        ASSERT_NE(at, std::string::npos) << piece << "\nin:\n" << preview;
    }
    // The test stops at the third question, so there is no finished run from which a highest score
    // could be known.
    EXPECT_NE(report.score, FileReport::Score::Known);
}

TEST(CheckerPreviewTest, ShowsEachQuestionWithItsKeyedAnswerAndFindingsInPlace) {
    TemporaryWorkingDirectory directory;
    directory.write("q.txt", "-Швидкість?\n5 м/с\n-5 м/с\n0\n*2\n-AT&T\nx\ny\n*2\n-" +
                                 std::string(200, 'w') + "\nz\n*1");
    FileReport report;
    const std::string preview = PreviewQuestionFile("q.txt", report);
    EXPECT_EQ(
        preview,
        "Питання 1 (рядок 1): Швидкість?\n"
        "    1. 5 м/с\n"
        "    (жодна відповідь не зараховується)\n"
        "Питання 2 (рядок 3): 5 м/с\n"
        "    1. 0\n"
        "    (жодна відповідь не зараховується)\n"
        "    q.txt:3: помилка: рядок починається дефісом, тому програма візьме його за нове "
        "питання, а не за відповідь «-5 м/с»: учень побачить зайве питання, у цьому питанні "
        "цієї відповіді не буде, а ключ діятиме вже в новому; щоб відповідь починалася "
        "мінусом, напишіть замість дефіса знак мінус «−» (U+2212): «−5 м/с»\n"
        "Питання 3 (рядок 6): ATT\n"
        "    1. x\n"
        "  ✓ 2. y\n"
        "    q.txt:6: попередження: знак «&» програма не покаже, а наступну "
        "літеру підкреслить («AT&T» стане «ATT»); щоб показати «&», напишіть "
        "«&&»\n"
        "Питання 4 (рядок 10): " +
            std::string(115, 'w') +
            "…\n"
            "  ✓ 1. z\n"
            "    q.txt:10: попередження: питання задовге для вікна: учень не побачить кінця, від "
            "«" +
            std::string(30, 'w') +
            "…»; скоротіть питання\n"
            "q.txt: питань: 4 (а написано 3); відповідей у питанні: від 1 до 2; найбільша можлива "
            "оцінка: 2 з 3 (менше, ніж питань: через помилки навіть учень, що все знає, не "
            "отримає всіх балів); учень, який відповідає правильно, отримає 2 з 3\n");
}

// Counts headings and ticks in the preview and compares both with the number of questions. The
// ticks are counted over the whole preview, so it is their total that must equal the number of
// questions.
TEST(CheckerPreviewTest, BothExamplesShowEveryQuestionWithOneKeyedAnswer) {
    for (const char* name : {"variant1.txt", "variant2.txt"}) {
        FileReport report;
        const std::string preview =
            PreviewQuestionFile(std::string(EXAMPLES_DIR) + "/" + name, report);
        std::size_t questions = 0, keyed = 0;
        // Each step of the loop moves one byte past the match, so the same heading is not found
        // twice. The line break in the pattern keeps the word from matching inside a question's
        // text.
        for (std::size_t at = 0; (at = preview.find("\nПитання ", at)) != std::string::npos; ++at)
            ++questions;
        for (std::size_t at = 0; (at = preview.find("  ✓ ", at)) != std::string::npos; ++at)
            ++keyed;
        // The first heading stands at the very start of the preview with no line break before it,
        // so the loop misses it and 1 is added.
        EXPECT_EQ(questions + 1, static_cast<std::size_t>(report.questions)) << name;
        EXPECT_EQ(keyed, static_cast<std::size_t>(report.questions)) << name;
    }
}

// The indented blocks of the README's section on the checker, without their
// indent: the sample file first, then the command with what it prints.
std::vector<std::string> readmeCheckerBlocks() {
    std::ifstream readme(README_PATH);
    std::string line;
    // Reads up to and including the heading. If the heading is renamed, this runs to the end of
    // the file, no blocks are returned, and the test that uses them fails on their number.
    while (std::getline(readme, line) && line != "### Перевірка файлу перед тестом") {
    }
    std::vector<std::string> blocks;
    bool inBlock = false;
    // With position 0, rfind tests whether the line begins with the text. A "### " heading does
    // not end the section, since its third character is "#" and not a space.
    while (std::getline(readme, line) && line.rfind("## ", 0) != 0) {
        const bool indented = line.rfind("    ", 0) == 0;
        // A block begins where an indented line follows one that is not indented. An empty line
        // has no indent and so ends the block, which means that the sample file and the output
        // must be written in the README without empty lines.
        if (indented && !inBlock)
            blocks.emplace_back();
        if (indented)
            blocks.back() += line.substr(4) + "\n";
        inBlock = indented;
    }
    return blocks;
}

TEST(CheckerReadmeTest, SampleOutputIsWhatTheCheckerPrintsForTheSampleFile) {
    // The first block is the content of the sample file, the second the command followed by its
    // output. Blocks after these two are ignored.
    const std::vector<std::string> blocks = readmeCheckerBlocks();
    ASSERT_GE(blocks.size(), 2u);
    const std::string command = "$ quiz-check sample.txt\n";
    // The command has to open the block, because the output is taken as all that follows its
    // length.
    ASSERT_EQ(blocks[1].rfind(command, 0), 0u) << blocks[1];
    TemporaryWorkingDirectory directory;
    directory.write("sample.txt", blocks[0]);
    const ProcessResult result = runProcess(QUIZ_CHECK_PATH, {"sample.txt"}, directory.path());
    // The full output is compared, so a change to the wording of a finding or the summary must be
    // made in the README too. The status 1 below says that the sample holds at least one error.
    EXPECT_EQ(result.output, blocks[1].substr(command.size()));
    EXPECT_EQ(result.exitStatus, 1);
}

// The words of a file, or of text, each followed by one space.
std::string flowed(std::istream&& words) {
    // Reading by words drops the layout, so a sentence wrapped over two lines of the README equals
    // the same sentence on one line. The parameter is an rvalue reference so that a stream made in
    // the call can be passed.
    std::string text, word;
    while (words >> word)
        text += word + " ";
    return text;
}
std::string flowed(const char* path) {
    // A path that does not open gives an empty string, and the searches in it then fail.
    return flowed(std::ifstream(path));
}
// The second parameter is unused and serves to tell a text from a path, both being C strings. The
// space at the end is removed so that a meaning is also found where punctuation follows it at
// once. The text must hold at least one word, since pop_back() on an empty string is undefined.
std::string flowed(const char* text, const char*) {
    std::string flowedText = flowed(std::istringstream(text));
    flowedText.pop_back();
    return flowedText;
}

// The exit statuses have one table; the README and the manual page say
// what the help says of each.
TEST(CheckerReadmeTest, ExitStatusesAreThoseOfTheOneTable) {
    const std::string readme = flowed(README_PATH);
    const std::string manual = flowed(MANUAL_PATH);
    // Goes through the table and not through the documents, so a new status without an entry in
    // either of them fails, whereas an extra entry in a document is not noticed.
    for (const ExitStatusMeaning& each : kExitStatuses) {
        const std::string number = std::to_string(static_cast<int>(each.status));
        const std::string meaning = flowed(each.meaning, " ");
        // The README writes the number, a dash and the meaning. The manual page has the number in
        // a .B request with the meaning on the next line, which becomes a single space in the
        // flowed text.
        EXPECT_NE(readme.find(number + " — " + meaning), std::string::npos) << meaning;
        EXPECT_NE(manual.find(".B " + number + " " + meaning), std::string::npos) << meaning;
    }
}

// One run of the checker: command is a command line for the shell, in which
// "$1" is the checker and "$0" the examples folder, run in a folder with
// good.txt, bad.txt, a file named -h and a folder named folder.
struct Invocation {
    const char* name;
    const char* command;
    // The status of the shell, and so that of the last command run: a row that prepares files with
    // && before the checker fails with the status of the preparation if that goes wrong.
    int status;
    // An empty list does not mean "not checked": it requires that standard output is empty, as for
    // unknown_option.
    std::vector<const char*> output; // pieces of standard output, in order
    // Compared exactly, so an empty string requires that nothing was written there.
    const char* errors;              // all of standard error
};

// Shows the row's name in failure messages in place of the struct's bytes.
void PrintTo(const Invocation& invocation, std::ostream* stream) {
    *stream << invocation.name;
}

class CheckerProgramTest : public testing::TestWithParam<Invocation> {};

TEST_P(CheckerProgramTest, ExitStatusAndOutput) {
    TemporaryWorkingDirectory directory;
    directory.write("good.txt", "-Q\nA\n*1\n");
    directory.write("bad.txt", "-Q\nA\n*1 \n");
    // A name that looks like an option: after "--" it must be read as a file, and without that -h
    // asks for the help.
    directory.write("-h", "-Q\nA\nB\n*2\n");
    std::filesystem::create_directory(directory.path() / "folder");
    const Invocation& call = GetParam();
    // With sh -c, the words after the command line become $0 and $1. The paths therefore reach the
    // commands as parameters, and a space in one of them does no harm as long as the row quotes
    // it.
    const ProcessResult result = runProcess(
        "/bin/sh", {"-c", call.command, EXAMPLES_DIR, QUIZ_CHECK_PATH}, directory.path().string());
    EXPECT_EQ(result.exitStatus, call.status) << result.output << result.errors;
    std::size_t at = 0;
    for (const char* piece : call.output) {
        // As in the preview test, searching from the last match makes the order of the pieces
        // count.
        at = result.output.find(piece, at);
        ASSERT_NE(at, std::string::npos) << piece << "\nin:\n" << result.output;
    }
    if (call.output.empty()) {
        EXPECT_EQ(result.output, "");
    }
    EXPECT_EQ(result.errors, call.errors);
}

// The rows show how the statuses rank: 0 when no errors are found, 1 for errors in a file's
// content or name, 2 when a file cannot be checked, 3 for an unknown option and 4 when the output
// cannot be written. In the row "missing", bad.txt alone would give 1, but the file that is not
// there raises it to 2, and the findings of bad.txt are still printed.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckerProgramTest,
    testing::Values(
        Invocation{"clean", "\"$1\" good.txt", 0, {"good.txt: питань: 1"}, ""},
        Invocation{
            "errors",
            "\"$1\" good.txt bad.txt",
            1,
            {"good.txt: питань: 1", "bad.txt:3: помилка: після номера в ключі стоїть пробіл"},
            ""},
        Invocation{"missing",
                   "\"$1\" bad.txt missing.txt",
                   2,
                   {"bad.txt:3", "missing.txt: помилка: файл не відкривається: такого файлу немає"},
                   ""},
        Invocation{"folder", "\"$1\" folder", 2, {"folder: помилка: це тека, а не файл"}, ""},
        Invocation{
            "path_through_a_file",
            "\"$1\" good.txt/q.txt",
            2,
            {"good.txt/q.txt: помилка: файл не відкривається: частина шляху до файлу — не тека"},
            ""},
        Invocation{"name_too_long",
                   "\"$1\" $(printf '%0300d' 0)",
                   2,
                   {": помилка: файл не відкривається: назва файлу задовга"},
                   ""},
        Invocation{"loop_of_links",
                   "ln -s loop loop && \"$1\" loop",
                   2,
                   {"loop: помилка: файл не відкривається: у шляху до файлу забагато символьних "
                    "посилань"},
                   ""},
        // Opening a pipe would wait for a writer; it is refused at once.
        Invocation{"pipe",
                   "mkfifo pipe && \"$1\" pipe",
                   2,
                   {"pipe: помилка: це не звичайний файл (пристрій, канал чи сокет)"},
                   ""},
        Invocation{"defaults_are_the_two_variants",
                   "cd \"$0\" && \"$1\"",
                   0,
                   {"variant1.txt: питань: ", "variant2.txt: питань: "},
                   ""},
        Invocation{"help", "\"$1\" --help", 0, {"Використання: quiz-check", "4 — "}, ""},
        Invocation{"short_help", "\"$1\" -h good.txt", 0, {"Використання: quiz-check"}, ""},
        Invocation{"version", "\"$1\" --version", 0, {"quiz-check " QUIZ_VERSION "\n"}, ""},
        Invocation{"unknown_option",
                   "\"$1\" --verbose good.txt",
                   3,
                   {},
                   "quiz-check: невідомий параметр «--verbose»\n"
                   "Використання: quiz-check [--preview] [--] [ФАЙЛ]...\n"
                   "Докладніше: quiz-check --help\n"},
        Invocation{"names_after_double_dash",
                   "\"$1\" -- -h --",
                   2,
                   {"-h: питань: 1", "--: помилка: файл не відкривається"},
                   ""},
        Invocation{"output_that_cannot_be_written",
                   "\"$1\" good.txt >/dev/full",
                   4,
                   {},
                   "quiz-check: не вдалося записати результат: на пристрої немає місця\n"},
        // Neither the temporary folder nor the working folder is needed.
        Invocation{"no_temporary_folder_and_working_folder_gone",
                   "mkdir gone && cd gone && rmdir ../gone && TMPDIR=/nonexistent \"$1\" "
                   "\"$0/variant1.txt\"",
                   0,
                   {"variant1.txt: питань: "},
                   ""},
        // Names the program does not read: Windows' hidden ".txt", capitals,
        // the word in Ukrainian.
        Invocation{"hidden_second_extension",
                   "cp good.txt variant1.txt.txt && \"$1\" variant1.txt.txt",
                   1,
                   {"variant1.txt.txt: помилка: програма тесту читає з теки лише «variant1.txt» і "
                    "«variant2.txt»: файлу з назвою «variant1.txt.txt» вона не знайде і покаже "
                    "учневі «File not found.»; перейменуйте його на «variant1.txt»",
                    "variant1.txt.txt: питань: 1"},
                   ""},
        Invocation{"capital_letter",
                   "cp good.txt Variant2.txt && \"$1\" Variant2.txt",
                   1,
                   {"Variant2.txt: помилка: програма тесту читає", "на «variant2.txt»"},
                   ""},
        Invocation{"name_in_ukrainian",
                   "mkdir -p folder && cp good.txt folder/варіант1.txt && \"$1\" "
                   "folder/варіант1.txt",
                   1,
                   {"folder/варіант1.txt: помилка: програма тесту читає", "на «variant1.txt»"},
                   ""},
        Invocation{"right_name",
                   "cp good.txt variant2.txt && \"$1\" variant2.txt",
                   0,
                   {"variant2.txt: питань: 1"},
                   ""},
        // The file swapped for a FIFO by rename while it is checked: the
        // checker never waits on it, whenever the swap comes (400 runs, so
        // that one open by name that could wait is met at least once).
        Invocation{"file_swapped_for_a_fifo",
                   "mkfifo fifo && cp good.txt regular && "
                   "(while :; do ln -f regular t && mv -f t q.txt; ln -f fifo u && mv -f u q.txt; "
                   "done) & swapper=$!; for run in $(seq 400); do timeout 10 \"$1\" q.txt "
                   ">/dev/null 2>&1; if [ $? -eq 124 ]; then kill $swapper; echo hung; exit 1; fi; "
                   "done; kill $swapper; echo ended",
                   0,
                   {"ended\n"},
                   ""},
        Invocation{"preview",
                   "\"$1\" --preview -- -h",
                   0,
                   {"Питання 1 (рядок 1): Q\n    1. A\n  ✓ 2. B\n", "-h: питань: 1"},
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
