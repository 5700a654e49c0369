// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_helpers.h"
#include "test_window.h"
#include "toolkit/application.h"
#include "toolkit/error_dialog.h"
#include "toolkit/qt_translation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

TEST(ErrorDialogTextTest, MessageGetsOneFullStopAndTheTwoLines) {
    EXPECT_EQ(ErrorDialogText(QStringLiteral("File not found")),
              QStringLiteral("File not found.\n\nPress OK to ignore and risk data corruption.\n"
                             "Press Abort to kill the program."));
    EXPECT_EQ(ErrorDialogText(QStringLiteral("Done.")),
              QStringLiteral("Done.\n\nPress OK to ignore and risk data corruption.\n"
                             "Press Abort to kill the program."));
    EXPECT_EQ(ErrorDialogText(QString()),
              QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                             "Press Abort to kill the program."));
}

// A window whose open button fails with the given message.
class FailingWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window.onOpen = [this] {
            ++failures;
            throw std::runtime_error("File not found");
        };
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { window.Close(); }

    TestWindow window{QStringLiteral("failing")};
    int failures = 0;
};

TEST_F(FailingWindowTest, DialogShowsTitleIconTextAndButtonsInOrder) {
    const auto later = runLater([&] {
        auto* dialog = qobject_cast<QMessageBox*>(openDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), Application->DisplayTitle());
        EXPECT_EQ(dialog->icon(), QMessageBox::Critical);
        EXPECT_EQ(dialog->text(), ErrorDialogText(QStringLiteral("File not found")));
        const auto buttons = dialog->buttons();
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_EQ(buttons[0]->text(), QStringLiteral("&OK"));
        EXPECT_EQ(buttons[1]->text(), QStringLiteral("Abort"));
        EXPECT_EQ(dialog->defaultButton(), buttons[0]);
        // The buttons stand left to right as listed.
        EXPECT_LT(buttons[0]->mapToGlobal(QPoint()).x(), buttons[1]->mapToGlobal(QPoint()).x());
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    QTest::mouseClick(window.open, Qt::LeftButton);
    EXPECT_EQ(failures, 1);
}

// The dialog's words are the program's own, not Qt's: with Qt's texts in
// Ukrainian, as the programs run, it reads exactly as without them.
TEST_F(FailingWindowTest, UnderQtsUkrainianTextsTheDialogStillReadsOkAndAbort) {
    const std::unique_ptr<QTranslator> translation(UseQtUkrainianTexts());
    ASSERT_NE(translation, nullptr) << "Qt's Ukrainian translation is not installed";
    const auto later = runLater([&] {
        auto* dialog = qobject_cast<QMessageBox*>(openDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), Application->DisplayTitle());
        EXPECT_EQ(dialog->text(), ErrorDialogText(QStringLiteral("File not found")));
        QStringList labels;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                labels << label->text();
        EXPECT_EQ(labels, QStringList{ErrorDialogText(QStringLiteral("File not found"))});
        QStringList buttons;
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            buttons << button->text();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("&OK"), QStringLiteral("Abort")}));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    QTest::mouseClick(window.open, Qt::LeftButton);
    EXPECT_EQ(failures, 1);
}

TEST_F(FailingWindowTest, OkEscAndTheCloseBoxEachGoOnWithTheWindowUsable) {
    const std::function<void(QWidget*)> answers[] = {
        [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); },
        [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
        [](QWidget* dialog) { dialog->close(); },
        [](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("OK")),
                              Qt::LeftButton);
        },
    };
    for (const auto& answer : answers) {
        const auto later = runLater([&] {
            ASSERT_NE(openDialog(), nullptr);
            answer(openDialog());
        });
        QTest::mouseClick(window.open, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(openDialog(), nullptr);
        // The window in front before the dialog is again, with its focus.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        EXPECT_EQ(QApplication::focusWidget(), window.open);
    }
    EXPECT_EQ(failures, 4);
    // Still usable: the edit box takes typing, the buttons take clicks.
    window.edit->setFocus();
    window.edit->clear();
    QTest::keyClicks(window.edit, QStringLiteral("ok"));
    EXPECT_EQ(window.edit->text(), QStringLiteral("ok"));
}

TEST_F(FailingWindowTest, FailureInAModalWindowKeepsItOpenAndTheOneBeneathDisabled) {
    TestWindow modal(QStringLiteral("modal"));
    int modalFailures = 0;
    modal.onOpen = [&] {
        ++modalFailures;
        throw std::runtime_error("Access denied");
    };
    window.onOpen = [&] { window.lastResult = modal.ShowModal(); };
    const auto inModal = runLater([&] {
        const auto escape = runLater([&] { QTest::keyClick(openDialog(), Qt::Key_Escape); });
        QTest::mouseClick(modal.open, Qt::LeftButton);
        EXPECT_TRUE(modal.IsShownModally());
        EXPECT_TRUE(modal.isVisible());
        EXPECT_FALSE(window.isEnabled());
        const auto enter = runLater([&] { QTest::keyClick(openDialog(), Qt::Key_Return); });
        QTest::mouseClick(modal.open, Qt::LeftButton);
        EXPECT_TRUE(modal.IsShownModally());
        modal.close();
    });
    QTest::mouseClick(window.open, Qt::LeftButton);
    EXPECT_EQ(modalFailures, 2);
    EXPECT_EQ(window.lastResult, mrCancel);
}

TEST_F(FailingWindowTest, DialogOfManyLinesOrWideLettersFitsTheScreenWithItsButtons) {
    const struct {
        QString message;
        bool shortened;
    } cases[] = {
        {QString(300, QChar(0x2028)), true},     // a line separator: 300 lines
        {QString(1000, QLatin1Char('w')), true}, // cut to the longest message shown
        {QString(400, QChar(0xFDFD)), false},    // one of the widest letters there are
    };
    for (const auto& testCase : cases) {
        const QString& message = testCase.message;
        const bool shortened = testCase.shortened;
        window.onOpen = [&] { throw std::runtime_error(message.toStdString()); };
        const auto later = runLater([&] {
            auto* dialog = qobject_cast<QMessageBox*>(openDialog());
            ASSERT_NE(dialog, nullptr);
            const QRect screen = dialog->screen()->availableGeometry();
            EXPECT_LE(dialog->width(), screen.width());
            EXPECT_TRUE(screen.contains(dialog->frameGeometry().topLeft()));
            EXPECT_LE(dialog->frameGeometry().bottom(), screen.bottom());
            for (const QAbstractButton* button : dialog->buttons())
                EXPECT_TRUE(screen.contains(QRect(button->mapToGlobal(QPoint()), button->size())));
            // Shortened around an ellipsis, the two lines on OK and Abort whole.
            EXPECT_EQ(dialog->text().contains(QChar(0x2026)), shortened);
            EXPECT_TRUE(dialog->text().endsWith(ErrorDialogText(QString())));
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        QTest::mouseClick(window.open, Qt::LeftButton);
    }
}

TEST_F(FailingWindowTest, UnbrokenRunWrapsWithinTheDialog) {
    // A key of byte 0s shows as a run of "␀" without a place to break.
    const QString run(300, QChar(0x2400));
    window.onOpen = [&] { throw std::runtime_error(run.toStdString()); };
    bool seen = false;
    const auto later = runLater([&] {
        auto* dialog = qobject_cast<QMessageBox*>(openDialog());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        const auto* label = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // Laid out as the label lays it out, its text stays within it.
        const QRect laidOut = label->fontMetrics().boundingRect(
            QRect(0, 0, label->width(), 100'000), Qt::TextWordWrap, label->text());
        EXPECT_LE(laidOut.width(), label->width());
        EXPECT_LE(label->geometry().right(), dialog->rect().right());
        EXPECT_EQ(QString(dialog->text()).remove(QChar(0x200B)), ErrorDialogText(run));
        // A screen reader reads the text without the places to break.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))
                      ->text(QAccessible::Name),
                  ErrorDialogText(run));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    QTest::mouseClick(window.open, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

TEST_F(FailingWindowTest, SilentFailureShowsNothing) {
    window.onOpen = [&] {
        ++failures;
        throw EAbort();
    };
    bool dialogShown = false;
    QTimer answer; // gone with the test, unlike a single shot
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QWidget* dialog = openDialog()) {
            dialogShown = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    answer.start(0);
    QTest::mouseClick(window.open, Qt::LeftButton);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(dialogShown);
}

} // namespace
