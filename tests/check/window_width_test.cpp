// SPDX-License-Identifier: GPL-3.0-or-later
// The checker's measure of a line agrees with the test window: what it calls
// shown is whole on the window's own controls, and the next letter is not.
#include "check/checker.h"
#include "check/utf8.h"
#include "check/window_width.h"
#include "forms/unit3.h"
#include "process.h"
#include "toolkit/access_key.h"
#include "working_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string repeated(const std::string& letter, int times) {
    std::string text;
    for (int index = 0; index < times; ++index)
        text += letter;
    return text;
}

class WindowWidthTest : public testing::Test {
protected:
    std::unique_ptr<WindowTextWidth> width = WindowTextWidth::Open("window_width_test");
    // Another test window, as the pupil's program makes it.
    std::unique_ptr<TForm3> window = std::make_unique<TForm3>();
};

TEST_F(WindowWidthTest, AQuestionIsShownUpToTheLetterTheGroupsEdgeCuts) {
    ASSERT_NE(width, nullptr);
    TRadioGroup& group = *window->RadioGroup2;
    for (const std::string& question :
         {repeated("Ш", 110), repeated("ш", 110), repeated("w", 200), std::string("AT&T?"),
          std::string("Яка швидкість тіла, що пройшло 100 м за 20 с?")}) {
        const std::size_t shown = width->ShownLetters(question, true);
        window->SetQuestionText(question);
        const int letters = static_cast<int>(WithoutAccessKeyMarks(group.Caption()).size());
        ASSERT_GT(shown, 0U) << question;
        EXPECT_LT(group.CaptionCharacterRect(static_cast<int>(shown) - 1).right(), group.width())
            << question;
        if (static_cast<int>(shown) < letters)
            EXPECT_GE(group.CaptionCharacterRect(static_cast<int>(shown)).right(), group.width())
                << question;
        else
            EXPECT_EQ(static_cast<int>(shown), letters) << question;
    }
}

TEST_F(WindowWidthTest, AnAnswerIsShownUpToTheLetterTheColumnCuts) {
    ASSERT_NE(width, nullptr);
    TRadioGroup& group = *window->RadioGroup2;
    window->AddAnswer(repeated("W", 1000));
    const int column = group.ItemRect(0).width();
    for (const std::string& answer :
         {repeated("Ш", 110), repeated("i", 300), std::string("5 м/с")}) {
        const auto shown = static_cast<int>(width->ShownLetters(answer, false));
        const QString text = QString::fromUtf8(answer);
        window->ClearAnswers();
        group.AppendItem(text.left(shown));
        EXPECT_LT(group.ItemRect(0).width(), column) << answer;
        if (shown < text.size()) {
            group.AppendItem(text.left(shown + 1));
            EXPECT_EQ(group.ItemRect(1).width(), column) << answer;
        }
    }
}

// As many answers as the checker calls legible stand each on a line of its
// own in another test window; one more, and their texts overlap. The
// checker warns of 30, which the window draws one over another.
TEST_F(WindowWidthTest, AnswersBeyondThoseTheGroupShowsApartAreWarnedOf) {
    ASSERT_NE(width, nullptr);
    TRadioGroup& group = *window->RadioGroup2;
    const auto legible = static_cast<int32_t>(width->LegibleAnswers());
    ASSERT_GE(legible, 4);
    ASSERT_LT(legible, 30);
    const int textHeight = group.fontMetrics().height();
    for (int32_t index = 0; index <= legible; ++index)
        window->AddAnswer("Відповідь " + std::to_string(index + 1));
    auto step = [&](int32_t index) {
        return group.ItemRect(index).top() - group.ItemRect(index - 1).top();
    };
    int lowest = textHeight;
    for (int32_t index = 1; index <= legible; ++index)
        lowest = std::min(lowest, step(index));
    EXPECT_LT(lowest, textHeight);
    window->ClearAnswers();
    for (int32_t index = 0; index < legible; ++index)
        window->AddAnswer("Відповідь " + std::to_string(index + 1));
    for (int32_t index = 1; index < legible; ++index)
        EXPECT_GE(step(index), textHeight) << index;

    TemporaryWorkingDirectory directory;
    std::string question = "-Q\n";
    for (int index = 0; index < 30; ++index)
        question += "A" + std::to_string(index) + "\n";
    directory.write("q.txt", question + "*1\n");
    const ProcessResult result = runProcess(QUIZ_CHECK_PATH, {"q.txt"}, directory.path().string());
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.output.find("q.txt:1: попередження: у питанні 30 відповідей, а вікно тесту "
                                 "вміщає розбірливо лише " +
                                 std::to_string(legible)),
              std::string::npos)
        << result.output;
}

// Short texts of printable ASCII that a measure on another thread does not
// ask for are shown whole, whichever their letters.
TEST_F(WindowWidthTest, AsciiTextsTheMeasureSkipsAreShownWhole) {
    ASSERT_NE(width, nullptr);
    for (const bool question : {false, true}) {
        const std::size_t always = width->AsciiLettersAlwaysShown(question);
        ASSERT_GE(always, 20U);
        for (char letter = ' '; letter < 0x7F; ++letter) {
            const std::string text(always, letter);
            const std::string drawn = letter == '&' ? std::string(always / 2, '&') : text;
            EXPECT_EQ(
                width->ShownLetters(letter == '&' ? std::string(always, '&') : text, question),
                drawn.size())
                << letter << (question ? " question" : " answer");
        }
    }
}

// The line a window cuts though it has fewer letters than a usual one holds.
TEST_F(WindowWidthTest, TheCheckerWarnsOfAQuestionInCapitalsThatTheWindowCuts) {
    ASSERT_NE(width, nullptr);
    EXPECT_LT(width->ShownLetters(repeated("Ш", 110), true), 110U);
    TemporaryWorkingDirectory directory;
    directory.write("q.txt", "-" + repeated("Ш", 110) + "\nA\n*1\n");
    const ProcessResult result = runProcess(QUIZ_CHECK_PATH, {"q.txt"}, directory.path().string());
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.output.find("q.txt:1: попередження: питання задовге для вікна"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.errors, "");
}

// Past the findings a report keeps, the lines the window cuts are counted:
// those cut far past the edge or near it, not those shown whole, however
// near the edge they end.
TEST_F(WindowWidthTest, TheLinesPastTheFindingsKeptAreCountedAsTheWindowCutsThem) {
    ASSERT_NE(width, nullptr);
    const std::unique_ptr<WindowTextWidth> checking = WindowTextWidth::Open("window_width_test");
    ASSERT_NE(checking, nullptr);
    const std::string shortAnswer = "5 м/с";
    const std::string longAnswer = repeated("Швидкість тіла (10 м/с) ≈ 3,14 ", 60);
    const int shownAnswer = static_cast<int>(width->ShownLetters(repeated("Ш", 300), false));
    const int shownQuestion = static_cast<int>(width->ShownLetters(repeated("Ш", 300), true));
    ASSERT_GT(shownAnswer, 10);
    // Soft hyphens, which take no room within a line, though the advances of
    // its letters one by one say they do.
    const std::string softHyphens = "Швидкість" + repeated("\u00AD", 400);
    const std::vector<std::pair<std::string, bool>> counted = {
        {longAnswer, true},
        {repeated("Ш", shownAnswer + 1), true},
        {repeated("Ш", shownAnswer), false},
        {shortAnswer, false},
        {softHyphens, false},
    };
    TemporaryWorkingDirectory directory;
    std::string file;
    for (int question = 0; question < 1000; ++question)
        file += "-Q" + std::to_string(question) + "\n" + longAnswer + "\nB\n*2\n";
    file += "-" + longAnswer + "\n";
    for (const auto& [answer, cut] : counted)
        file += answer + "\n";
    file += "*1\n-" + repeated("Ш", shownQuestion + 1) + "\nA\nB\n*1\n-" +
            repeated("Ш", shownQuestion) + "\nA\nB\n*1\n";
    directory.write("q.txt", file);
    const FileReport report = CheckQuestionFile("q.txt", checking.get());
    ASSERT_EQ(report.findings.size(), 1000U);
    // The long question and the longer one, and the answers cut.
    int64_t cut = 2;
    for (const auto& [answer, isCut] : counted) {
        EXPECT_EQ(width->ShownLetters(answer, false) < LetterCount(answer), isCut) << answer;
        cut += isCut ? 1 : 0;
    }
    EXPECT_EQ(report.omittedFindings, cut);
}

} // namespace
