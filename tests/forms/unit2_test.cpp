// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/unit2.h"
#include "gui_helpers.h"
#include "program_fixture.h"

#include <QAccessible>
#include <QFontInfo>

#include <cstdlib>

namespace {

using GreetingTest = ProgramTest;

TEST_F(GreetingTest, WindowIsAsLaidOut) {
    EXPECT_EQ(Form2->windowTitle(), QStringLiteral("Початок тесту"));
    EXPECT_EQ(Form2->pos(), QPoint(149, 153));
    EXPECT_EQ(Form2->size(), QSize(390, 295));
    // 149 + 390 = 539, which is left of Form1's 610.
    EXPECT_LT(Form2->pos().x() + Form2->width(), Form1->pos().x()); // beside, not over
    EXPECT_EQ(Form2->Label1->pos(), QPoint(120, 32));
    EXPECT_EQ(Form2->Label1->Caption(), QStringLiteral("Шановний учень"));
    EXPECT_EQ(Form2->Label2->pos(), QPoint(176, 80));
    EXPECT_EQ(Form2->Label2->font(), Form2->font()); // the window font
    EXPECT_EQ(Form2->Label3->pos(), QPoint(96, 128));
    EXPECT_EQ(Form2->Label3->Caption(), QStringLiteral("Будете проходити тест?"));
    EXPECT_EQ(Form2->Button1->geometry(), QRect(80, 180, 96, 40));
    EXPECT_EQ(Form2->Button1->text(), QStringLiteral("Тест з фізики"));
    EXPECT_EQ(Form2->Button3->geometry(), QRect(232, 180, 91, 40));
    EXPECT_EQ(Form2->Button3->text(), QStringLiteral("Відмінити"));
    // The first pair spells out its type with QWidget*, so that labels and buttons can share one
    // list.
    for (const auto& [widget, pixels] : {std::pair<QWidget*, int>{Form2->Label1, 19},
                                         {Form2->Label3, 19},
                                         {Form2->Button1, 16},
                                         {Form2->Button3, 16}}) {
        // The size of the font as matched, in pixels, hence QFontInfo.
        EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), pixels)
            << widget->objectName().toStdString();
        // The family asked for, not the one matched, so this holds on a machine without that font
        // too.
        EXPECT_EQ(widget->font().family(), QStringLiteral("Times New Roman"));
    }
}

TEST_F(GreetingTest, QuestionIsRedOnTheLightColourExactlyOverItsText) {
    TLabel* question = Form2->Label3;
    // The label is exactly as large as its text on one line, so its background ends where the text
    // does.
    EXPECT_EQ(question->size(),
              question->fontMetrics().size(Qt::TextSingleLine, question->Caption()));
    const QImage image = question->grab().toImage();
    const QColor light = Form2->palette().color(QPalette::Midlight);
    // The palette keeps 16 bits a channel, the picture 8.
    const auto isLight = [&](QRgb pixel) {
        // Rounding 16 bits down to 8 can differ by a step, hence the tolerance of 1 in each
        // channel.
        return std::abs(qRed(pixel) - light.red()) <= 1 &&
               std::abs(qGreen(pixel) - light.green()) <= 1 &&
               std::abs(qBlue(pixel) - light.blue()) <= 1;
    };
    // Two opposite corners, which the letters leave free, stand for the whole background.
    EXPECT_TRUE(isLight(image.pixel(0, 0)));
    EXPECT_TRUE(isLight(image.pixel(image.width() - 1, image.height() - 1)));
    // Counts the pixels of exactly full red. Blended edges of letters do not count, so the bar of
    // 20 is set low.
    int red = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            red += QColor(image.pixel(x, y)) == QColor(255, 0, 0);
    EXPECT_GT(red, 20);
    // Outside it, the window's own colour.
    const QImage window = Form2->grab(QRect(90, 128, 4, 4)).toImage();
    // The patch covers x from 90 to 93, left of the label, which begins at 96.
    EXPECT_EQ(QColor(window.pixel(1, 1)), Form2->palette().color(QPalette::Window));
}

TEST_F(GreetingTest, NameLabelRefitsWhenSetAndIsCutAtTheWindowsEdge) {
    TLabel* name = Form2->Label2;
    name->SetCaption(QStringLiteral("Ан"));
    // Kept for the last check, where the empty caption must come out narrower than these two
    // letters.
    const int shortWidth = name->width();
    name->SetCaption(QStringLiteral("Ковальчук-Дорошенко Олександра Володимирівна, 7-А клас"));
    // From x = 176 there are 214 pixels left in a window of 390, so this name runs past the edge.
    EXPECT_GT(name->width(), 390 - 176);
    EXPECT_EQ(name->pos(), QPoint(176, 80));
    // The long name must neither stretch the window nor push the label below it.
    EXPECT_EQ(Form2->size(), QSize(390, 295));
    EXPECT_EQ(Form2->Label3->pos(), QPoint(96, 128));
    name->SetCaption(QStringLiteral("А&Б"));
    // The & is an access key mark, drawn as an underline, and takes no width of its own: the label
    // is as wide as the two letters.
    EXPECT_EQ(name->width(),
              name->fontMetrics().size(Qt::TextSingleLine, QStringLiteral("АБ")).width());
    name->SetCaption(QString());
    // An emptied label shrinks again and keeps nothing of the long name's width.
    EXPECT_LT(name->width(), shortWidth);
}

TEST_F(GreetingTest, FocusComesBackToTheButtonThatClosedIt) {
    // First opening: "Тест з фізики". Closed by "Відмінити" with Enter, it
    // opens with "Відмінити" focused, so that Enter closes it again.
    for (int opening = 0; opening < 2; ++opening) {
        const auto later = runLater([&, opening] {
            EXPECT_TRUE(becomesActive(Form2));
            if (opening == 0) {
                EXPECT_TRUE(Form2->Button1->hasFocus());
                QTest::keyClick(Form2->Button1, Qt::Key_Escape); // nothing
                EXPECT_TRUE(Form2->isVisible());
                // The arrow moves the focus from one button to the next, as Tab would.
                QTest::keyClick(Form2->Button1, Qt::Key_Right);
            }
            // In the first round the arrow key has brought the focus here. In the second it is
            // here from the start, kept from the last closing.
            EXPECT_TRUE(Form2->Button3->hasFocus());
            QTest::keyClick(Form2->Button3, Qt::Key_Return);
        });
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        EXPECT_FALSE(Form2->isVisible());
    }
}

TEST_F(GreetingTest, ScreenReadersSeeADialogDescribedByItsThreeTexts) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form2);
    // && stands for one & that is meant to be seen, and <b> must come through as three plain
    // characters.
    Form1->Edit1->setText(QStringLiteral("Шевченко Т&&Г <b>"));
    const auto later = runLater([] {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(Form2);
        EXPECT_EQ(shown->role(), QAccessible::Dialog);
        EXPECT_EQ(shown->text(QAccessible::Name), QStringLiteral("Початок тесту"));
        // The name as drawn, and as plain text.
        EXPECT_EQ(shown->text(QAccessible::Description),
                  QStringLiteral("Шановний учень\nШевченко Т&Г <b>\nБудете проходити тест?"));
        // Ends the showing, so that the click below returns.
        Form2->Close();
    });
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    // The labels are the window's text, none of them a text of its own beside it.
    for (TLabel* label : {Form2->Label1, Form2->Label2, Form2->Label3}) {
        const auto related =
            QAccessible::queryAccessibleInterface(label)->relations(QAccessible::Labelled);
        // An ASSERT, since the next line reads the first relation.
        ASSERT_EQ(related.size(), 1) << label->objectName().toStdString();
        // QAccessible keeps one interface for an object, so the pointer fetched at the start can
        // be compared with this one.
        EXPECT_EQ(related[0].first, window);
    }
    // An empty name leaves an empty line: the description still has three lines, in the order of
    // the labels.
    Form2->Label2->SetCaption(QString());
    EXPECT_EQ(window->text(QAccessible::Description),
              QStringLiteral("Шановний учень\n\nБудете проходити тест?"));
}

} // namespace
