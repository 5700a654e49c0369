// SPDX-License-Identifier: GPL-3.0-or-later
// What the teachers' window says of the file on show: the naming line, the
// title of the tab on show, the actions that need a file, the status after
// opening, the count of findings not shown, the preview's size, and what a
// screen reader hears of a question.
#include "teacher/checked_page.h"
#include "teacher/findings_list.h"
#include "teacher/question_preview.h"
#include "teacher/teacher_window.h"
#include "teacher/test_start.h"
#include "toolkit/radio_group.h"
#include "working_directory.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kClean = "-Q\nA\nB\n*2\n";

class TeacherWindowStateTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QString pathOf(const char* name) const {
        return QString::fromStdString((directory.path() / name).string());
    }
    const QLabel* naming() const { return window.findChild<QLabel*>(QStringLiteral("Naming")); }

    TemporaryWorkingDirectory directory;
    TeacherWindow window;
};

// Either variant of a folder that holds both is what the test reads: nothing
// to say; a folder without the second variant is told of, as is a file of
// another name.
TEST_F(TeacherWindowStateTest, TheNamingLineSpeaksOnlyOfWhatTheTestWillNotRead) {
    directory.write("variant1.txt", kClean);
    directory.write("variant2.txt", kClean);
    for (const char* name : {"variant2.txt", "variant1.txt"}) {
        window.OpenFile(pathOf(name));
        ASSERT_NE(naming(), nullptr);
        EXPECT_FALSE(naming()->isVisible()) << name << ": " << naming()->text().toStdString();
    }
    std::filesystem::remove(directory.path() / "variant2.txt");
    window.OpenFile(pathOf("variant1.txt"));
    EXPECT_TRUE(naming()->isVisible());
    EXPECT_TRUE(naming()->text().contains(QStringLiteral("немає variant2.txt")))
        << naming()->text().toStdString();
    EXPECT_FALSE(naming()->text().contains(QStringLiteral("лише variant1.txt і variant2.txt")));
}

// The naming line follows the folder: a variant saved there is no longer
// said to be missing.
TEST_F(TeacherWindowStateTest, TheNamingLineFollowsTheFolder) {
    directory.write("variant1.txt", kClean);
    window.OpenFile(pathOf("variant1.txt"));
    ASSERT_TRUE(naming()->isVisible());
    directory.write("variant2.txt", kClean);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !naming()->isVisible(); }, 5000))
        << naming()->text().toStdString();
}

// The window's title and the file actions follow the tab on show; with no
// file the actions that need one are off.
TEST_F(TeacherWindowStateTest, TheTitleAndActionsFollowTheFileOnShow) {
    EXPECT_FALSE(window.EditorButton()->isEnabled());
    EXPECT_FALSE(window.TakeTestButton()->isEnabled());
    directory.write("variant1.txt", kClean);
    directory.write("variant2.txt", kClean);
    window.OpenFile(pathOf("variant2.txt"));
    EXPECT_TRUE(window.EditorButton()->isEnabled());
    EXPECT_TRUE(window.TakeTestButton()->isEnabled());
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("\u2068variant2.txt\u2069 — ")))
        << window.windowTitle().toStdString();
    EXPECT_TRUE(window.Status()->text().startsWith(QStringLiteral("Перевірено: ")))
        << window.Status()->text().toStdString();
    window.Tabs()->setCurrentIndex(0);
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("\u2068variant1.txt\u2069 — ")))
        << window.windowTitle().toStdString();
}

// Findings past the most that are shown are counted in the summary, from
// the first one left out.
TEST_F(TeacherWindowStateTest, TheSummaryCountsEvenOneFindingNotShown) {
    // Each key after the first is a warning: 1001 findings, 1000 shown.
    std::string keys;
    for (int index = 0; index < 1002; ++index)
        keys += "*1\n";
    directory.write("many.txt", "-Q\nA\n" + keys);
    window.OpenFile(pathOf("many.txt"));
    ASSERT_NE(window.CurrentPage(), nullptr);
    const QString summary = window.CurrentPage()->Summary()->text();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("\u2068many.txt\u2069: питань: 1;")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("і ще не показаних: 1."))) << summary.toStdString();
    // The first finding is the current one, for the focus coming to the list.
    EXPECT_EQ(window.CurrentPage()->Findings()->currentItem(),
              window.CurrentPage()->Findings()->topLevelItem(0));
    directory.write("few.txt", "-Q\nA\n*1\n*1\n");
    window.OpenFile(pathOf("few.txt"));
    EXPECT_FALSE(window.CurrentPage()->Summary()->text().contains(QStringLiteral("не показаних")));
}

// What a screen reader is told of a question: its answers, the keyed one
// called right and no other; and the preview is as large as the answer
// group with the mark's column beside it.
TEST_F(TeacherWindowStateTest, AQuestionIsAnnouncedWithItsKeyedAnswerAndShownWhole) {
    directory.write("q.txt", "-Q1\nа\nб\nв\n*2\n-Q2\nг\nд\n*1\n");
    window.OpenFile(pathOf("q.txt"));
    CheckedPage* page = window.CurrentPage();
    ASSERT_NE(page, nullptr);
    QString heard;
    page->OnAnnounce([&](const QString&, const QString& details) { heard = details; });
    // Forward to the second question with its button, and back.
    page->NextButton()->click();
    EXPECT_TRUE(heard.contains(QStringLiteral("1. г — правильна\n2. д\n"))) << heard.toStdString();
    page->PreviousButton()->click();
    EXPECT_TRUE(heard.contains(QStringLiteral("1. а\n2. б — правильна\n3. в\n")))
        << heard.toStdString();
    EXPECT_EQ(heard.count(QStringLiteral(" — правильна\n")), 1) << heard.toStdString();

    const QuestionPreview* preview = page->Preview();
    const TRadioGroup* group = preview->AnswerGroup();
    EXPECT_GT(group->x(), 0);
    EXPECT_EQ(preview->size(), QSize(group->x() + group->width(), group->height()));
}

// Ctrl+O's dialog opens the file chosen in it, starting in the folder of
// the file on show.
TEST_F(TeacherWindowStateTest, TheFileChosenInTheDialogIsOpened) {
    directory.write("first.txt", kClean);
    directory.write("second.txt", kClean);
    window.OpenFile(pathOf("first.txt"));
    QString startedIn;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            startedIn = dialog->directory().absolutePath();
            dialog->selectFile(pathOf("second.txt"));
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    window.ChooseFile();
    EXPECT_EQ(startedIn.toStdString(), directory.path().string());
    ASSERT_NE(window.CurrentPage(), nullptr);
    EXPECT_EQ(window.CurrentPage()->Path(), pathOf("second.txt"));
}

// The row that counts the findings not shown leads to no question: Enter on
// it leaves the question on show where it is.
TEST_F(TeacherWindowStateTest, TheRowOfFindingsNotShownLeadsNowhere) {
    std::string keys;
    for (int index = 0; index < 1002; ++index)
        keys += "*1\n";
    directory.write("many.txt", "-Q\nA\n*1\n-R\nB\n" + keys);
    window.OpenFile(pathOf("many.txt"));
    CheckedPage* page = window.CurrentPage();
    ASSERT_EQ(page->ScreenCount(), 2);
    page->ShowScreen(1);
    FindingsList* findings = page->Findings();
    QTreeWidgetItem* last = findings->topLevelItem(findings->topLevelItemCount() - 1);
    ASSERT_TRUE(last->text(2).contains(QStringLiteral("не показаних")))
        << last->text(2).toStdString();
    emit findings->itemActivated(last, 0);
    EXPECT_EQ(page->CurrentScreen(), 1);
}

// The note under each question says what the pupil's answer to it brings,
// as a screen reader hears it with the question.
TEST_F(TeacherWindowStateTest, EachQuestionsNoteSaysWhatItsAnswerBrings) {
    directory.write("q.txt", "-Q1\nа\n*1\n-Q2\nб\n*7\n-Q3\nв\n*x\n-Q4\nг\n*0");
    window.OpenFile(pathOf("q.txt"));
    CheckedPage* page = window.CurrentPage();
    ASSERT_EQ(page->ScreenCount(), 5);
    QStringList notes;
    page->OnAnnounce([&](const QString&, const QString& details) {
        notes << details.split(QLatin1Char('\n')).last();
    });
    for (int32_t screen = 1; screen < page->ScreenCount(); ++screen)
        page->NextButton()->click();
    page->PreviousButton()->click();
    page->PreviousButton()->click();
    page->PreviousButton()->click();
    page->PreviousButton()->click();
    const QString never = QStringLiteral("Жодна відповідь не зараховується.");
    const QString again = QStringLiteral("Те саме питання після повідомлення про помилку. ");
    const QStringList wanted = {
        never,
        never,
        again + never,
        QStringLiteral("Ключ 0: бал за це питання учень отримає, лише якщо не вибере жодної "
                       "відповіді."),
        again + never,
        never,
        never,
        QStringLiteral("✓ — правильна відповідь: 1."),
    };
    EXPECT_EQ(notes, wanted) << notes.join(QLatin1Char('|')).toStdString();

    // A test that stops at an empty line, and one that shows no question.
    directory.write("stops.txt", "-Q1\nа\n*1\n\n-Q2\nб\n*1\n");
    window.OpenFile(pathOf("stops.txt"));
    QString title;
    window.CurrentPage()->OnAnnounce([&](const QString& heading, const QString& details) {
        title = heading;
        notes = QStringList{details.split(QLatin1Char('\n')).last()};
    });
    for (int32_t screen = 1; screen < window.CurrentPage()->ScreenCount(); ++screen)
        window.CurrentPage()->NextButton()->click();
    EXPECT_EQ(title, QStringLiteral("Питання 1 з 1"));
    EXPECT_EQ(notes, QStringList{again + QStringLiteral("На цьому питанні тест зупиниться.")});
    directory.write("none.txt", "\n");
    window.OpenFile(pathOf("none.txt"));
    EXPECT_EQ(window.CurrentPage()->ScreenTitle()->text(),
              QStringLiteral("Тест цього файлу не покаже учневі жодного питання"));
}

// The folder entry's messages show a folder's name as written, markup and
// all: here the folder of the chosen file is not there.
TEST(TakeTestMessageTest, AFolderNameIsShownAsPlainText) {
    TemporaryWorkingDirectory directory;
    // A stand-in for the pupils' program on PATH, which is never reached.
    const std::filesystem::path bin = directory.path() / "bin";
    std::filesystem::create_directory(bin);
    directory.write("bin/physics-quiz", "#!/bin/sh\n");
    std::filesystem::permissions(bin / "physics-quiz", std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(bin.string()));

    std::vector<std::pair<QString, Qt::TextFormat>> shown;
    std::function<void()> answer = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.emplace_back(box->text(), box->textFormat());
            QTimer::singleShot(0, answer); // the next box, if one comes
            QTest::keyClick(box, Qt::Key_Return);
        }
    };
    QTimer::singleShot(0, answer);
    const QString file =
        QString::fromStdString((directory.path() / "<b>тека</b>" / "variant1.txt").string());
    EXPECT_EQ(TakeTestFromFolderOf(file), 1);
    qputenv("PATH", path);
    ASSERT_EQ(shown.size(), 2U); // asked to start without the variants, then told why not
    for (const auto& [text, format] : shown) {
        EXPECT_TRUE(text.contains(QStringLiteral("<b>тека</b>"))) << text.toStdString();
        EXPECT_EQ(format, Qt::PlainText) << text.toStdString();
    }
}

} // namespace
