// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/failure_messages.h"
#include "forms/texts.h"
#include "forms/unit3.h"
#include "gui_helpers.h"
#include "toolkit/access_key.h"
#include "toolkit/activation.h"
#include "toolkit/application.h"
#include "toolkit/combining_bound.h"
#include "toolkit/error_dialog.h"
#include "toolkit/failure_message.h"
#include "working_directory.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

// Three questions of three, two and four answers; the keys are 2, 1 and 4.
constexpr const char* kThreeQuestions = "-Перше питання\nа\nб\nв\n*2\n"
                                        "-Друге питання\nг\nґ\n*1\n"
                                        "-Третє питання\nд\nе\nє\nж\n*4\n";

// The event goes to the group itself, at the middle of the item's rectangle. Items count from 0
// while the keys in the files count from 1, so the answer for *2 is item 1.
void clickItem(TRadioGroup* group, int32_t index) {
    QTest::mouseClick(group, Qt::LeftButton, {}, group->ItemRect(index).center());
}

// Reads the texts in the order shown; a group without items gives an empty list.
QStringList itemsOf(const TRadioGroup* group) {
    QStringList items;
    for (int32_t index = 0; index < group->ItemCount(); ++index)
        items << group->ItemText(index);
    return items;
}

// Presses the next-question button, which must fail, and answers the error
// dialog with Esc; returns the dialog's text.
QString pressIntoTheErrorDialog(TButton* button) {
    // Stays empty if no dialog comes up, which makes the callers' startsWith() checks fail.
    QString text;
    // Queued before the click, because the click does not return until the dialog has been
    // answered.
    const auto later = runLater([&] {
        if (auto* dialog = qobject_cast<QMessageBox*>(openDialog())) {
            text = dialog->text();
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return text;
}

// Works on a TForm3 of its own and drives it directly, without the two windows that come before it
// in the program.
class TestWindowTest : public testing::Test {
protected:
    // The reader has to be in place before a test brings a failure up. The window must be active
    // as well, since hasFocus() is false in a window that is not.
    void SetUp() override {
        // As the program sets it at start-up.
        Application->SetFailureMessageReader(EngineFailureMessage);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Declared before form, so it is made first and destroyed last: the window opens its variant
    // files by their bare names from here.
    TemporaryWorkingDirectory directory;
    TForm3 form;
};

TEST_F(TestWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Тест з фізики з теми \"Механічний рух\""));
    EXPECT_EQ(form.windowTitle().size(), 37);
    EXPECT_EQ(form.size(), QSize(952, 458));
    EXPECT_EQ(form.RadioGroup1->geometry(), QRect(136, 24, 290, 57));
    // In both groups the inner rectangle is 4 pixels narrower and 20 lower than the group: 290 - 4
    // = 286 and 57 - 20 = 37 here, 796 and 196 below.
    EXPECT_EQ(form.RadioGroup1->InnerRect().size(), QSize(286, 37));
    EXPECT_EQ(form.RadioGroup2->geometry(), QRect(48, 88, 800, 216));
    EXPECT_EQ(form.RadioGroup2->InnerRect().size(), QSize(796, 196));
    EXPECT_EQ(form.Button1->geometry(), QRect(104, 320, 119, 49));
    EXPECT_EQ(form.Button3->geometry(), QRect(656, 320, 120, 47));
    EXPECT_EQ(form.Label1->pos(), QPoint(520, 408));
    EXPECT_EQ(form.Label2->pos(), QPoint(320, 408));
    EXPECT_EQ(form.Label3->pos(), QPoint(640, 408));
    // The first text carries 34 trailing blanks. They make its button wider, and a click on them
    // counts as a click on the button.
    EXPECT_EQ(itemsOf(form.RadioGroup1),
              (QStringList{QStringLiteral("1 варіант") + QString(34, QLatin1Char(' ')),
                           QStringLiteral("2 варіант")}));
    // 9 characters of "1 варіант" and the 34 blanks.
    EXPECT_EQ(form.RadioGroup1->ItemText(0).size(), 43);
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Питання"));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("наступне питання"));
    EXPECT_EQ(form.Button3->text(), QStringLiteral("Відмінити"));
    EXPECT_EQ(form.Label1->Caption(), QStringLiteral("Label1"));
    EXPECT_EQ(form.Label2->Caption(), QStringLiteral("Результат тесту"));
    EXPECT_EQ(form.Label3->Caption(), QStringLiteral("балів"));
    // The controls can be found by their object names, too.
    for (const char* name :
         {"Button1", "Button3", "Label1", "Label2", "Label3", "RadioGroup1", "RadioGroup2"})
        EXPECT_NE(form.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // Nothing is picked, so the first control that takes the focus is Button1.
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), -1);
    EXPECT_TRUE(form.Button1->hasFocus());
}

// Goes through three questions with one wrong answer. Each press of Button1 scores the pick and
// brings the next question, and the last one brings the score.
TEST_F(TestWindowTest, WholeTestWithClicksAndKeys) {
    directory.write("variant1.txt", kThreeQuestions);
    clickItem(form.RadioGroup1, 0);
    // Picking a variant greys the chooser, so the pupil cannot change files in the middle of a
    // test.
    EXPECT_FALSE(form.RadioGroup1->isEnabled());
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Перше питання"));
    EXPECT_EQ(itemsOf(form.RadioGroup2), (QStringList{"а", "б", "в"}));
    // The first question leaves the score label as it was.
    EXPECT_EQ(form.Label1->Caption(), QStringLiteral("Label1"));

    // Right: "б", with the mouse on "а" and the arrow key down.
    clickItem(form.RadioGroup2, 0);
    QTest::keyClick(form.RadioGroup2, Qt::Key_Down);
    // The arrow key moves the pick along with it, so no further key is needed to choose "б".
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 1);
    QTest::keyClick(form.RadioGroup2, Qt::Key_Tab);
    ASSERT_TRUE(form.Button1->hasFocus());
    QTest::keyClick(form.Button1, Qt::Key_Space);
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Друге питання"));
    EXPECT_EQ(itemsOf(form.RadioGroup2), (QStringList{"г", "ґ"}));
    // The pick belongs to the question, so a new one starts without any.
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), -1);
    // During the test the label shows a raw line of the file: here the question after the one on
    // screen, its dash included, and one press later the file's last line, *4.
    EXPECT_EQ(form.Label1->Caption(), QStringLiteral("-Третє питання"));

    // Wrong: "ґ".
    clickItem(form.RadioGroup2, 1);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.Label1->Caption(), QStringLiteral("*4"));

    // Right: "ж", the last, reached by wrapping up from the first.
    clickItem(form.RadioGroup2, 0);
    QTest::keyClick(form.RadioGroup2, Qt::Key_Up);
    // Up from item 0 lands on item 3, the one that key 4 stands for.
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 3);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // "б" and "ж" were right and "ґ" was not, so 2 of 3.
    EXPECT_EQ(form.Label1->Caption(), QStringLiteral("2"));
    // The end greys the button only. The last question stays on show in a group that still takes
    // input.
    EXPECT_FALSE(form.Button1->isEnabled());
    EXPECT_TRUE(form.RadioGroup2->isEnabled());
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Третє питання"));
}

// The attempt must hang on a change of the chooser's pick and on nothing else. Clicks beside the
// items, a click on the item already picked, hiding, showing, greying and a new caption are tried
// in turn.
TEST_F(TestWindowTest, OnlyThePupilsFirstChangeOfPickStartsTheAttempt) {
    directory.write("variant1.txt", kThreeQuestions);
    directory.write("variant2.txt", "-Питання другого варіанта\nа\n*1\n");
    TRadioGroup* chooser = form.RadioGroup1;
    QTest::mouseClick(chooser, Qt::LeftButton, {}, QPoint(20, 5)); // the caption band
    QTest::mouseClick(chooser, Qt::LeftButton, {}, QPoint(1, 30)); // the frame
    // Neither click hit an item, so the window is as it was at first.
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Питання"));
    EXPECT_EQ(form.RadioGroup2->ItemCount(), 0);
    EXPECT_TRUE(chooser->isEnabled());

    // The blank stretch after "1 варіант" belongs to its button.
    const QRect first = chooser->ItemRect(0);
    // Three pixels inside the right end of the item, where its text has nothing but blanks.
    QTest::mouseClick(chooser, Qt::LeftButton, {}, QPoint(first.right() - 3, first.center().y()));
    EXPECT_EQ(chooser->ItemIndex(), 0);
    EXPECT_FALSE(chooser->isEnabled());
    // Without an attempt the presses below would fail into a dialog.
    ASSERT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Перше питання"));
    EXPECT_EQ(itemsOf(form.RadioGroup2), (QStringList{"а", "б", "в"}));

    // One question on, the right answer scored: an attempt started again
    // would bring the first question back and its score to 0.
    clickItem(form.RadioGroup2, 1);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Друге питання"));
    // Usable again (the window never does this), the chooser starts nothing
    // until the pupil changes its pick.
    chooser->setEnabled(true);
    clickItem(chooser, 0); // already picked
    // None of these steps changes the pick, so none may start the file over.
    chooser->hide();
    chooser->show();
    chooser->setEnabled(false);
    chooser->setEnabled(true);
    chooser->SetCaption(QStringLiteral("x"));
    EXPECT_EQ(chooser->ItemIndex(), 0);
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Друге питання"));
    clickItem(form.RadioGroup2, 0);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    clickItem(form.RadioGroup2, 3);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // Full marks prove that the first question's point was kept: a silent restart would have lost
    // it.
    EXPECT_EQ(form.Label1->Caption(), QStringLiteral("3"));

    // A change of pick starts the other variant.
    chooser->setEnabled(true);
    clickItem(chooser, 1);
    EXPECT_EQ(chooser->ItemIndex(), 1);
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Питання другого варіанта"));
    // The button was greyed when the first attempt ended, and a new attempt brings it back.
    EXPECT_TRUE(form.Button1->isEnabled());
}

// Both files exist, so opening the wrong one would show "перший" instead of failing in a dialog.
TEST_F(TestWindowTest, SecondVariantPassesIndexOne) {
    directory.write("variant1.txt", "-перший\nа\n*1\n");
    directory.write("variant2.txt", "-другий\nа\n*1\n");
    clickItem(form.RadioGroup1, 1);
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("другий"));
}

TEST_F(TestWindowTest, PressBeforeAVariantFailsAndTheWindowStaysUsable) {
    directory.write("variant1.txt", kThreeQuestions);
    // Enter right after the first opening presses the focused Button1.
    ASSERT_TRUE(form.Button1->hasFocus());
    // Filled in by the queued closure and left empty if there is no dialog.
    QString text;
    const auto later = runLater([&] {
        if (auto* dialog = qobject_cast<QMessageBox*>(openDialog())) {
            text = dialog->text();
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    QTest::keyClick(form.Button1, Qt::Key_Return);
    // The message ends with a full stop and a blank line, after which the dialog's own closing
    // words follow.
    EXPECT_TRUE(text.startsWith(QStringLiteral("File not open.\n\n"))) << text.toStdString();
    EXPECT_TRUE(form.RadioGroup1->isEnabled());
    // The failed press changes neither the chooser nor the label, so the test can still be started
    // as usual, as the next lines do.
    EXPECT_EQ(form.Label1->Caption(), QStringLiteral("Label1"));
    clickItem(form.RadioGroup1, 0);
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Перше питання"));
}

// There is no variant2.txt in the directory. The pick is made and the chooser greyed all the same;
// only the questions do not come.
TEST_F(TestWindowTest, MissingFileLeavesTheChooserGreyedWithItsPick) {
    QString text;
    const auto later = runLater([&] {
        if (auto* dialog = qobject_cast<QMessageBox*>(openDialog())) {
            text = dialog->text();
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    clickItem(form.RadioGroup1, 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("File not found.\n\n"))) << text.toStdString();
    EXPECT_FALSE(form.RadioGroup1->isEnabled());
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 1);
    EXPECT_TRUE(form.RadioGroup2->isEnabled());
    EXPECT_TRUE(form.Button1->isEnabled());
    // No file was opened, so a press fails in the same way as it does before a variant is picked.
    EXPECT_TRUE(pressIntoTheErrorDialog(form.Button1).startsWith(QStringLiteral("File not open.")));
}

// The first question is sound and the second has the key "x", so the failure comes with the press
// that brings the second question, not with the pick of the variant.
TEST_F(TestWindowTest, BadKeyShowsItsDialogAndTheTestGoesOn) {
    directory.write("variant1.txt", "-П1\nа\n*1\n-П2\nб\n*x\n-П3\nв\n*1\n");
    clickItem(form.RadioGroup1, 0);
    clickItem(form.RadioGroup2, 0);
    EXPECT_TRUE(pressIntoTheErrorDialog(form.Button1)
                    .startsWith(QStringLiteral("\"x\" is an invalid integer.")));
    clickItem(form.RadioGroup2, 0);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // After the failure the test goes on from the bad key: its text without the star comes up as
    // the one answer.
    EXPECT_EQ(itemsOf(form.RadioGroup2), QStringList{"x"});
}

// Texts a pupil could write into a question file to take the program over:
// markup of each kind, a link, images that Qt would read without end or
// block on. Each is shown as written, wherever it stands.
struct HostileText {
    // Printed with a failed check, to tell which of the texts it was.
    const char* kind;
    // A std::string and not a C string, because one of the texts holds a byte 0 in its middle.
    std::string bytes;
};

// The last text needs its length spelled out, or it would end at the byte 0: the 1, the zero and
// the eight characters of <b>2</b> are 10 bytes.
const HostileText kHostileTexts[] = {
    {"markup", "<b>x</b> <font color=red>y</font><br><h1>z</h1>"},
    {"link", "<a href=\"file:///etc/passwd\">натисніть тут</a>"},
    {"image of an endless device", "<img src=\"/dev/zero\">"},
    {"image of a FIFO", "<img src=\"pipe\">"},
    {"entity", "&lt;b&gt; &amp;"},
    {"byte 0", std::string("1\0<b>2</b>", 10)},
};

// The error dialog's message and how it is drawn, for the failure that a
// click on target brings up; answered with Esc.
struct DialogSeen {
    QString text;
    // AutoText until a dialog has been read, so a click that brings none up cannot pass for plain
    // text.
    Qt::TextFormat format = Qt::AutoText;
    // True when the dialog is no wider than the screen, does not stand out at the top or bottom,
    // and has its buttons wholly on the screen.
    bool fitsScreen = false;
};

// Takes the click as a function, so that a caller can bring the failure up in its own way. If no
// message box opens, the fields keep their first values and the caller's checks fail.
DialogSeen clickIntoTheErrorDialog(const std::function<void()>& click) {
    DialogSeen seen;
    const auto later = runLater([&] {
        auto* dialog = qobject_cast<QMessageBox*>(openDialog());
        if (dialog == nullptr)
            return;
        // As the pupil reads it: the zero-width spaces that let a long run
        // wrap are not seen.
        seen.text = dialog->text().remove(QChar(0x200B));
        seen.format = dialog->textFormat();
        // Drawn, the text would read the images if it were markup.
        (void)dialog->grab();
        // The available part of the screen, without panels and docks that would cover the dialog.
        const QRect screen = dialog->screen()->availableGeometry();
        // As wide as a small screen, the frame's edges may stand out of it.
        seen.fitsScreen = dialog->width() <= screen.width() &&
                          dialog->frameGeometry().top() >= screen.top() &&
                          dialog->frameGeometry().bottom() <= screen.bottom();
        // A button that is partly off the screen might be out of the pupil's reach. Its position
        // is relative to its parent, so it is first mapped to the screen.
        for (const QAbstractButton* button : dialog->buttons())
            seen.fitsScreen = seen.fitsScreen &&
                              screen.contains(QRect(button->mapToGlobal(QPoint()), button->size()));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Returns when the dialog has been closed by the Esc above, so seen is filled in by then.
    click();
    return seen;
}

TEST_F(TestWindowTest, HostileTextsAreShownAsWrittenInQuestionsAnswersAndTheScore) {
    // An image tag that names this FIFO would block whoever loads it, so text taken for markup
    // shows up as a test that hangs.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    for (const auto& [kind, bytes] : kHostileTexts) {
        // The score label shows the question line of the third question.
        directory.write("variant1.txt", "-" + bytes + "\n" + bytes + "\nплан\n*2\n-Q2\nб\n*1\n-" +
                                            bytes + "\nв\n*1");
        // The chooser is greyed after one pick, so each text gets a window of its own.
        TForm3 window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        clickItem(window.RadioGroup1, 0);
        // Converted with its length, to keep the byte 0 and what follows it.
        const QString written =
            QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        EXPECT_EQ(window.RadioGroup2->Caption(), written) << kind;
        EXPECT_EQ(itemsOf(window.RadioGroup2), (QStringList{written, "план"})) << kind;
        const QAccessibleInterface* group =
            QAccessible::queryAccessibleInterface(window.RadioGroup2);
        // A screen reader is given the caption without its access key marks, so the name differs
        // from the written text where that has & signs, as in the entity row.
        EXPECT_EQ(group->text(QAccessible::Name), WithoutAccessKeyMarks(written)) << kind;
        // "план" is the second answer and the key is 2. The press then brings the second question
        // and, in the score label, the line of the third.
        clickItem(window.RadioGroup2, 1);
        QTest::mouseClick(window.Button1, Qt::LeftButton);
        EXPECT_EQ(window.Label1->Caption(), "-" + written) << kind;
        // Drawn, the texts would read the images if they were markup.
        (void)window.grab();
    }
}

TEST_F(TestWindowTest, HostileKeyTextIsShownAsWrittenInThePlainTextDialog) {
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    for (const auto& [kind, bytes] : kHostileTexts) {
        // The ~ keeps the key from starting like a number, which matters for the text that begins
        // with a 1. It is the first question's key, so the pick of the variant already fails.
        directory.write("variant1.txt", "-Q\nа\n*~" + bytes + "\n-Q2\nб\n*1");
        TForm3 window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const DialogSeen seen = clickIntoTheErrorDialog([&] { clickItem(window.RadioGroup1, 0); });
        const QString written =
            QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                .replace(QChar(0), QChar(0x2400)); // a byte 0 shows as its symbol
        // ErrorDialogText() builds the whole text from the bare message, the full stop and the
        // closing words included.
        EXPECT_EQ(seen.text, ErrorDialogText("\"~" + written + "\" is an invalid integer")) << kind;
        // Set explicitly, since a message box left to AutoText would guess from the text whether
        // it is markup.
        EXPECT_EQ(seen.format, Qt::PlainText) << kind;
        EXPECT_TRUE(seen.fitsScreen) << kind;
    }
}

// The key is a number in form but far too long for one, and the message quotes it. The dialog has
// to shorten the quote and still be usable.
TEST_F(TestWindowTest, KeyOfTenMegabytesGivesADialogThatFitsTheScreen) {
    const std::string key(10'000'000, '7');
    directory.write("variant1.txt", "-Q\nа\n*" + key + "\n-Q2\nб\n*1");
    const DialogSeen seen = clickIntoTheErrorDialog([&] { clickItem(form.RadioGroup1, 0); });
    EXPECT_TRUE(seen.text.startsWith("\"7777")) << seen.text.left(20).toStdString();
    // The ellipsis stands where the key was cut. Its last digits and the words after them are
    // still there, so the cut is in the middle of the message.
    EXPECT_TRUE(seen.text.contains(QChar(0x2026)));
    EXPECT_TRUE(seen.text.contains("7777\" is an invalid integer.\n\n"));
    // The length is bound by the most that is shown of a message and the dialog's closing words,
    // with two characters to spare, whatever the size of the key.
    EXPECT_LE(seen.text.size(),
              kMostCharactersShownOfAMessage + ErrorDialogText(QString()).size() + 2);
    EXPECT_TRUE(seen.fitsScreen);
    // The question has reached the window although its key failed.
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Q"));
}

TEST_F(TestWindowTest, KeyOfManyLineBreaksIsCutInsideTheQuoteOnly) {
    // Paragraph separators make a line each: the dialog shortens the key
    // until it fits the screen, and keeps its own words whole.
    std::string key;
    // U+2029 starts a new line in the dialog but does not end a line of the file, so the 100,000
    // of them stay one key.
    for (int i = 0; i < 100'000; ++i)
        key += "\u2029";
    directory.write("variant1.txt", "-Q\nа\n*" + key + "\n-Q2\nб\n*1");
    const DialogSeen seen = clickIntoTheErrorDialog([&] { clickItem(form.RadioGroup1, 0); });
    EXPECT_TRUE(seen.fitsScreen);
    EXPECT_TRUE(seen.text.startsWith("\"" + QString(QChar(0x2029))))
        << seen.text.left(5).toStdString();
    // With an empty message ErrorDialogText() gives the closing words alone, so this compares the
    // whole end of the dialog's text.
    EXPECT_TRUE(seen.text.endsWith("\" is an invalid integer." + ErrorDialogText(QString())))
        << seen.text.right(120).toStdString();
    EXPECT_TRUE(seen.text.contains(QChar(0x2026)));
}

// Marks stacked without limit on one letter are costly to lay out, and here 200 answers have 8,200
// each.
TEST_F(TestWindowTest, AnswersOfThousandsOfAccentsShowThirtyOfThem) {
    std::string accents;
    for (int i = 0; i < 8'200; ++i)
        accents += "\xCC\x81"; // U+0301, the combining acute accent
    std::string content = "-Q\n";
    for (int answer = 0; answer < 200; ++answer)
        content += "a" + accents + "\n";
    directory.write("variant1.txt", content + "*1\n-Q2\nб\n*1");
    clickItem(form.RadioGroup1, 0);
    // An ASSERT, since the lines below read items 0 and 199.
    ASSERT_EQ(form.RadioGroup2->ItemCount(), 200);
    // The letter itself and as many accents in a row as are let through.
    const QString thirty = "a" + QString(kMostCombiningInARow, QChar(0x0301));
    EXPECT_EQ(form.RadioGroup2->ItemText(0), thirty);
    EXPECT_EQ(form.RadioGroup2->ItemText(199), thirty);
    clickItem(form.RadioGroup2, 0); // lands on one of the squeezed lines
    // 200 answers share 196 pixels, so the lines are a pixel high and the buttons overlap. The
    // click may therefore hit a neighbour, and the test asks just that some answer is picked.
    EXPECT_GE(form.RadioGroup2->ItemIndex(), 0);
}

TEST_F(TestWindowTest, ClosingAndReopeningKeepsTheAttempt) {
    // The fixture has shown the window without modality; it is hidden so that ShowModal() brings
    // it up itself.
    form.hide();
    directory.write("variant1.txt", kThreeQuestions);
    // ShowModal() blocks until the window closes, so what happens inside each showing is queued
    // before it. The first one answers a question rightly, picks an answer to the second and
    // leaves without pressing.
    const auto firstShowing = runLater([&] {
        clickItem(form.RadioGroup1, 0);
        clickItem(form.RadioGroup2, 1);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        clickItem(form.RadioGroup2, 0);
        QTest::mouseClick(form.Button3, Qt::LeftButton);
    });
    // Button3 closes the window with mrCancel.
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(form.isVisible());
    const auto secondShowing = runLater([&] {
        EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Друге питання"));
        // Even a pick that was not yet pressed is kept.
        EXPECT_EQ(form.RadioGroup2->ItemIndex(), 0);
        EXPECT_EQ(form.Label1->Caption(), QStringLiteral("-Третє питання"));
        EXPECT_FALSE(form.RadioGroup1->isEnabled());
        // Scores the pick made in the first showing. With the last question's item 3 that makes 3
        // points.
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        clickItem(form.RadioGroup2, 3);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        form.close(); // the close box
    });
    form.ShowModal();
    EXPECT_EQ(form.Label1->Caption(), QStringLiteral("3"));
    // The finished state is kept as well: a reopened window does not offer the test again.
    const auto thirdShowing = runLater([&] {
        EXPECT_FALSE(form.Button1->isEnabled());
        EXPECT_EQ(form.Label1->Caption(), QStringLiteral("3"));
        form.close();
    });
    form.ShowModal();
}

// Calls the window directly, without a file, because the case is about the window and not about
// reading.
TEST_F(TestWindowTest, QuestionWithoutAnswersShowsItsCaptionAlone) {
    form.SetQuestionText("Питання без відповідей");
    // A click at the place where answers would stand must find no item.
    QTest::mouseClick(form.RadioGroup2, Qt::LeftButton, {}, form.RadioGroup2->InnerRect().center());
    EXPECT_EQ(form.RadioGroup2->ItemCount(), 0);
    // -1 means that no answer is picked, also when there is none to pick.
    EXPECT_EQ(form.PickedAnswer(), -1);
    EXPECT_EQ(form.RadioGroup2->Caption(), QStringLiteral("Питання без відповідей"));
    form.ClearAnswers(); // clearing an empty list changes nothing
    EXPECT_EQ(form.PickedAnswer(), -1);
}

TEST_F(TestWindowTest, AnswersFillTheGroupWithoutAScrollBar) {
    const QRect inner = form.RadioGroup2->InnerRect();
    // The inner height is 196 pixels, so 200 is the one count with less than a pixel for each
    // line.
    for (const int count : {1, 3, 20, 200}) {
        // Without this the answers of the counts before would add up.
        form.ClearAnswers();
        for (int index = 0; index < count; ++index)
            form.AddAnswer("відповідь " + std::to_string(index));
        // The lines share the height: the buttons' centres run evenly down
        // the group. In whole pixels a line's ends lie under a pixel above
        // their even share and a button sits in its line to half a pixel,
        // so its exact centre (QRect::center rounds down) is under 1.5 px
        // from the line's even centre, whatever height the font gives it.
        const double line = static_cast<double>(inner.height()) / count;
        for (int index = 0; index < count; ++index) {
            const QRect button = form.RadioGroup2->ItemRect(index);
            // A margin of 6 pixels on the left. The same on the right makes the widest item 12
            // narrower than the group's inside.
            EXPECT_EQ(button.left(), inner.left() + 6);
            if (index > 0) {
                // Equal tops are allowed here; a line must just not start above the one before it.
                EXPECT_GE(button.top(), form.RadioGroup2->ItemRect(index - 1).top());
            }
            if (count <= inner.height()) {
                // For 3 answers a line is 196 / 3 = 65.33 pixels, which puts the centres 32.67, 98
                // and 163.33 pixels below the top of the inside.
                EXPECT_NEAR(button.top() + button.height() / 2.0,
                            inner.top() + (index + 0.5) * line, 1.5)
                    << index << " of " << count;
            }
        }
        const QRect first = form.RadioGroup2->ItemRect(0);
        const QRect last = form.RadioGroup2->ItemRect(count - 1);
        if (count > inner.height()) {
            // One pixel a line: the lines past the bottom are cut off.
            EXPECT_EQ(form.RadioGroup2->ItemRect(1).top() - first.top(), 1);
            EXPECT_GT(last.center().y(), inner.bottom());
        }
        // Answers that do not fit are squeezed or cut off, and nothing scrolls.
        EXPECT_TRUE(form.RadioGroup2->findChildren<QScrollBar*>().isEmpty());
        EXPECT_EQ(form.RadioGroup2->size(), QSize(800, 216));
    }
}

TEST_F(TestWindowTest, LongTextsAreCutNotWrapped) {
    const std::string longText(400, 'w');
    form.SetQuestionText(longText);
    form.AddAnswer(longText);
    form.AddAnswer("коротка");
    const QRect inner = form.RadioGroup2->InnerRect();
    // 796 - 12 = 784 pixels: the long text fills the line between its margins, while the short one
    // below keeps its own width.
    EXPECT_EQ(form.RadioGroup2->ItemRect(0).width(), inner.width() - 12);
    EXPECT_LT(form.RadioGroup2->ItemRect(1).width(), inner.width() - 12);
    // Equal heights show that the long text did not wrap onto a second line.
    EXPECT_EQ(form.RadioGroup2->ItemRect(0).height(), form.RadioGroup2->ItemRect(1).height());
    EXPECT_EQ(form.RadioGroup2->size(), QSize(800, 216));

    form.SetScoreLabel(longText);
    EXPECT_EQ(form.Label1->pos(), QPoint(520, 408));
    // 432 pixels are left to the right of the label's corner.
    EXPECT_GT(form.Label1->width(), 952 - 520); // runs past the window's edge, which cuts it
    // Label2 is a short single line, so the same height means a single line here too.
    EXPECT_EQ(form.Label1->height(), form.Label2->height());
}

TEST_F(TestWindowTest, HugeLineCostsNoMoreThanALongOne) {
    // 64 MiB of one letter. Laid out in full it would take the window far too long, so the
    // controls must be given the start of it only.
    const std::string huge(64 * 1024 * 1024, 'w');
    form.SetQuestionText(huge);
    form.AddAnswer(huge);
    form.SetScoreLabel(huge);
    form.RadioGroup2->repaint();
    EXPECT_EQ(form.RadioGroup2->ItemRect(0).width(), form.RadioGroup2->InnerRect().width() - 12);
    EXPECT_GT(form.Label1->width(), 952 - 520);
    // Only what a screen could show goes into the controls.
    const auto shown = static_cast<qsizetype>(kLineStartKept);
    // The limit counts bytes and size() counts UTF-16 units. For a text of "w" the two are the
    // same, so they can be compared directly.
    EXPECT_LE(form.Label1->Caption().size(), shown);
    EXPECT_LE(form.RadioGroup2->Caption().size(), shown);
    EXPECT_LE(form.RadioGroup2->ItemText(0).size(), shown);
}

TEST_F(TestWindowTest, BytesNotOfUtf8ShowAsReplacementMarksButACharacterSplitByTheCutIsLeftOut) {
    // Let K be kLineStartKept. K - 1 letters and a lone \xD0 make K bytes, so nothing is cut and
    // the broken byte shows as U+FFFD. K - 1 letters and the two bytes of "Ж" make K + 1: the cut
    // would split the letter, so it is left out. With K - 2 letters "Ж" just fits and the "y"
    // goes. \xFF cannot begin a character, so at the cut it counts as broken, not as split.
    const struct {
        std::string bytes;
        QString shown;
    } cases[] = {
        // A line that ends in the middle of a character is not cut: its
        // file is broken there, as the checker tells.
        {"E\xD0", QStringLiteral("E\uFFFD")},
        {std::string(kLineStartKept - 2, 'x') + "\xD0",
         QString(kLineStartKept - 2, u'x') + u'\uFFFD'},
        {std::string(kLineStartKept - 1, 'x') + "\xD0",
         QString(kLineStartKept - 1, u'x') + u'\uFFFD'},
        // Only a line longer than what shows is cut.
        {std::string(kLineStartKept - 1, 'x') + "Ж", QString(kLineStartKept - 1, u'x')},
        {std::string(kLineStartKept - 2, 'x') + "Жy", QString(kLineStartKept - 2, u'x') + "Ж"},
        {std::string(kLineStartKept - 3, 'x') + "\xF0\x9F\x98\x80",
         QString(kLineStartKept - 3, u'x')},
        {std::string(kLineStartKept - 1, 'x') + "\xFFy",
         QString(kLineStartKept - 1, u'x') + u'\uFFFD'},
    };
    for (const auto& [bytes, shown] : cases) {
        // The answers pile up in the group, so the one just added is the last item.
        form.AddAnswer(bytes);
        EXPECT_EQ(form.RadioGroup2->ItemText(form.RadioGroup2->ItemCount() - 1), shown)
            << bytes.substr(0, 10);
    }
}

TEST_F(TestWindowTest, BurstOfTenThousandClicksEndsWithTheRightScore) {
    // 2,500 questions of two answers, keyed 1 and 2 in turn; the pupil picks
    // the first answer always, and presses once more without a pick in between.
    std::string content;
    // Question 0 has key 1, question 1 key 2, and so on. The first answer is right for the even
    // numbers, that is for 1,250 of the 2,500.
    for (int question = 0; question < 2500; ++question)
        content +=
            "-П" + std::to_string(question) + "\nа\nб\n*" + std::to_string(question % 2 + 1) + "\n";
    directory.write("variant1.txt", content);
    clickItem(form.RadioGroup1, 0);
    // The pick of the variant is the first click.
    int clicks = 1;
    // Ends when the last press greys the button. The bound keeps a button that stays enabled from
    // looping for ever.
    while (form.Button1->isEnabled() && clicks < 20000) {
        QTest::mouseClick(form.Button1, Qt::LeftButton); // nothing picked: nothing happens
        clickItem(form.RadioGroup2, 0);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        clicks += 3;
    }
    // 2,500 rounds of 3 clicks and the first one make 7,501, so fewer would mean that a press
    // without a pick had moved the test on.
    EXPECT_GE(clicks, 7500);
    EXPECT_EQ(form.Label1->Caption(), QStringLiteral("1250"));
    EXPECT_FALSE(form.Button1->isEnabled());
}

// A group joins the tab order when it has a pick and is enabled. The test walks the ring first
// with neither group in it and then with the answers in and the greyed chooser still out.
TEST_F(TestWindowTest, TabVisitsOnlyPickedLiveGroups) {
    directory.write("variant1.txt", kThreeQuestions);
    // Nothing picked: Tab goes between the two buttons only.
    QTest::keyClick(form.Button1, Qt::Key_Tab);
    EXPECT_TRUE(form.Button3->hasFocus());
    QTest::keyClick(form.Button3, Qt::Key_Tab);
    EXPECT_TRUE(form.Button1->hasFocus());
    QTest::keyClick(form.Button1, Qt::Key_Right); // arrows move as Tab does
    EXPECT_TRUE(form.Button3->hasFocus());

    clickItem(form.RadioGroup1, 0); // greys the chooser
    // A click on an item gives the group the focus as well as the pick.
    clickItem(form.RadioGroup2, 2);
    EXPECT_TRUE(form.RadioGroup2->hasFocus());
    QTest::keyClick(form.RadioGroup2, Qt::Key_Return); // does nothing
    EXPECT_TRUE(form.RadioGroup2->hasFocus());
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 2);
    QTest::keyClick(form.RadioGroup2, Qt::Key_Down); // wraps to the first
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 0);
    // Tab leaves the group as a whole; the arrow keys are for moving inside it.
    QTest::keyClick(form.RadioGroup2, Qt::Key_Tab);
    EXPECT_TRUE(form.Button1->hasFocus());
    QTest::keyClick(form.Button1, Qt::Key_Tab);
    QTest::keyClick(form.Button3, Qt::Key_Tab); // wraps past the greyed chooser
    EXPECT_TRUE(form.RadioGroup2->hasFocus());
    QTest::keyClick(form.RadioGroup2, Qt::Key_Tab, Qt::ShiftModifier);
    // Going backwards the greyed chooser is passed over too.
    EXPECT_TRUE(form.Button3->hasFocus());
}

TEST_F(TestWindowTest, DisablingAGroupKeepsItsPickAndTakesItsFocus) {
    form.AddAnswer("а");
    form.AddAnswer("б");
    clickItem(form.RadioGroup2, 1);
    ASSERT_TRUE(form.RadioGroup2->hasFocus());
    form.SetAnswersEnabled(false);
    // A disabled group must not hold the focus, or the keys would go to a control that ignores
    // them.
    EXPECT_FALSE(form.RadioGroup2->hasFocus());
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 1);
    clickItem(form.RadioGroup2, 0); // takes no input
    // The key is sent straight to the group, so it is the disabled state that has to stop it, not
    // the lack of focus.
    QTest::keyClick(form.RadioGroup2, Qt::Key_Up);
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 1);
    form.SetAnswersEnabled(true);
    clickItem(form.RadioGroup2, 0);
    // The group takes input again once it is enabled.
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 0);
}

TEST_F(TestWindowTest, ScreenReadersSeePanelsOfRadioButtons) {
    directory.write("variant1.txt", kThreeQuestions);
    // Fetched once and used on after the pick: the interface has to follow the group's state, not
    // a copy of it.
    QAccessibleInterface* chooser = QAccessible::queryAccessibleInterface(form.RadioGroup1);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->role(), QAccessible::Grouping);
    EXPECT_EQ(chooser->text(QAccessible::Name), QStringLiteral("Вибір варіанту"));
    // The children a screen reader sees are the items, one for each.
    ASSERT_EQ(chooser->childCount(), 2);
    QAccessibleInterface* second = chooser->child(1);
    EXPECT_EQ(second->role(), QAccessible::RadioButton);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("2 варіант"));
    EXPECT_EQ(chooser->indexOfChild(second), 1);
    EXPECT_FALSE(second->state().checked);
    EXPECT_FALSE(second->state().disabled);

    clickItem(form.RadioGroup1, 0);
    EXPECT_TRUE(chooser->child(0)->state().checked);
    // Greying the group shows on its items as well, while the pick stays readable.
    EXPECT_TRUE(chooser->child(0)->state().disabled);
    QAccessibleInterface* answers = QAccessible::queryAccessibleInterface(form.RadioGroup2);
    EXPECT_EQ(answers->text(QAccessible::Name), QStringLiteral("Перше питання"));
    ASSERT_EQ(answers->childCount(), 3);
    EXPECT_EQ(answers->child(2)->text(QAccessible::Name), QStringLiteral("в"));
    const QRect third = answers->child(2)->rect();
    // rect() and childAt() both use screen coordinates, so the middle of an item must lead back to
    // that item.
    EXPECT_EQ(answers->childAt(third.center().x(), third.center().y()), answers->child(2));
    clickItem(form.RadioGroup2, 1);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // The same interface now tells the second question's two answers, where it told three before.
    EXPECT_EQ(answers->childCount(), 2);
    EXPECT_EQ(answers->child(0)->text(QAccessible::Name), QStringLiteral("г"));
}

TEST_F(TestWindowTest, ScreenReadersHearEachNewQuestionWithItsAnswersAndTheResult) {
    directory.write("variant1.txt", "-Перше &питання\nа\nб\n*2\n-Друге\nв\n*1\n");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name),
              QStringLiteral("Тест з фізики з теми \"Механічний рух\""));
    // There is nothing to announce until a question has been shown.
    EXPECT_EQ(form.Announcement(), nullptr);
    // Counted before the announcement exists, so that its arrival can be seen as exactly one child
    // more.
    const int controls = window->childCount();

    clickItem(form.RadioGroup1, 0);
    QAccessibleInterface* announcement = form.Announcement();
    ASSERT_NE(announcement, nullptr);
    EXPECT_EQ(announcement->role(), QAccessible::Notification);
    // The access key mark is left out of what is read aloud.
    EXPECT_EQ(announcement->text(QAccessible::Name), QStringLiteral("Перше питання"));
    EXPECT_EQ(announcement->text(QAccessible::Description), QStringLiteral("а\nб"));
    // A child of the window with no place on screen.
    EXPECT_EQ(window->childCount(), controls + 1);
    EXPECT_EQ(window->child(controls), announcement);
    // It comes after the controls, so their indices stay as they were.
    EXPECT_EQ(window->indexOfChild(announcement), controls);
    EXPECT_EQ(announcement->parent(), window);
    // An empty rectangle, since the announcement is there to be heard and not to be found on the
    // screen.
    EXPECT_TRUE(announcement->rect().isEmpty());

    QTest::mouseClick(form.Button1, Qt::LeftButton); // nothing picked: nothing new
    EXPECT_EQ(announcement->text(QAccessible::Name), QStringLiteral("Перше питання"));
    clickItem(form.RadioGroup2, 1);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(announcement->text(QAccessible::Name), QStringLiteral("Друге"));
    EXPECT_EQ(announcement->text(QAccessible::Description), QStringLiteral("в"));
    clickItem(form.RadioGroup2, 0);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // The two label texts with the score between them, read as one sentence. Both answers were
    // right, hence 2.
    EXPECT_EQ(announcement->text(QAccessible::Name), QStringLiteral("Результат тесту 2 балів"));
    // One announcement object serves the whole test and changes its texts, so the pointer taken at
    // the first question is still good.
    EXPECT_EQ(form.Announcement(), announcement);
}

TEST_F(TestWindowTest, ScreenReadersHearTheQuestionOrTheResultAgainWhenTheWindowComesBack) {
    directory.write("variant1.txt", "-Перше питання\nа\nб\n*2\n-Друге\nв\n*1\n");
    // What the window tells last, after a blank message that stands for
    // whatever was told before.
    const auto toldLast = [this] {
        // Joins name and description with " / ". A blanked announcement thus gives " / " and none
        // at all an empty string, which keeps the two cases apart.
        QAccessibleInterface* announcement = form.Announcement();
        return announcement == nullptr ? QString()
                                       : announcement->text(QAccessible::Name) + " / " +
                                             announcement->text(QAccessible::Description);
    };
    // Blanks the announcement, then hides, shows and activates the window. Whatever toldLast()
    // finds afterwards must have been told because the window came back.
    const auto reopen = [this] {
        if (form.Announcement() != nullptr)
            form.Announce(QString(), QString());
        form.hide();
        form.show(); // as a modal showing does
        MakeActiveWindow(&form);
        // Activation reaches the window as an event, which has to be handled before the result is
        // looked at.
        QCoreApplication::processEvents();
    };

    reopen(); // before a variant there is nothing to tell
    EXPECT_EQ(form.Announcement(), nullptr);
    clickItem(form.RadioGroup1, 0);
    reopen();
    EXPECT_EQ(toldLast(), QStringLiteral("Перше питання / а\nб"));
    // Active all along, the window tells nothing more.
    form.Announce(QString(), QString());
    form.activateWindow();
    QCoreApplication::processEvents();
    // Still the blank message: asking an active window to become active is no coming back.
    EXPECT_EQ(toldLast(), QStringLiteral(" / "));

    clickItem(form.RadioGroup2, 1);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    reopen();
    EXPECT_EQ(toldLast(), QStringLiteral("Друге / в"));
    clickItem(form.RadioGroup2, 0);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    reopen();
    // The result has no answers to list, so the part after the slash is empty.
    EXPECT_EQ(toldLast(), QStringLiteral("Результат тесту 2 балів / "));
}

TEST_F(TestWindowTest, AnnouncedAnswersStopAfterAFewThousandCharacters) {
    std::string file = "-Q\n";
    for (int index = 0; index < 2000; ++index)
        file += std::string(100, 'a') + "\n";
    directory.write("variant1.txt", file + "*1\n");
    clickItem(form.RadioGroup1, 0);
    // The group gets all 2,000 answers; it is the spoken list alone that is cut.
    ASSERT_EQ(form.RadioGroup2->ItemCount(), 2000);
    const QString details = form.Announcement()->text(QAccessible::Description);
    // The answers make 2,000 times 101 characters with their line feeds. The margin of 200 leaves
    // room for one whole answer beyond 4,096 and for the closing mark.
    EXPECT_LT(details.size(), 4096 + 200);
    // The mark stands on a line of its own, so no answer sounds as if it ended in dots.
    EXPECT_TRUE(details.endsWith(QStringLiteral("\n…")));
    EXPECT_TRUE(details.startsWith(QString(100, QLatin1Char('a')) + QLatin1Char('\n')));
}

TEST_F(TestWindowTest, ScreenReadersReviewAGroupsCaptionCharacterByCharacter) {
    form.RadioGroup2->SetCaption(QStringLiteral("&Що таке траєкторія руху?"));
    QAccessibleTextInterface* caption =
        QAccessible::queryAccessibleInterface(form.RadioGroup2)->textInterface();
    ASSERT_NE(caption, nullptr);
    // The 24 characters leave out the & in front, and the offsets below count without it.
    EXPECT_EQ(caption->characterCount(), 24);
    EXPECT_EQ(caption->text(0, 3), QStringLiteral("Що "));
    const QRect first = caption->characterRect(0), second = caption->characterRect(1);
    // Mapped to the screen, because characterRect() answers in screen coordinates.
    const QRect group(form.RadioGroup2->mapToGlobal(QPoint(0, 0)), form.RadioGroup2->size());
    EXPECT_TRUE(group.contains(first));
    // The characters stand side by side without a gap. QRect::right() is the last pixel inside,
    // hence the + 1.
    EXPECT_EQ(second.left(), first.right() + 1);
    EXPECT_EQ(second.top(), group.top());
    // The way back from a point to a character has to agree with the rectangles.
    EXPECT_EQ(caption->offsetAtPoint(second.center()), 1);
    // Valid offsets run from 0 to 23. The end of the text, 24, has no character and so an empty
    // rectangle.
    EXPECT_TRUE(caption->characterRect(24).isEmpty());
    // What the group's edge cuts off is nowhere on screen.
    form.RadioGroup2->SetCaption(QString(400, QLatin1Char('m')));
    // 400 letters "m" are far wider than the group's 800 pixels, so the last of them is cut off
    // while the first is still in view.
    EXPECT_TRUE(caption->characterRect(399).isEmpty());
    EXPECT_LE(caption->characterRect(0).right(), group.right());
}

} // namespace
