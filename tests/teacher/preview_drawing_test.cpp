// SPDX-License-Identifier: GPL-3.0-or-later
// What the teachers' preview puts on screen, read from its pixels and from
// the real test window beside it: the mark of the answer that scores, and
// each screen of a test whose keys fail, the screens shown again after the
// error dialog included.
#include "check/best_score.h"
#include "forms/failure_messages.h"
#include "forms/unit3.h"
#include "gui_helpers.h"
#include "teacher/checked_page.h"
#include "teacher/question_preview.h"
#include "teacher/teacher_window.h"
#include "toolkit/application.h"
#include "toolkit/radio_group.h"
#include "working_directory.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The rows of the preview, left of its answer group, that hold a pixel of
// the mark's green: the mark is dark green, the rest of that column is the
// window's grey background.
std::vector<int> rowsWithTheMark(QuestionPreview& preview) {
    const QImage image = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int left = preview.AnswerGroup()->x();
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < left; ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.green() - std::max(colour.red(), colour.blue()) > 30) {
                rows.push_back(y);
                break;
            }
        }
    return rows;
}

Screen screenOf(std::vector<std::string> answers, int32_t keyed) {
    Screen screen;
    screen.question = "Яка швидкість?";
    screen.newQuestion = true;
    screen.answers = std::move(answers);
    screen.scoredAtAll = true;
    screen.keyedAnswer = keyed;
    return screen;
}

// The mark is drawn, in the band of the keyed answer and nowhere else,
// whichever answer that is: the first, one in the middle, the last; and no
// mark is drawn where no answer scores.
TEST(PreviewMarkTest, TheMarkIsDrawnBesideTheKeyedAnswerOnly) {
    QuestionPreview preview(nullptr);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const std::vector<std::string> answers = {"5 м/с", "10 м/с", "20 м/с", "0 м/с"};
    for (const int32_t keyed : {0, 1, 3}) {
        preview.Show(screenOf(answers, keyed));
        const std::vector<int> rows = rowsWithTheMark(preview);
        ASSERT_FALSE(rows.empty()) << "no mark beside answer " << keyed + 1;
        const TRadioGroup* group = preview.AnswerGroup();
        const QRect band = group->ItemRect(keyed).translated(group->pos());
        for (const int row : rows)
            EXPECT_TRUE(row >= band.top() && row <= band.bottom())
                << "a mark's pixel at row " << row << ", answer " << keyed + 1 << " is at "
                << band.top() << "-" << band.bottom();
    }
    for (const int32_t keyed : {-1, 4}) {
        preview.Show(screenOf(answers, keyed));
        EXPECT_TRUE(rowsWithTheMark(preview).empty()) << "a mark for key " << keyed;
    }
    preview.Show(screenOf(answers, 0));
    EXPECT_FALSE(rowsWithTheMark(preview).empty());
    preview.ShowNothing();
    EXPECT_TRUE(rowsWithTheMark(preview).empty());

    // Right of the mark's column the preview shows the answer group itself:
    // its frame, buttons and texts, not the bare background.
    preview.Show(screenOf(answers, 1));
    const TRadioGroup* group = preview.AnswerGroup();
    const QImage shown = preview.grab(QRect(group->pos(), group->size()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 96 ? 1 : 0;
    EXPECT_GT(dark, 100);
}

// Files whose keys fail: the test window shows its error dialog and, after
// OK, the same question again with what the engine read meanwhile.
struct FailingFile {
    const char* name;
    const char* text;
};

void PrintTo(const FailingFile& file, std::ostream* stream) {
    *stream << file.name;
}

class PreviewAfterFailureTest : public testing::TestWithParam<FailingFile> {
protected:
    void SetUp() override { Application->SetFailureMessageReader(EngineFailureMessage); }
    TemporaryWorkingDirectory directory;
};

// The pupil's test window and the preview side by side, screen by screen:
// the same caption, the same answers, the same pixels, also on a screen
// shown again after an error dialog, whose caption is that of the question
// before the failure (or the window's first caption before any question).
TEST_P(PreviewAfterFailureTest, EachScreenIsTheTestWindowsAlsoAfterTheErrorDialog) {
    directory.write("variant1.txt", GetParam().text);
    TeacherWindow teacher;
    teacher.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&teacher));
    teacher.OpenFile(QString::fromStdString((directory.path() / "variant1.txt").string()));
    CheckedPage* page = teacher.CurrentPage();
    ASSERT_NE(page, nullptr);

    TForm3 test;
    test.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&test));
    int32_t dialogs = 0;
    // Does what the pupil does, and presses OK in the error dialog when one
    // comes; after an action without one the check runs, finding no dialog,
    // in the events processed at the end.
    const auto throughTheDialog = [&](const std::function<void()>& action) {
        const auto later = runLater([&] {
            if (auto* dialog = qobject_cast<QMessageBox*>(openDialog())) {
                ++dialogs;
                QTest::keyClick(dialog, Qt::Key_Return);
            }
        });
        action();
        QApplication::processEvents();
    };
    throughTheDialog([&] {
        QTest::mouseClick(test.RadioGroup1, Qt::LeftButton, {},
                          test.RadioGroup1->ItemRect(0).center());
    });

    int32_t shownAgain = 0;
    for (int32_t screen = 0; screen < page->ScreenCount(); ++screen) {
        page->ShowScreen(screen);
        TRadioGroup* shown = page->Preview()->AnswerGroup();
        ASSERT_EQ(shown->Caption(), test.RadioGroup2->Caption()) << "screen " << screen + 1;
        ASSERT_EQ(shown->ItemCount(), test.RadioGroup2->ItemCount()) << "screen " << screen + 1;
        EXPECT_TRUE(shown->grab().toImage() == test.RadioGroup2->grab().toImage())
            << "screen " << screen + 1;
        if (screen > 0 && page->LineOfScreen(screen) == 0) {
            ++shownAgain;
            // Counted with the question it shows again.
            EXPECT_EQ(page->QuestionOfScreen(screen), page->QuestionOfScreen(screen - 1));
            EXPECT_FALSE(page->ScreenTitle()->text().contains(QStringLiteral("рядок")))
                << page->ScreenTitle()->text().toStdString();
        }
        if (!test.Button1->isEnabled())
            break;
        const int32_t marked = page->Preview()->MarkedAnswer();
        if (test.RadioGroup2->ItemCount() > 0)
            QTest::mouseClick(test.RadioGroup2, Qt::LeftButton, {},
                              test.RadioGroup2->ItemRect(marked >= 0 ? marked : 0).center());
        throughTheDialog([&] { QTest::mouseClick(test.Button1, Qt::LeftButton); });
    }
    EXPECT_GE(shownAgain, 1);
    EXPECT_GE(dialogs, shownAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreviewAfterFailureTest,
    testing::Values(
        // The key of the first question fails; its answers follow it.
        FailingFile{"key_of_the_first_question", "-П1\nа\n*x\nб\nв\n*1\n-П2\nг\n*1\n"},
        // The key of a later question fails.
        FailingFile{"key_of_a_later_question", "-П1\nа\n*1\n-П2\nб\n*x\n-П3\nв\n*1\n"},
        // Before any question: the window's first caption, again.
        FailingFile{"before_any_question", "а\n*x\nб\n*1\n-П1\nв\n*1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
