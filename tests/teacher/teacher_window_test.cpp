// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_helpers.h"
#include "teacher/checked_page.h"
#include "teacher/findings_list.h"
#include "teacher/question_preview.h"
#include "teacher/teacher_window.h"
#include "teacher/test_start.h"
#include "toolkit/radio_group.h"
#include "working_directory.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A question too long for the window's line (a warning at line 1), a
// question whose "-" was forgotten (an error at line 5) and a key written as
// a letter (an error at line 12).
const std::string kLongQuestion = "-" + [] {
    // A lambda called on the spot lets the constant be built by a loop. Each round adds 15
    // characters, so 14 rounds and the closing "?" give 211 after the dash. No newline is added,
    // so the question stays one line of the file and the line numbers after it hold.
    std::string words;
    for (int count = 0; count < 14; ++count)
        words += "Швидкість тіла ";
    return words;
}() + "?";
const std::string kSlips = kLongQuestion + "\nа\nб\n*1\n"
                                           "Друге питання\nв\nг\n*2\n"
                                           "-Третє питання\nд\nе\n*б\n";
// The same questions as the teacher meant them, one answer more.
const std::string kMeant = kLongQuestion + "\nа\nб\n*1\n"
                                           "-Друге питання\nв\nг\n*2\n"
                                           "-Третє питання\nд\nе\nє\n*2\n";

QString pathIn(const TemporaryWorkingDirectory& directory, const char* name) {
    return QString::fromStdString((directory.path() / name).string());
}

// The texts of a finding's first two columns; the message stands in column 2 and is read from the
// item where a test needs it.
struct Row {
    QString line;
    QString kind;
};

// Keeps the order of the list, so a test can tie an index to a line of the file; a list without
// findings gives an empty vector.
std::vector<Row> rowsOf(const FindingsList* list) {
    std::vector<Row> rows;
    for (int index = 0; index < list->topLevelItemCount(); ++index)
        rows.push_back({list->topLevelItem(index)->text(0), list->topLevelItem(index)->text(1)});
    return rows;
}

// Every text that the list's accessible cells give a screen reader.
QStringList spokenCellsOf(FindingsList* list) {
    // The cells come as one flat sequence, which is why a caller finds a row's kind and message
    // right after its line. Without an accessible interface the result is empty, and the caller's
    // search for a row then fails instead of reading through null.
    QStringList texts;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    for (int index = 0; table != nullptr && index < table->childCount(); ++index)
        if (QAccessibleInterface* cell = table->child(index))
            texts << cell->text(QAccessible::Name);
    return texts;
}

// Gives each test its own folder and a window already on screen.
class TeacherWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Asks the window at each call instead of keeping a pointer, so that after OpenFile or a
    // recheck the tests look at the page that is current now.
    CheckedPage* page() const { return window.CurrentPage(); }

    // Declared before the window, so it is destroyed after it: the window is gone by the time the
    // folder's destructor runs.
    TemporaryWorkingDirectory directory;
    TeacherWindow window;
};

TEST_F(TeacherWindowTest, FindingsStandAtTheirLinesWithTheirKindInWordsColourAndSpeech) {
    directory.write("slips.txt", kSlips);
    window.OpenFile(pathIn(directory, "slips.txt"));
    ASSERT_EQ(window.Pages().size(), 1U);
    FindingsList* list = page()->Findings();
    const std::vector<Row> rows = rowsOf(list);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].line, QStringLiteral("1"));
    EXPECT_EQ(rows[0].kind, QStringLiteral("попередження"));
    EXPECT_EQ(rows[1].line, QStringLiteral("5"));
    EXPECT_EQ(rows[1].kind, QStringLiteral("помилка"));
    EXPECT_EQ(rows[2].line, QStringLiteral("12"));
    EXPECT_EQ(rows[2].kind, QStringLiteral("помилка"));
    // Errors and warnings differ in colour as well as in words.
    EXPECT_NE(list->topLevelItem(0)->foreground(1).color(),
              list->topLevelItem(1)->foreground(1).color());
    EXPECT_EQ(list->topLevelItem(1)->foreground(1).color(),
              list->topLevelItem(2)->foreground(1).color());
    // A screen reader reads a row as the line in words, the kind, the message.
    const QStringList spoken = spokenCellsOf(list);
    const qsizetype line5 = spoken.indexOf(QStringLiteral("рядок 5"));
    ASSERT_GE(line5, 0) << spoken.join('\n').toStdString();
    // The two cells after the line's own are read by index below, so they must exist.
    ASSERT_LT(line5 + 2, spoken.size());
    EXPECT_EQ(spoken[line5 + 1], QStringLiteral("помилка"));
    EXPECT_EQ(spoken[line5 + 2], list->topLevelItem(1)->text(2));
    EXPECT_TRUE(spoken.contains(QStringLiteral("рядок 1")));
    EXPECT_TRUE(page()->Summary()->text().contains(QStringLiteral("Помилок: 2, попереджень: 1")))
        << page()->Summary()->text().toStdString();
}

TEST_F(TeacherWindowTest, AFindingLeadsToItsQuestionWithItsFindingsBeside) {
    directory.write("slips.txt", kSlips);
    window.OpenFile(pathIn(directory, "slips.txt"));
    FindingsList* list = page()->Findings();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // The letter key of the question the pupil meets second.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(2));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(page()->ScreenTitle()->text().startsWith(QStringLiteral("Питання 2 з 2 · рядок 9")))
        << page()->ScreenTitle()->text().toStdString();
    EXPECT_EQ(page()->Preview()->AnswerGroup()->Caption(), QStringLiteral("Третє питання"));
    const std::vector<Row> beside = rowsOf(page()->QuestionFindings());
    ASSERT_EQ(beside.size(), 1U);
    EXPECT_EQ(beside[0].line, QStringLiteral("12"));

    // The forgotten "-": its answers stand under the first question.
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(page()->CurrentScreen(), 0);
    // Items 0 and 1 are the question's real answers; the line that lost its dash follows them as
    // item 2.
    EXPECT_EQ(page()->Preview()->AnswerGroup()->ItemText(2), QStringLiteral("Друге питання"));
    EXPECT_EQ(rowsOf(page()->QuestionFindings()).size(), 2U); // lines 1 and 5
}

TEST_F(TeacherWindowTest, KeysGoForwardAndBackThroughTheQuestions) {
    directory.write("meant.txt", kMeant);
    window.OpenFile(pathIn(directory, "meant.txt"));
    // With every dash in place there are three questions, screens 0 to 2, so two steps forward
    // reach the last and switch the button off.
    ASSERT_EQ(page()->ScreenCount(), 3);
    QPushButton* next = page()->NextButton();
    next->setFocus();
    EXPECT_FALSE(page()->PreviousButton()->isEnabled());
    QTest::keyClick(next, Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(next, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(page()->CurrentScreen(), 2);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(page()->Preview()->AnswerGroup()->ItemCount(), 3);
    // The key in the file counts answers from 1 and the mark counts from 0: "*2" marks item 1.
    EXPECT_EQ(page()->Preview()->MarkedAnswer(), 1);
    // Sent to the other button, as the one used so far is disabled on the last screen.
    QTest::keyClick(page()->PreviousButton(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(page()->CurrentScreen(), 1);
    EXPECT_EQ(page()->Preview()->AnswerGroup()->Caption(), QStringLiteral("Друге питання"));
}

// The two texts alternate, giving 3, 1, 3 and again 1 finding, so each new count can only come
// from a fresh check of the file. The remaining finding is the long question, which both texts
// share.
TEST_F(TeacherWindowTest, AChangeOnDiskIsCheckedAgainAlsoWhenTheEditorSavesByRename) {
    directory.write("slips.txt", kSlips);
    const QString path = pathIn(directory, "slips.txt");
    window.OpenFile(path);
    ASSERT_EQ(page()->Findings()->topLevelItemCount(), 3);

    // Written in place, as a simple editor saves.
    directory.write("slips.txt", kMeant);
    // The wait keeps the event loop running, through which news of the change can arrive, and
    // gives up after five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->Findings()->topLevelItemCount() == 1; }, 5000))
        << "findings: " << page()->Findings()->topLevelItemCount();
    EXPECT_TRUE(window.Status()->text().contains(QStringLiteral("перевірений знову")));

    // A new file renamed over the old one, as gedit and vim save.
    directory.write("slips.txt.new", kSlips);
    // Old and new name are in the same folder, so the rename stays within one file system and
    // replaces the file in one step. The path then stands for a different file, and a watch tied
    // to the former one would miss the write that follows.
    ASSERT_EQ(std::rename((directory.path() / "slips.txt.new").c_str(),
                          (directory.path() / "slips.txt").c_str()),
              0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->Findings()->topLevelItemCount() == 3; }, 5000))
        << "findings: " << page()->Findings()->topLevelItemCount();

    // And the renamed file is watched in its turn.
    directory.write("slips.txt", kMeant);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->Findings()->topLevelItemCount() == 1; }, 5000))
        << "findings: " << page()->Findings()->topLevelItemCount();
}

TEST_F(TeacherWindowTest, BothVariantsOfTheFolderAreCheckedBesideTheChosenFile) {
    // Binary mode keeps the copies byte for byte.
    std::ifstream one(EXAMPLES_DIR "/variant1.txt", std::ios::binary);
    std::ifstream two(EXAMPLES_DIR "/variant2.txt", std::ios::binary);
    directory.write("variant1.txt", std::string(std::istreambuf_iterator<char>(one), {}));
    directory.write("variant2.txt", std::string(std::istreambuf_iterator<char>(two), {}));
    directory.write("draft.txt", kSlips);

    window.OpenFile(pathIn(directory, "variant2.txt"));
    // One file was opened, and its neighbour variant got a page too. The variants stand in the
    // order of their numbers, while the chosen one is current even when it comes second.
    ASSERT_EQ(window.Pages().size(), 2U);
    EXPECT_EQ(page()->Path(), pathIn(directory, "variant2.txt"));
    EXPECT_EQ(window.Pages()[0]->Path(), pathIn(directory, "variant1.txt"));
    // The neighbour was really read and checked, not merely given a tab.
    EXPECT_EQ(window.Pages()[0]->ScreenCount(), 12);

    // A file of another name first, and a word that the test does not read it.
    window.OpenFile(pathIn(directory, "draft.txt"));
    // The draft comes first, with the two variants of its folder after it.
    ASSERT_EQ(window.Pages().size(), 3U);
    EXPECT_EQ(window.Tabs()->currentIndex(), 0);
    EXPECT_EQ(page()->Path(), pathIn(directory, "draft.txt"));
    const auto* naming = window.findChild<QLabel*>(QStringLiteral("Naming"));
    ASSERT_NE(naming, nullptr);
    EXPECT_TRUE(naming->isVisible());
    EXPECT_TRUE(naming->text().contains(QStringLiteral("variant1.txt")));
}

TEST_F(TeacherWindowTest, AFileDroppedOnTheWindowIsOpened) {
    directory.write("dropped.txt", kSlips);
    // The events keep only a pointer to this data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(pathIn(directory, "dropped.txt"))});
    const QPoint where = window.rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent directly and handled before the call returns, so the results can be checked at once
    // without waiting. The enter event comes first, as in a real drag, where a drop follows only
    // an accepted enter.
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    ASSERT_EQ(window.Pages().size(), 1U);
    EXPECT_EQ(page()->Path(), pathIn(directory, "dropped.txt"));
    EXPECT_EQ(page()->Findings()->topLevelItemCount(), 3);
}

TEST_F(TeacherWindowTest, AFileThatDoesNotOpenIsAPageThatSaysSo) {
    // Nothing was written under this name. The file still gets a page, whose findings carry the
    // error, while screen -1 stands for no question on show.
    window.OpenFile(pathIn(directory, "absent.txt"));
    ASSERT_EQ(window.Pages().size(), 1U);
    EXPECT_TRUE(page()->Checked().report.unreadable);
    ASSERT_GE(page()->Findings()->topLevelItemCount(), 1);
    EXPECT_EQ(page()->Findings()->topLevelItem(0)->text(1), QStringLiteral("помилка"));
    EXPECT_EQ(page()->CurrentScreen(), -1);
    EXPECT_FALSE(page()->NextButton()->isEnabled());
}

TEST_F(TeacherWindowTest, TheTestStartsInTheFilesFolderWithNoArgument) {
    directory.write("variant1.txt", kMeant);
    directory.write("variant2.txt", kMeant);
    // The spaces in the name also test that the folder reaches the started program in one piece.
    const std::filesystem::path folder = directory.path() / "from a stick";
    std::filesystem::create_directory(folder);
    std::filesystem::rename(directory.path() / "variant1.txt", folder / "variant1.txt");
    std::filesystem::rename(directory.path() / "variant2.txt", folder / "variant2.txt");
    // Stands in for the pupils' program: says where it ran and with what.
    const std::filesystem::path record = directory.path() / "record";
    const std::filesystem::path program = directory.path() / "physics-quiz";
    {
        // The block closes the stream before the script is run, so its text is complete and the
        // file is no longer open for writing.
        std::ofstream script(program);
        // The record is written under another name and then moved into place. The wait below ends
        // as soon as the record exists, so it must never be visible half written.
        script << "#!/bin/sh\n{ pwd; echo \"$#\"; } > '" << record.string() << ".new'\n"
               << "mv '" << record.string() << ".new' '" << record.string() << "'\n";
    }
    // A newly written file is not executable, and the script could not be started without this.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    window.SetTestProgram(QString::fromStdString(program.string()));
    window.OpenFile(QString::fromStdString((folder / "variant1.txt").string()));

    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(record); }, 5000));
    std::ifstream said(record);
    std::string where;
    std::string arguments;
    std::getline(said, where);
    std::getline(said, arguments);
    // The first line of the record is the folder the script ran in, the second the number of its
    // arguments.
    EXPECT_EQ(where, folder.string());
    EXPECT_EQ(arguments, "0");
    EXPECT_TRUE(window.Status()->text().startsWith(QStringLiteral("Тест запущено")));

    // Nothing exists at this path, so the start itself fails and the status must change from the
    // success of the run before.
    window.SetTestProgram(QString::fromStdString((directory.path() / "missing").string()));
    window.TakeTestButton()->click();
    EXPECT_TRUE(window.Status()->text().startsWith(QStringLiteral("Не вдалося запустити")))
        << window.Status()->text().toStdString();
}

// The folder entry asks before it starts a test whose folder lacks a
// variant, and says why when the test does not start: here no physics-quiz
// is beside the test program nor on PATH.
TEST(TakeTestFromFolderTest, AFolderWithoutAVariantIsAskedAboutAndAMissingProgramTold) {
    TemporaryWorkingDirectory directory;
    directory.write("variant1.txt", kMeant);
    const QString file = pathIn(directory, "variant1.txt");
    const QByteArray path = qgetenv("PATH");
    // The search path belongs to the whole process, so the old value is kept above and put back at
    // the end.
    qputenv("PATH", QByteArray("/nonexistent"));

    QStringList asked;
    // Has to be called before the function that opens the box, because that call does not return
    // until the box is answered; the timer fires inside the box's own event loop. If no message
    // box is open by then, nothing is recorded and the count falls short.
    const auto answer = [&asked](Qt::Key key) {
        // Proved to run by the count of what was asked.
        QTimer::singleShot(0, [&asked, key] {
            if (auto* box = qobject_cast<QMessageBox*>(openDialog())) {
                asked << box->text();
                QTest::keyClick(box, key);
            }
        });
    };
    // Escape declines the start: one box, and a result of 0, since nothing was attempted and
    // nothing failed.
    answer(Qt::Key_Escape);
    EXPECT_EQ(TakeTestFromFolderOf(file), 0);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("немає variant2.txt"))) << asked[0].toStdString();

    asked.clear();
    answer(Qt::Key_Return);
    // Agreeing leads to a second box, which says why the test did not start. Its answer is queued
    // 100 ms later, after the first box has had its own, and the result is 1.
    QTimer::singleShot(100, [&] { answer(Qt::Key_Return); });
    EXPECT_EQ(TakeTestFromFolderOf(file), 1);
    // Put back ahead of the checks below, so that a failure in them cannot leave later tests of
    // this process with the changed path.
    qputenv("PATH", path);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].contains(QStringLiteral("не знайдено"))) << asked[1].toStdString();
}

} // namespace
