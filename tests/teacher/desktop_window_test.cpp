// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' window on a laptop's screen, 1366x768 with a 40-pixel panel
// (a screen of 1366x728 here): it fits with every control in reach, keeps its
// size and splitter places between runs, moves through the questions of the
// page on show from anywhere, and its status line speaks of that page.
#include "teacher/checked_page.h"
#include "teacher/question_preview.h"
#include "teacher/teacher_window.h"
#include "working_directory.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The frame of the openbox window manager around a client area: a 20-pixel
// title bar and a 5-pixel lower edge, a pixel at each side.
const QMargins kFrame(1, 20, 1, 5);

std::string exampleText(const char* name) {
    std::ifstream file(std::string(EXAMPLES_DIR "/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class DesktopWindowTest : public testing::Test {
protected:
    void SetUp() override {
        directory.write("variant1.txt", exampleText("variant1.txt"));
        directory.write("variant2.txt", exampleText("variant2.txt"));
    }

    QString variant(int number) const {
        return QString::fromStdString(
            (directory.path() / ("variant" + std::to_string(number) + ".txt")).string());
    }

    TemporaryWorkingDirectory directory;
};

// Every visible button, list, label and scrolled area of window lies inside
// its client area.
void expectEveryControlInside(const QWidget& window) {
    const QRect client = window.rect();
    int seen = 0;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) ||
            !(qobject_cast<const QPushButton*>(control) || qobject_cast<const QLabel*>(control) ||
              qobject_cast<const QAbstractScrollArea*>(control)))
            continue;
        ++seen;
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(client.contains(place))
            << control->metaObject()->className() << " " << control->objectName().toStdString()
            << " at " << place.x() << "," << place.y() << " " << place.width() << "x"
            << place.height() << " outside " << client.width() << "x" << client.height();
        EXPECT_GT(place.height(), 0) << control->objectName().toStdString();
    }
    EXPECT_GT(seen, 15);
}

TEST_F(DesktopWindowTest, OnALaptopScreenWithAPanelTheWindowFitsWithEveryControlInReach) {
    TeacherWindow window;
    window.OpenFile(variant(1));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    ASSERT_EQ(available.size(), QSize(1366, 728));
    // Made smaller than it would be on a larger screen, never bigger.
    EXPECT_LE(window.height(), available.height());
    EXPECT_LE(window.width(), 1360);
    // With openbox's frame too, the window may be as small as the screen's
    // free area leaves it, and all is in reach there.
    const QSize room = available.size().shrunkBy(kFrame);
    ASSERT_LE(window.minimumSizeHint().height(), room.height());
    ASSERT_LE(window.minimumSizeHint().width(), room.width());
    window.resize(window.width(), room.height());
    QTest::qWait(0);
    expectEveryControlInside(window);
    // The preview shows the whole answer group, or scrolls to it.
    const CheckedPage* page = window.CurrentPage();
    EXPECT_GE(page->PreviewArea()->viewport()->height(), 100);
    // And as narrow and low as the window may be made.
    window.resize(window.minimumSizeHint());
    QTest::qWait(0);
    expectEveryControlInside(window);
    EXPECT_LT(page->PreviewArea()->viewport()->width(), page->Preview()->width());
}

TEST_F(DesktopWindowTest, TheWindowsSizeAndSplitterPlacesAreKeptForTheNextRun) {
    TemporaryWorkingDirectory settings;
    const QByteArray none = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(settings.path().string()));
    QList<int> moved;
    {
        TeacherWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(1000, 640);
        window.OpenFile(variant(1));
        QTest::qWait(0);
        QSplitter* splitter = window.CurrentPage()->CheckSplitter();
        const QList<int> before = splitter->sizes();
        // The handle between the findings and the test, dragged 60 pixels down.
        QWidget* handle = splitter->handle(1);
        const QPoint middle = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, middle);
        QTest::mouseMove(handle, middle + QPoint(0, 60));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, middle + QPoint(0, 60));
        moved = splitter->sizes();
        ASSERT_NE(moved, before);
        // The other page's splitter went along.
        window.Tabs()->setCurrentIndex(1);
        EXPECT_EQ(window.CurrentPage()->CheckSplitter()->sizes(), moved);
    }
    const std::filesystem::path file =
        settings.path() / "physics-quiz" / "physics-quiz-teacher.conf";
    ASSERT_TRUE(std::filesystem::exists(file));
    TeacherWindow again;
    EXPECT_EQ(again.size(), QSize(1000, 640));
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    again.OpenFile(variant(2));
    QTest::qWait(0);
    EXPECT_EQ(again.CurrentPage()->CheckSplitter()->sizes(), moved);
    qputenv("XDG_CONFIG_HOME", none);
}

TEST_F(DesktopWindowTest, AltArrowsMoveThroughThePageOnShowFromAnywhereInTheWindow) {
    TeacherWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.OpenFile(variant(1));
    window.Tabs()->setCurrentIndex(1);
    CheckedPage* first = window.Pages()[0];
    CheckedPage* second = window.Pages()[1];
    ASSERT_EQ(window.CurrentPage(), second);
    // The focus on the tabs, on a button above them, on the summary.
    QWidget* places[] = {window.Tabs()->tabBar(), window.findChild<QPushButton*>("OpenFile"),
                         second->Summary()};
    int expected = 0;
    for (QWidget* place : places) {
        place->setFocus();
        QTest::keyClick(place, Qt::Key_Right, Qt::AltModifier);
        ++expected;
        EXPECT_EQ(second->CurrentScreen(), expected) << place->metaObject()->className();
    }
    QTest::keyClick(window.Tabs()->tabBar(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(second->CurrentScreen(), expected - 1);
    EXPECT_EQ(first->CurrentScreen(), 0);
}

TEST_F(DesktopWindowTest, TheStatusLineSpeaksOfThePageOnShow) {
    TeacherWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.OpenFile(variant(1));
    const auto says = [&](const char* text) {
        return window.Status()->text().contains(QString::fromUtf8(text));
    };
    EXPECT_TRUE(says("variant1.txt")) << window.Status()->text().toStdString();
    window.Tabs()->setCurrentIndex(1);
    EXPECT_TRUE(says("variant2.txt")) << window.Status()->text().toStdString();
    EXPECT_FALSE(says("variant1.txt"));
    // What happens on one page is said on it, and stays there.
    window.SetTestProgram(QString::fromStdString((directory.path() / "missing").string()));
    window.TakeTestButton()->click();
    EXPECT_TRUE(says("Не вдалося запустити")) << window.Status()->text().toStdString();
    window.Tabs()->setCurrentIndex(0);
    EXPECT_TRUE(says("variant1.txt")) << window.Status()->text().toStdString();
    window.Tabs()->setCurrentIndex(1);
    EXPECT_TRUE(says("Не вдалося запустити"));
}

} // namespace
