// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil goes to another window and comes back while the name box holds
// the focus: the box has it again, with the caret and the selection as they
// were, so that typing goes on where it stopped and replaces nothing.
#include "forms/unit1.h"
#include "gui_helpers.h"
#include "program_fixture.h"

#include <QLineEdit>

namespace {

class WindowSwitchTest : public ProgramTest {
protected:
    // Another program's window in front, and the registration window back.
    void switchAwayAndBack() {
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(becomesActive(&other));
        EXPECT_FALSE(Form1->Edit1->hasFocus());
        Form1->activateWindow();
        ASSERT_TRUE(becomesActive(Form1));
        ASSERT_TRUE(Form1->Edit1->hasFocus());
    }
};

TEST_F(WindowSwitchTest, TypingGoesOnAtTheCaretAfterAWindowSwitch) {
    ASSERT_TRUE(Form1->Edit1->hasFocus());
    typeText(Form1->Edit1, QStringLiteral("Оля Петрівна"));
    for (int count = 0; count < 8; ++count)
        QTest::keyClick(Form1->Edit1, Qt::Key_Left);
    ASSERT_EQ(Form1->Edit1->cursorPosition(), 4);
    switchAwayAndBack();
    EXPECT_EQ(Form1->Edit1->selectedText(), QString());
    EXPECT_EQ(Form1->Edit1->cursorPosition(), 4);
    typeText(Form1->Edit1, QStringLiteral("Іванівна "));
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("Оля Іванівна Петрівна"));

    // The focus that comes by Tab after that selects the whole name again.
    QTest::keyClick(Form1->Edit1, Qt::Key_Tab);
    ASSERT_TRUE(Form1->Button1->hasFocus());
    QTest::keyClick(Form1->Button1, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(Form1->Edit1->hasFocus());
    EXPECT_EQ(Form1->Edit1->selectedText(), QStringLiteral("Оля Іванівна Петрівна"));
}

TEST_F(WindowSwitchTest, ASelectionStaysSelectedAfterAWindowSwitch) {
    // As the window opens: the whole text selected, which typing replaces.
    ASSERT_EQ(Form1->Edit1->selectedText(), QStringLiteral("Edit1"));
    switchAwayAndBack();
    EXPECT_EQ(Form1->Edit1->selectedText(), QStringLiteral("Edit1"));
    typeText(Form1->Edit1, QStringLiteral("Оля"));
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("Оля"));

    // A part of the name selected with Shift and the arrows.
    QTest::keyClick(Form1->Edit1, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(Form1->Edit1, Qt::Key_Left, Qt::ShiftModifier);
    switchAwayAndBack();
    EXPECT_EQ(Form1->Edit1->selectedText(), QStringLiteral("ля"));
    typeText(Form1->Edit1, QStringLiteral("ксана"));
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("Оксана"));
}

// A name of letters with more accents than the box keeps: what it shows
// stays as it was, the letters after the accents included.
TEST_F(WindowSwitchTest, ANameOfManyAccentsStaysAsShownAcrossAWindowSwitch) {
    const QString name = QStringLiteral("О") + QString(40, QChar(0x0301)) + QStringLiteral("ля");
    Form1->Edit1->selectAll();
    typeText(Form1->Edit1, name);
    const QString shown = Form1->Edit1->text();
    ASSERT_NE(shown, name);
    ASSERT_TRUE(shown.endsWith(QStringLiteral("ля")));
    switchAwayAndBack();
    EXPECT_EQ(Form1->Edit1->text(), shown);
}

} // namespace
