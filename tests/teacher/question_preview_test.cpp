// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/file_check.h"
#include "forms/unit3.h"
#include "teacher/checked_page.h"
#include "teacher/question_preview.h"
#include "teacher/teacher_window.h"
#include "working_directory.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Puts the teachers' window and the pupils' test window side by side on the same file and requires
// the preview's answer group to match the test's in texts and in rendered pixels. The first suite
// walks an example variant question by question, using the preview's own mark as the pupil's
// click, so both sides advance in step. The second compares a single question of heavily accented
// letters. Each window has to be exposed before it is clicked or grabbed, and the files must be
// written before either window is created.
void clickItem(TRadioGroup* group, int32_t index) {
    QTest::mouseClick(group, Qt::LeftButton, {}, group->ItemRect(index).center());
}

// One fixed format for both grabs lets QImage's equality come down to size and colour;
// Format_RGB32 leaves the alpha byte out of the comparison.
QImage imageOf(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Each example variant, taken in the real test window by a pupil who picks
// the answer the preview marks: at every question the preview's answer group
// is the test window's, pixel for pixel, and the marked answers score all.
class PreviewOfExampleTest : public testing::TestWithParam<int32_t> {};

TEST_P(PreviewOfExampleTest, EachQuestionIsTheTestWindowsPixelForPixel) {
    const int32_t variant = GetParam();
    TemporaryWorkingDirectory directory;
    for (const char* name : {"variant1.txt", "variant2.txt"})
        std::filesystem::copy_file(std::filesystem::path(EXAMPLES_DIR) / name,
                                   directory.path() / name);
    // The parameter counts from 0, as the items of RadioGroup1 do, while the file names count from
    // 1: parameter 1 opens variant2.txt and clicks item 1.
    const std::string name = "variant" + std::to_string(variant + 1) + ".txt";

    TeacherWindow teacher;
    teacher.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&teacher));
    teacher.OpenFile(QString::fromStdString((directory.path() / name).string()));
    CheckedPage* page = teacher.CurrentPage();
    ASSERT_NE(page, nullptr);
    // The folder holds both variants and the window makes a page for each, so the current page
    // must be the chosen file's; otherwise the loop would compare different tests.
    ASSERT_EQ(page->Path().toStdString(), (directory.path() / name).string());

    TForm3 test;
    test.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&test));
    clickItem(test.RadioGroup1, variant);

    int32_t compared = 0;
    // Whichever side runs out first ends the loop, and the checks after it show which one did.
    while (test.Button1->isEnabled() && compared < page->ScreenCount()) {
        page->ShowScreen(compared);
        TRadioGroup* shown = page->Preview()->AnswerGroup();
        ASSERT_EQ(shown->Caption(), test.RadioGroup2->Caption()) << "question " << compared + 1;
        ASSERT_EQ(shown->ItemCount(), test.RadioGroup2->ItemCount());
        EXPECT_EQ(shown->size(), test.RadioGroup2->size());
        EXPECT_EQ(shown->font(), test.RadioGroup2->font());
        EXPECT_TRUE(imageOf(shown) == imageOf(test.RadioGroup2)) << "question " << compared + 1;
        // The mark is used as an item index in the click below, so a negative value has to stop
        // the test here.
        const int32_t marked = page->Preview()->MarkedAnswer();
        ASSERT_GE(marked, 0) << "question " << compared + 1;
        clickItem(test.RadioGroup2, marked);
        QTest::mouseClick(test.Button1, Qt::LeftButton);
        ++compared;
    }
    EXPECT_EQ(compared, 12);
    EXPECT_EQ(compared, page->ScreenCount());
    EXPECT_FALSE(test.Button1->isEnabled());
    // A mark on a wrong answer would look the same in neither click nor picture alone, but it
    // would keep this label from reaching 12.
    EXPECT_EQ(test.Label1->Caption(), QStringLiteral("12"));
}

INSTANTIATE_TEST_SUITE_P(BothVariants, PreviewOfExampleTest, testing::Values(0, 1));

// Letters of 30 accents each, as many as a character shows: a question of 20
// such letters is 1,221 bytes long, and answers of 20 and of 300 of them.
std::string accentedLetters(int count) {
    std::string letters;
    for (int letter = 0; letter < count; ++letter) {
        letters += "\xD0\x96"; // Ж
        // Letter and accent take 2 bytes each in UTF-8, so one letter is 2 + 30 * 2 = 62 bytes,
        // yet 1 + 30 = 31 UTF-16 units in a QString, the factor in the caption check below.
        for (int accent = 0; accent < 30; ++accent)
            letters += "\xCC\x81"; // U+0301
    }
    return letters;
}

TEST(PreviewOfLongTextsTest, LettersOfThirtyAccentsShowInThePreviewAsInTheTestWindow) {
    TemporaryWorkingDirectory directory;
    // One question, two answers and a key without a closing newline, hence a single screen and two
    // items.
    directory.write("variant1.txt", "-" + accentedLetters(20) + "\n" + accentedLetters(20) + "\n" +
                                        accentedLetters(300) + "\n*1");
    TeacherWindow teacher;
    teacher.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&teacher));
    teacher.OpenFile(QString::fromStdString((directory.path() / "variant1.txt").string()));
    CheckedPage* page = teacher.CurrentPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ScreenCount(), 1);
    page->ShowScreen(0);
    TRadioGroup* shown = page->Preview()->AnswerGroup();

    TForm3 test;
    test.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&test));
    clickItem(test.RadioGroup1, 0);
    ASSERT_EQ(test.RadioGroup2->ItemCount(), 2);
    // The whole question shows, all 20 letters.
    EXPECT_EQ(test.RadioGroup2->Caption().size(), 20 * 31);
    EXPECT_EQ(shown->Caption(), test.RadioGroup2->Caption());
    ASSERT_EQ(shown->ItemCount(), 2);
    EXPECT_EQ(shown->ItemText(0), test.RadioGroup2->ItemText(0));
    EXPECT_EQ(shown->ItemText(1), test.RadioGroup2->ItemText(1));
    EXPECT_TRUE(imageOf(shown) == imageOf(test.RadioGroup2));
}

} // namespace
