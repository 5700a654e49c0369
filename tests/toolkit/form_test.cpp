// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_helpers.h"
#include "test_window.h"
#include "toolkit/form.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Activation reaches a window only once the window system has answered.
bool becomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Each test starts with only the registration window shown and active. The next pointers chain the
// three windows, so a click on one window's open button shows the following one modally. The waits
// need a window system that answers activation.
class ModalShowingTest : public testing::Test {
protected:
    void SetUp() override {
        registration.next = &greeting;
        greeting.next = &test;
        registration.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&registration));
    }

    TestWindow registration{QStringLiteral("registration")};
    TestWindow greeting{QStringLiteral("greeting")};
    TestWindow test{QStringLiteral("test")};
};

TEST_F(ModalShowingTest, ThreeDeepWithTheWindowsBeneathTakingNoInput) {
    bool reachedTest = false;
    // The click that opens the greeting window returns only when that window's showing has ended.
    // Whatever must be checked during the showing is therefore queued beforehand and runs from
    // inside the nested event loop.
    const auto inGreeting = runLater([&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&greeting));
        EXPECT_TRUE(greeting.isVisible());
        EXPECT_TRUE(greeting.IsShownModally());
        EXPECT_FALSE(registration.isEnabled());
        // Same pattern one level deeper: queued before the greeting window's button is clicked,
        // run while the test window is up.
        const auto inTest = runLater([&] {
            reachedTest = true;
            EXPECT_FALSE(registration.isEnabled());
            EXPECT_FALSE(greeting.isEnabled());
            EXPECT_TRUE(QTest::qWaitForWindowActive(&test));
            // Buttons and close boxes beneath do nothing.
            QTest::mouseClick(registration.open, Qt::LeftButton);
            QTest::mouseClick(greeting.open, Qt::LeftButton);
            registration.close();
            greeting.close();
            // Still 1 from the click that opened each window: the second clicks, made while the
            // windows were disabled, were not counted.
            EXPECT_EQ(registration.opened, 1);
            EXPECT_EQ(greeting.opened, 1);
            EXPECT_TRUE(registration.isVisible());
            EXPECT_TRUE(greeting.isVisible());
            EXPECT_TRUE(test.IsShownModally());
            QTest::mouseClick(test.cancel, Qt::LeftButton);
        });
        // Blocks until the queued block clicks the test window's cancel button, so the lines below
        // see the state just after that showing.
        QTest::mouseClick(greeting.open, Qt::LeftButton);
        // The test window's showing has ended: the greeting window takes
        // input again, the registration window does not yet.
        EXPECT_FALSE(test.isVisible());
        EXPECT_FALSE(test.IsShownModally());
        EXPECT_EQ(greeting.lastResult, mrCancel);
        EXPECT_TRUE(greeting.isEnabled());
        EXPECT_FALSE(registration.isEnabled());
        EXPECT_TRUE(becomesActive(&greeting));
        greeting.close(); // its close box
    });
    QTest::mouseClick(registration.open, Qt::LeftButton);
    // Without this flag the test would pass even if the innermost checks had never run.
    EXPECT_TRUE(reachedTest);
    EXPECT_EQ(registration.lastResult, mrCancel);
    EXPECT_FALSE(greeting.isVisible());
    EXPECT_TRUE(registration.isEnabled());
    EXPECT_TRUE(becomesActive(&registration));
}

TEST_F(ModalShowingTest, ClosedWindowIsHiddenWithItsStateAndFocusKept) {
    const auto closeByKey = runLater([&] {
        greeting.edit->setText(QStringLiteral("typed"));
        // Focus goes to a control other than the edit box, which a first showing would focus;
        // otherwise the second showing could not tell kept focus from the starting focus. Space
        // then presses the focused button.
        greeting.cancel->setFocus();
        QTest::keyClick(greeting.cancel, Qt::Key_Space);
    });
    QTest::mouseClick(registration.open, Qt::LeftButton);
    EXPECT_FALSE(greeting.isVisible());
    EXPECT_EQ(registration.focusWidget(), registration.open);

    // The second showing of the same window object: the typed text and the focused button must
    // have outlived the hiding.
    const auto reopened = runLater([&] {
        EXPECT_EQ(greeting.edit->text(), QStringLiteral("typed"));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&greeting));
        // The application's focus widget is known only once the window is active, hence the wait
        // before it.
        EXPECT_EQ(QApplication::focusWidget(), greeting.cancel);
        greeting.Close();
    });
    QTest::mouseClick(registration.open, Qt::LeftButton);
    EXPECT_EQ(registration.opened, 2);
}

TEST_F(ModalShowingTest, FirstShowingFocusesTheFirstControlInTabOrder) {
    const auto later = runLater([&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&greeting));
        EXPECT_EQ(QApplication::focusWidget(), greeting.edit);
        // Focus that arrives this way also selects the edit box's text, so typing replaces it.
        EXPECT_EQ(greeting.edit->selectedText(), QStringLiteral("greeting"));
        greeting.Close();
    });
    QTest::mouseClick(registration.open, Qt::LeftButton);
}

TEST_F(ModalShowingTest, CloseInAHandlerEndsTheShowingOnlyAfterTheHandler) {
    bool ranToTheEnd = false;
    // Runs as the handler of the greeting window's open button. Close only records mrCancel there;
    // the window stays visible until the handler has returned, so code after Close can still use
    // it.
    greeting.onOpen = [&] {
        greeting.Close();
        EXPECT_TRUE(greeting.isVisible());
        EXPECT_EQ(greeting.ModalResult(), mrCancel);
        ranToTheEnd = true;
    };
    const auto later = runLater([&] { QTest::mouseClick(greeting.open, Qt::LeftButton); });
    QTest::mouseClick(registration.open, Qt::LeftButton);
    EXPECT_TRUE(ranToTheEnd);
    EXPECT_FALSE(greeting.isVisible());
    EXPECT_EQ(registration.lastResult, mrCancel);
}

TEST_F(ModalShowingTest, EveryShowingStartsWithNoResult) {
    // Two rounds are needed: the first leaves mrCancel behind, and only the second shows that a
    // new showing clears it back to mrNone before the window's events run.
    for (int showing = 0; showing < 2; ++showing) {
        const auto later = runLater([&] {
            EXPECT_EQ(greeting.ModalResult(), mrNone);
            greeting.close();
        });
        EXPECT_EQ(greeting.ShowModal(), mrCancel);
    }
}

TEST(IconTest, EveryWindowShowsTheApplicationIconWithAllItsSizes) {
    TestWindow window(QStringLiteral("icon"));
    // Equal cache keys mean that both icons share the same data, so no pixels need comparing.
    EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(window.windowIcon().availableSizes(), sizes);
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        EXPECT_EQ(window.windowIcon().pixmap(size).size(), QSize(size, size)) << size;
        // Read straight from the resource, past QIcon, so that the size, depth and alpha channel
        // are those of the stored image itself.
        const QImage image(QStringLiteral(":/MAINICON/%1.png").arg(size));
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.depth(), 32) << size;
        EXPECT_TRUE(image.hasAlphaChannel()) << size;
    }
}

// Docks and task switchers find the menu entry of the windows by this name.
TEST(IconTest, DesktopFileNameIsThatOfTheInstalledMenuEntry) {
    const QString name = QGuiApplication::desktopFileName();
    // An empty name would make the next check look for a file called just ".desktop", so the test
    // stops here.
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(QFile::exists(QStringLiteral(PACKAGING_DIR "/%1.desktop").arg(name)))
        << name.toStdString();
}

// Outside a modal showing there is no result to wait for: both Close and the close box hide the
// window by the time they return.
TEST(ClosingTest, WindowNotShownModallyIsHidden) {
    TestWindow window(QStringLiteral("plain"));
    window.show();
    window.Close();
    EXPECT_FALSE(window.isVisible());
    window.show();
    window.close(); // the close box
    EXPECT_FALSE(window.isVisible());
}

TEST(ClosingTest, WindowKeepsItsPlaceAndClientSize) {
    TestWindow window(QStringLiteral("placed"));
    window.show();
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_EQ(window.pos(), QPoint(100, 100));
    // Doubling the client size from 300x200 must leave the button at its stated geometry: controls
    // are neither laid out anew nor scaled.
    window.resize(600, 400);
    EXPECT_EQ(window.open->geometry(), QRect(20, 60, 100, 30));
    window.Close();
}

} // namespace
