// SPDX-License-Identifier: GPL-3.0-or-later
// A file longer than any a teacher writes is checked on a thread of its own:
// the window goes on answering, shows how far the check has come, and can
// stop it.
#include "check/window_width.h"
#include "teacher/checked_page.h"
#include "teacher/findings_list.h"
#include "working_directory.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the window's event loop until done() or the time is up; a check's
// measures on the window's thread are handled as they come.
bool runUntil(const std::function<bool()>& done, int milliseconds) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// Questions enough for some megabytes, each with a long answer that the
// window cuts, and one slip at the end.
std::string longFile(int questions) {
    std::string text;
    for (int index = 0; index < questions; ++index)
        text += "-Q" + std::to_string(index) + "\nA\n*1\n";
    return text + "-R\n" + std::string(300, 'w') + "\n*1 \n";
}

TEST(CheckedPageBackgroundTest, ALongFileIsCheckedWhileTheWindowAnswers) {
    TemporaryWorkingDirectory directory;
    directory.write("variant1.txt", longFile(150000));
    const std::unique_ptr<WindowTextWidth> width = WindowTextWidth::Open("test");
    ASSERT_NE(width, nullptr);
    CheckedPage page(QString::fromStdString((directory.path() / "variant1.txt").string()),
                     width.get(), nullptr);
    ASSERT_TRUE(page.Checking());
    EXPECT_FALSE(page.StopButton()->isHidden());
    EXPECT_TRUE(page.Summary()->text().startsWith(QStringLiteral("Перевіряю файл")));
    // The window's own events go on being handled meanwhile.
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 1000));
    ASSERT_TRUE(runUntil([&] { return !page.Checking(); }, 60000));
    EXPECT_TRUE(page.StopButton()->isHidden());
    EXPECT_TRUE(page.Summary()->text().contains(QStringLiteral("питань: 150001")))
        << page.Summary()->text().toStdString();
    // The cut answer was measured on the window's thread, the key with a
    // blank read as a slip.
    ASSERT_EQ(page.Checked().report.findings.size(), 2U);
    EXPECT_EQ(page.Checked().report.findings[0].kind, FindingKind::TooLongForWindow);
    EXPECT_EQ(page.Checked().report.findings[1].kind, FindingKind::KeyBlanksAfterNumber);
    EXPECT_EQ(page.Findings()->topLevelItemCount(), 2);
}

TEST(CheckedPageBackgroundTest, AStoppedCheckSaysTheScoreIsUnknown) {
    TemporaryWorkingDirectory directory;
    directory.write("variant1.txt", longFile(1500000));
    CheckedPage page(QString::fromStdString((directory.path() / "variant1.txt").string()), nullptr,
                     nullptr);
    ASSERT_TRUE(page.Checking());
    QTest::mouseClick(page.StopButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.Checking(); }, 10000));
    EXPECT_TRUE(page.Checked().report.stopped);
    EXPECT_TRUE(
        page.Summary()->text().contains(QStringLiteral("невідома, бо файл не перевірено до кінця")))
        << page.Summary()->text().toStdString();
}

// A page that goes while its check runs stops it and waits for it.
TEST(CheckedPageBackgroundTest, APageThatGoesStopsItsCheck) {
    TemporaryWorkingDirectory directory;
    directory.write("variant1.txt", longFile(1500000));
    const std::unique_ptr<WindowTextWidth> width = WindowTextWidth::Open("test");
    auto page = std::make_unique<CheckedPage>(
        QString::fromStdString((directory.path() / "variant1.txt").string()), width.get(), nullptr);
    ASSERT_TRUE(page->Checking());
    QTest::qWait(50);
    page.reset();
    // The measures it had handed over find no window and do nothing.
    QTest::qWait(50);
}

} // namespace
