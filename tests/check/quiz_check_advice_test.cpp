// SPDX-License-Identifier: GPL-3.0-or-later
// The words of quiz-check's advice at the edges of what it tells apart, read
// from its output as a teacher reads them: one blank after a key's number or
// several, tabs or spaces; the last letter that stands for an answer number
// and the first that does not; an answer with a minus of the most letters a
// number has, and one more; a quoted text cut at its sixtieth letter; a
// file's name with a control character of the terminal; the boundaries of
// an empty file, of UTF-8 and of the summary's counts; where the lost end of
// a line too long for the window begins.
#include "process.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Advice {
    const char* name;
    std::string file;
    std::string finding; // a piece of the output, from the name of the file on
};

void PrintTo(const Advice& advice, std::ostream* stream) {
    *stream << advice.name;
}

class QuizCheckAdviceTest : public testing::TestWithParam<Advice> {};

TEST_P(QuizCheckAdviceTest, SaysThis) {
    TemporaryWorkingDirectory directory;
    directory.write("q.txt", GetParam().file);
    const ProcessResult result = runProcess(QUIZ_CHECK_PATH, {"q.txt"}, directory.path().string());
    EXPECT_NE(result.output.find(GetParam().finding), std::string::npos) << result.output;
}

const std::string kSixAnswers = "-Q\nA\nB\nC\nD\nE\nF\n";

INSTANTIATE_TEST_SUITE_P(
    Edges, QuizCheckAdviceTest,
    testing::Values(
        Advice{"one_space", "-Q\nA\n*1 \n",
               "q.txt:3: помилка: після номера в ключі стоїть пробіл:"},
        Advice{"one_tab", "-Q\nA\n*1\t\n",
               "q.txt:3: помилка: після номера в ключі стоїть табуляція:"},
        Advice{"two_spaces", "-Q\nA\n*1  \n",
               "q.txt:3: помилка: після номера в ключі стоїть пробіли:"},
        Advice{"two_tabs", "-Q\nA\n*1\t\t\n",
               "q.txt:3: помилка: після номера в ключі стоїть табуляції:"},
        Advice{"a_space_and_a_tab", "-Q\nA\n*1 \t\n",
               "q.txt:3: помилка: після номера в ключі стоїть пробіли й табуляції:"},
        Advice{"latin_a", "-Q\nA\n*a\n", "напишіть номер відповіді (а → 1, б → 2, в → 3 …): «*1»"},
        Advice{"latin_f", kSixAnswers + "*f\n", "(а → 1, б → 2, в → 3 …): «*6»"},
        Advice{"latin_capital_f", kSixAnswers + "*F\n", "(а → 1, б → 2, в → 3 …): «*6»"},
        Advice{"cyrillic_ie", kSixAnswers + "*е\n", "(а → 1, б → 2, в → 3 …): «*6»"},
        Advice{"cyrillic_capital_ie", kSixAnswers + "*Е\n", "(а → 1, б → 2, в → 3 …): «*6»"},
        Advice{"latin_g", kSixAnswers + "*g\n",
               "q.txt:8: помилка: ключ «g» не є номером відповіді: знак «g» не є цифрою"},
        Advice{"latin_capital_g", kSixAnswers + "*G\n", "ключ «G» не є номером відповіді"},
        Advice{"minus_and_a_digit", "-Q\nA\n-5\n*1\n",
               "q.txt:3: помилка: рядок починається дефісом"},
        Advice{"minus_and_forty_letters", "-Q\nA\n-5" + std::string(38, '1') + "\n*1\n",
               "q.txt:3: помилка: рядок починається дефісом"},
        Advice{"minus_and_forty_one_letters", "-Q\nA\n-5" + std::string(39, '1') + "\n*1\n",
               "q.txt:3: помилка: останнє питання без жодної відповіді"},
        Advice{"quoted_to_its_sixtieth_letter", "-Q\nA\n*1" + std::string(70, 'x') + "\n",
               "за відповідь «1" + std::string(59, 'x') + "…»"},
        Advice{"one_empty_line", "\n",
               "q.txt:1: помилка: у файлі немає нічого, крім порожніх рядків"},
        Advice{"only_a_byte_order_mark", "\xEF\xBB\xBF",
               "q.txt:1: помилка: файл починається з позначки порядку байтів"},
        Advice{"the_last_code_point_is_utf_8", "-Q\nA \xF4\x8F\xBF\xBF\n*1\n",
               "q.txt: питань: 1; відповідей у питанні: 1; найбільша можлива оцінка: 1\n"},
        Advice{"the_first_question_has_the_fewest_answers", "-Q1\nA\n*1\n-Q2\nB\nC\nD\n*1\n",
               "q.txt: питань: 2; відповідей у питанні: від 1 до 3;"},
        Advice{"no_answers_before_a_forgotten_minus",
               "-Яка швидкість?\n*1\nЩо є одиницею швидкості в СІ?\nм/с\nкм/год\n*1\n",
               "q.txt:1: помилка: питання без жодної відповіді"},
        Advice{"quoted_whole_up_to_sixty_letters", "-Q\nA\n*1" + std::string(59, 'x') + "\n",
               "за відповідь «1" + std::string(59, 'x') + "»"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line too long for the window: the warning quotes what the pupil will not
// see from the very letter after the last one the preview shows, in a text
// of letters of two bytes and spaces of one.
TEST(QuizCheckCutTest, TheLostEndStartsAfterTheLastLetterShown) {
    TemporaryWorkingDirectory directory;
    std::string answer;
    for (int count = 0; count < 40; ++count)
        answer += "Швидкість ";
    directory.write("q.txt", "-Q\n" + answer + "\n*1\n");
    const ProcessResult result =
        runProcess(QUIZ_CHECK_PATH, {"--preview", "q.txt"}, directory.path().string());
    const std::string ellipsis = "…";
    const std::size_t shownAt = result.output.find("  ✓ 1. ");
    ASSERT_NE(shownAt, std::string::npos) << result.output;
    const std::size_t shownFrom = shownAt + std::string("  ✓ 1. ").size();
    const std::size_t shownEnd = result.output.find(ellipsis + "\n", shownFrom);
    ASSERT_NE(shownEnd, std::string::npos) << result.output;
    const std::string shown = result.output.substr(shownFrom, shownEnd - shownFrom);
    const std::string from = "учень не побачить кінця, від «";
    const std::size_t lostFrom = result.output.find(from);
    ASSERT_NE(lostFrom, std::string::npos) << result.output;
    const std::size_t lostStart = lostFrom + from.size();
    const std::size_t lostEnd = result.output.find(ellipsis + "»", lostStart);
    ASSERT_NE(lostEnd, std::string::npos) << result.output;
    const std::string lost = result.output.substr(lostStart, lostEnd - lostStart);
    ASSERT_FALSE(shown.empty());
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(answer.rfind(shown + lost, 0), 0U) << "shown: " << shown << "\nlost: " << lost;
}

// A control character of the terminal's second set (U+0080 to U+009F) in a
// file's name is written as its two bytes, so that it moves no cursor.
TEST(QuizCheckNameTest, ControlCharactersOfTheNameAreWrittenAsBytes) {
    TemporaryWorkingDirectory directory;
    directory.write("q\xC2\x85r.txt", "-Q\nA\n*1\n");
    const ProcessResult result =
        runProcess(QUIZ_CHECK_PATH, {"q\xC2\x85r.txt"}, directory.path().string());
    EXPECT_EQ(result.output.rfind("q\\xC2\\x85r.txt: питань: 1;", 0), 0U) << result.output;
}

} // namespace
