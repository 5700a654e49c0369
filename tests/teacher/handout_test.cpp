// SPDX-License-Identifier: GPL-3.0-or-later
// The paper copy of the test: both variants with a line for the pupil's
// name and numbered questions and answers, the key on a page of its own, and
// the files' texts printed as written. Read back from the PDF with
// pdftotext, as a reader of the paper would.
#include "gui_helpers.h"
#include "teacher/checked_page.h"
#include "teacher/teacher_window.h"
#include "working_directory.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

const QString kNameLine = QStringLiteral("Прізвище, ім'я, клас:");
const QString kKeyHeading = QStringLiteral("Ключ до тесту");

std::string exampleText(const char* name) {
    std::ifstream file(std::string(EXAMPLES_DIR "/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The text of each page of the PDF at path, in reading order.
QStringList pagesOf(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(20000) || reader.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

class HandoutTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QString path(const char* name) const {
        return QString::fromStdString((directory.path() / name).string());
    }

    QStringList printed() {
        window.SaveTestAsPdfTo(path("test.pdf"));
        EXPECT_TRUE(window.Status()->text().startsWith(QStringLiteral("Тест з ключем збережено")))
            << window.Status()->text().toStdString();
        return pagesOf(path("test.pdf"));
    }

    TemporaryWorkingDirectory directory;
    TeacherWindow window;
};

TEST_F(HandoutTest, BothVariantsArePrintedForThePupilAndTheKeyOnAPageOfItsOwn) {
    directory.write("variant1.txt", exampleText("variant1.txt"));
    directory.write("variant2.txt", exampleText("variant2.txt"));
    window.OpenFile(path("variant1.txt"));
    const QStringList pages = printed();
    ASSERT_GE(pages.size(), 3) << pages.join(QStringLiteral("\n----\n")).toStdString();
    const QString all = pages.join(QLatin1Char('\n'));

    // Each variant from a page of its own, with the pupil's name line.
    qsizetype first = -1;
    qsizetype second = -1;
    qsizetype key = -1;
    for (qsizetype index = 0; index < pages.size(); ++index) {
        if (pages[index].contains(QStringLiteral("1 варіант")) && first < 0)
            first = index;
        if (pages[index].contains(QStringLiteral("2 варіант")) && second < 0)
            second = index;
        if (pages[index].contains(kKeyHeading))
            key = index;
    }
    ASSERT_EQ(first, 0);
    ASSERT_GT(second, first);
    ASSERT_GT(key, second);
    EXPECT_TRUE(pages[first].contains(kNameLine));
    EXPECT_TRUE(pages[second].contains(kNameLine));
    EXPECT_FALSE(pages[second - 1].contains(QStringLiteral("2 варіант")));
    // Questions and answers numbered as the pupil meets them and the key counts.
    EXPECT_TRUE(pages[first].contains(QStringLiteral("1. Що називають механічним рухом?")));
    EXPECT_TRUE(pages[first].contains(QStringLiteral("2) Зміну температури тіла")));
    EXPECT_TRUE(pages[second].contains(
        QStringLiteral("1. Яку фізичну величину показує спідометр автомобіля?")));
    EXPECT_TRUE(all.contains(QStringLiteral("12. ")));
    // A question is never cut between pages: each page starts with a
    // heading or a question.
    const QRegularExpression start(QStringLiteral("^(Тест з фізики|Ключ до тесту|\\d+\\. )"));
    for (const QString& page : pages)
        EXPECT_TRUE(start.match(page.trimmed()).hasMatch()) << page.left(80).toStdString();
    // The key: no question of the test on its page, the right answers there.
    const QString& keyPage = pages[key];
    EXPECT_FALSE(keyPage.contains(kNameLine));
    EXPECT_FALSE(keyPage.contains(QStringLiteral("Що називають механічним рухом?")));
    EXPECT_TRUE(keyPage.contains(QStringLiteral("Правильна відповідь")));
    EXPECT_TRUE(keyPage.contains(
        QStringLiteral("1) Зміну положення тіла в просторі відносно інших тіл з часом")));
    EXPECT_FALSE(keyPage.contains(QStringLiteral("Зміну температури тіла")));
    EXPECT_TRUE(keyPage.contains(QStringLiteral("2) Миттєву швидкість")));
}

TEST_F(HandoutTest, AFilesMarkupAndAccessKeyMarksArePrintedAsTheTestShowsThem) {
    directory.write("marks.txt", "-<b>BOLD</b> <img src=\"/dev/zero\">?\n"
                                 "R&&D\nSa&ve\n*1\n-Без ключа\nа\n*x\n");
    window.OpenFile(path("marks.txt"));
    const QString all = printed().join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("1. <b>BOLD</b> <img src=\"/dev/zero\">?")))
        << all.toStdString();
    // An "&" marks an access key on screen, "&&" shows one: so on paper too.
    EXPECT_TRUE(all.contains(QStringLiteral("1) R&D")));
    EXPECT_TRUE(all.contains(QStringLiteral("2) Save")));
    // A test that stops at a question says so in the key.
    EXPECT_TRUE(all.contains(QStringLiteral("зупиняється"))) << all.toStdString();
}

TEST_F(HandoutTest, CtrlShiftPAsksWhereToWriteThePdfBesideTheFiles) {
    directory.write("variant1.txt", exampleText("variant1.txt"));
    window.OpenFile(path("variant1.txt"));
    QString asked;
    QString proposed;
    const LaterAction answer = runLater([&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(openDialog())) {
            asked = dialog->windowTitle();
            proposed = dialog->selectedFiles().value(0);
            dialog->reject();
        }
    });
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(asked, QStringLiteral("Зберегти тест як PDF"));
    EXPECT_EQ(proposed, path("тест.pdf"));
    EXPECT_FALSE(QFileInfo::exists(path("тест.pdf")));
}

TEST_F(HandoutTest, APdfThatCannotBeWrittenIsToldInTheStatusLine) {
    directory.write("variant1.txt", exampleText("variant1.txt"));
    window.OpenFile(path("variant1.txt"));
    window.SaveTestAsPdfTo(path("absent folder/test.pdf"));
    EXPECT_TRUE(window.Status()->text().startsWith(QStringLiteral("Не вдалося записати")))
        << window.Status()->text().toStdString();
}

} // namespace
