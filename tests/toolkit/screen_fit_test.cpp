// SPDX-License-Identifier: GPL-3.0-or-later
// Runs on a 1024x768 screen, where the registration and the test window at
// their stated places would reach beyond the right edge.
#include "forms/unit1.h"
#include "forms/unit2.h"
#include "forms/unit3.h"
#include "toolkit/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FittedFramePlaceTest, KeepsAFittingPlaceAndOtherwiseMovesJustEnough) {
    const QRect screen(0, 0, 1024, 768);
    const QRect belowAPanel(0, 30, 1024, 738);
    const struct {
        QRect frame;
        QRect available;
        QPoint place;
    } cases[] = {
        {{327, 129, 956, 485}, {0, 0, 1920, 1080}, {327, 129}}, // fits
        {{68, 129, 956, 485}, screen, {68, 129}},               // fits to the pixel
        {{327, 129, 956, 485}, screen, {68, 129}},              // beyond the right edge
        {{100, 500, 300, 300}, screen, {100, 468}},             // beyond the bottom edge
        {{900, 700, 300, 300}, screen, {724, 468}},             // beyond both
        {{-10, -5, 100, 100}, screen, {0, 0}},                  // beyond the left and top
        {{10, 10, 100, 100}, belowAPanel, {10, 30}},            // under a panel
        {{50, 50, 1100, 900}, screen, {0, 0}},                  // larger than the screen
        {{50, 50, 1100, 900}, belowAPanel, {0, 30}},
    };
    for (const auto& [frame, available, place] : cases)
        EXPECT_EQ(FittedFramePlace(frame, available), place)
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

class SmallScreenTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1024, 768));
    }

    static void showAndWait(QWidget* window) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    std::unique_ptr<TForm1> registration = std::make_unique<TForm1>();
    std::unique_ptr<TForm2> greeting = std::make_unique<TForm2>();
    std::unique_ptr<TForm3> test = std::make_unique<TForm3>();
};

TEST_F(SmallScreenTest, WindowsThatFitKeepTheirPlaceTheOthersMoveLeftJustEnough) {
    showAndWait(greeting.get());
    EXPECT_EQ(greeting->pos(), QPoint(149, 153));

    for (QWidget* window : {static_cast<QWidget*>(registration.get()), //
                            static_cast<QWidget*>(test.get())}) {
        const QSize size = window->size();
        const int statedTop = window->pos().y();
        showAndWait(window);
        EXPECT_EQ(window->frameGeometry().right(), 1023) << window->objectName().toStdString();
        EXPECT_EQ(window->pos().y(), statedTop);
        EXPECT_EQ(window->size(), size);
    }
    EXPECT_EQ(registration->size(), QSize(432, 240));
    EXPECT_EQ(test->size(), QSize(952, 458));
}

TEST_F(SmallScreenTest, LaterShowingsKeepWhereTheUserPutTheWindow) {
    showAndWait(test.get());
    test->move(500, 300); // partly beyond the right edge
    test->hide();
    showAndWait(test.get());
    EXPECT_EQ(test->pos(), QPoint(500, 300));
}

} // namespace
