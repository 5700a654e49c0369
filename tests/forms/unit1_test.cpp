// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/unit1.h"
#include "gui_helpers.h"
#include "program_fixture.h"

#include <QAccessible>
#include <QFontInfo>

#include <sys/stat.h>

namespace {

using RegistrationTest = ProgramTest;

// The numbers are whole pixels, so a change of the layout has to be made here as well. The focus
// checks start from the state in which the window first comes up.
TEST_F(RegistrationTest, WindowIsAsLaidOutWithEdit1SelectedInFocus) {
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Реєстрація"));
    EXPECT_EQ(Form1->pos(), QPoint(610, 62));
    EXPECT_EQ(Form1->size(), QSize(432, 240));
    // The corner and the width are pinned, the height of the box is not.
    EXPECT_EQ(Form1->Edit1->geometry().topLeft(), QPoint(40, 96));
    EXPECT_EQ(Form1->Edit1->width(), 357);
    EXPECT_EQ(Form1->Label1->pos(), QPoint(40, 36));
    EXPECT_EQ(Form1->Label1->Caption(), QStringLiteral("Введіть свою Фамілію Ім'я По-батькові"));
    // QFontInfo tells the size of the font that was really matched; the label's own QFont would
    // only repeat what was asked for.
    EXPECT_EQ(QFontInfo(Form1->Label1->font()).pixelSize(), 19);
    EXPECT_EQ(Form1->Button1->geometry(), QRect(44, 153, 108, 39));
    EXPECT_EQ(Form1->Button1->text(), QStringLiteral("Далі"));
    EXPECT_EQ(Form1->Button2->geometry(), QRect(227, 152, 117, 40));
    EXPECT_EQ(Form1->Button2->text(), QStringLiteral("Відмінити"));
    // Focus and the whole text selected together mean that the first key typed replaces "Edit1".
    EXPECT_TRUE(Form1->Edit1->hasFocus());
    EXPECT_EQ(Form1->Edit1->selectedText(), QStringLiteral("Edit1"));
    // Tab order: Edit1, Button1, Button2, and round again.
    QTest::keyClick(Form1->Edit1, Qt::Key_Tab);
    EXPECT_TRUE(Form1->Button1->hasFocus());
    QTest::keyClick(Form1->Button1, Qt::Key_Tab);
    EXPECT_TRUE(Form1->Button2->hasFocus());
    QTest::keyClick(Form1->Button2, Qt::Key_Tab);
    EXPECT_TRUE(Form1->Edit1->hasFocus());
}

// Sends each name through Button1 and reads it back from the greeting window while that is open.
// The click returns only when Form2 has closed, so the closure that reads and closes has to be
// queued before it.
TEST_F(RegistrationTest, NameReachesTheGreetingWindowUnchanged) {
    // The empty name and the one with doubled and outer blanks belong here because nothing may be
    // trimmed or refused.
    const QString names[] = {
        QStringLiteral("Edit1"),
        QString(),
        QStringLiteral("  Іван  Петренко  "),
        QStringLiteral("A&B"),
        // Markup of each kind is the name as written, never drawn as markup.
        QStringLiteral("<b>Іван</b> <font color=red>Петренко</font>"),
        QStringLiteral("<a href=\"file:///etc/passwd\">натисніть тут</a>"),
        QStringLiteral("<img src=\"/dev/zero\">"),
        QStringLiteral("<img src=\"pipe\">"),
        QStringLiteral("&lt;b&gt;"),
    };
    // Opening a FIFO that nobody writes to blocks the reader, so a label that took the name "pipe"
    // for an image to load would hang the test instead of passing.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    for (const QString& name : names) {
        if (name != QStringLiteral("Edit1")) // the first time untouched
            Form1->Edit1->setText(name);
        QString greeted;
        const auto later = runLater([&] {
            greeted = Form2->Label2->Caption();
            // Drawn, the name would read the images if it were markup.
            (void)Form2->grab();
            // Ends the showing of Form2 and with it the mouseClick below.
            Form2->close();
        });
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        EXPECT_EQ(greeted, name);
    }
}

// 4 letters and 8,000 accents go in, 4 letters and 30 accents come out. The cut falls on the run
// of combining characters, not on the length of the name as such.
TEST_F(RegistrationTest, NameOfThousandsOfAccentsIsGreetedWithThirty) {
    Form1->Edit1->setText("Іван" + QString(8'000, QChar(0x0301)));
    QString greeted;
    const auto later = runLater([&] {
        greeted = Form2->Label2->Caption();
        Form2->close();
    });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    EXPECT_EQ(greeted, "Іван" + QString(30, QChar(0x0301)));
}

TEST_F(RegistrationTest, EnterInTheEditBoxOpensNothingEnterOnDaliDoes) {
    // Button1 must not act as a default button for the edit box, and the key must not drop the
    // selection either.
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form1->Edit1->selectedText(), QStringLiteral("Edit1"));
    // Esc in the edit box does not close the window.
    QTest::keyClick(Form1->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(Form1->isVisible());
    QTest::keyClick(Form1->Edit1, Qt::Key_Tab);
    bool opened = false;
    const auto later = runLater([&] {
        // Noted while the window is up: by the time keyClick returns, Form2 is closed again.
        opened = Form2->isVisible();
        Form2->close();
    });
    QTest::keyClick(Form1->Button1, Qt::Key_Return);
    EXPECT_TRUE(opened);
}

// Two showings nested in one another. The click on Form1's button opens Form2, where inGreeting
// runs; the click in there opens Form3, where inTest runs. Each of these clicks returns when its
// window has closed, so the lines after it see the window beneath restored.
TEST_F(RegistrationTest, WindowsBeneathTakeNoInputAndGetTheirFocusBack) {
    directory.write("variant1.txt", "-Q\nA\n*1\n");
    const auto inGreeting = runLater([&] {
        EXPECT_TRUE(becomesActive(Form2));
        EXPECT_TRUE(Form2->Button1->hasFocus());
        // The registration window beneath: buttons, typing, close box.
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        QTest::keyClicks(Form1->Edit1, QStringLiteral("x"));
        // A window that has another shown modally over it must refuse even its close box.
        Form1->close();
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("Edit1"));
        const auto inTest = runLater([&] {
            EXPECT_TRUE(becomesActive(Form3));
            // With Form3 on top both windows beneath are blocked, not just the one that opened it.
            QTest::mouseClick(Form1->Button1, Qt::LeftButton);
            QTest::mouseClick(Form2->Button3, Qt::LeftButton);
            Form2->close();
            EXPECT_TRUE(Form2->isVisible());
            EXPECT_TRUE(Form3->IsShownModally());
            QTest::mouseClick(Form3->Button3, Qt::LeftButton);
        });
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        EXPECT_TRUE(becomesActive(Form2));
        EXPECT_TRUE(Form2->Button1->hasFocus());
        // Closing Form3 gives the input back to Form2 alone. Form1 stays disabled until Form2 has
        // closed too.
        EXPECT_FALSE(Form1->isEnabled());
        Form2->close();
    });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    EXPECT_TRUE(becomesActive(Form1));
    // The focus returns to the button that was pressed, not to Edit1, where it stood when the
    // window first opened.
    EXPECT_TRUE(Form1->Button1->hasFocus());
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(RegistrationTest, SecondDaliShowsTheNewName) {
    // The same name twice and then another one: the label has to be right both when the text did
    // not change between two openings and when it did.
    for (const QString& name :
         {QStringLiteral("Олена"), QStringLiteral("Олена"), QStringLiteral("Марія")}) {
        Form1->Edit1->setText(name);
        const auto later = runLater([&] {
            EXPECT_EQ(Form2->Label2->Caption(), name);
            QTest::mouseClick(Form2->Button3, Qt::LeftButton);
        });
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        EXPECT_FALSE(Form2->isVisible());
    }
}

// The second variant has keys 2 and 1. Keys count from 1 and items from 0, so the right picks are
// items 1 and 0, which give the score of 2 read at the end.
TEST_F(RegistrationTest, WholeTestThroughAllThreeWindows) {
    directory.write("variant2.txt", "-Q1\nA\nB\n*2\n-Q2\nC\nD\n*1\n");
    Form1->Edit1->setFocus();
    // The typed name takes the place of the selected "Edit1", as the greeting proves below.
    typeText(Form1->Edit1, QStringLiteral("Шевченко Тарас"));
    const auto inGreeting = runLater([&] {
        EXPECT_EQ(Form2->Label2->Caption(), QStringLiteral("Шевченко Тарас"));
        const auto inTest = runLater([&] {
            auto* chooser = Form3->RadioGroup1;
            QTest::mouseClick(chooser, Qt::LeftButton, {}, chooser->ItemRect(1).center());
            auto* answers = Form3->RadioGroup2;
            QTest::mouseClick(answers, Qt::LeftButton, {}, answers->ItemRect(1).center());
            QTest::mouseClick(Form3->Button1, Qt::LeftButton);
            QTest::mouseClick(answers, Qt::LeftButton, {}, answers->ItemRect(0).center());
            QTest::mouseClick(Form3->Button1, Qt::LeftButton);
            QTest::mouseClick(Form3->Button3, Qt::LeftButton);
        });
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
        // Form3 has closed by now, so Form2 takes input again and this click ends its own showing.
        QTest::mouseClick(Form2->Button3, Qt::LeftButton);
    });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    // Closed windows keep their contents, so the result can still be read from outside.
    EXPECT_EQ(Form3->Label1->Caption(), QStringLiteral("2"));
    EXPECT_FALSE(Form3->Button1->isEnabled());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form3->isVisible());
}

TEST_F(RegistrationTest, ScreenReadersSeeAFrameWhosePromptNamesTheEditBox) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Реєстрація"));
    // The prompt is told as the name of the edit box, so the window does not tell it a second time
    // as its description.
    EXPECT_TRUE(window->text(QAccessible::Description).isEmpty());
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(Form1->Edit1);
    EXPECT_EQ(edit->text(QAccessible::Name),
              QStringLiteral("Введіть свою Фамілію Ім'я По-батькові"));
    // What the box holds is told apart from what it is called.
    EXPECT_EQ(edit->textInterface()->text(0, 5), QStringLiteral("Edit1"));
    QAccessibleInterface* prompt = QAccessible::queryAccessibleInterface(Form1->Label1);
    // The link is asked for at the label's end: the prompt must name the edit box as the one thing
    // it labels.
    const auto labelled = prompt->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled[0].first, edit);
    // A change of prompt renames the box; nothing else is linked to it.
    Form1->Label1->SetCaption(QStringLiteral("&Ім'я"));
    // The & marks an access key and is not part of the name read out.
    EXPECT_EQ(edit->text(QAccessible::Name), QStringLiteral("Ім'я"));
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("Edit1"));
}

} // namespace
