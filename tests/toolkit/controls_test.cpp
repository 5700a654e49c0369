// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_helpers.h"
#include "test_window.h"
#include "toolkit/access_key.h"
#include "toolkit/button.h"
#include "toolkit/combining_bound.h"
#include "toolkit/edit.h"
#include "toolkit/fonts.h"
#include "toolkit/label.h"
#include "toolkit/radio_group.h"
#include "toolkit/text_cut.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleHints>
#include <QStyleOption>
#include <QTest>
#include <qdrawutil.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kMnemonicFlags = Qt::TextSingleLine | Qt::TextShowMnemonic;

class ControlsTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { window.Close(); }

    TestWindow window{QStringLiteral("controls")};
};

// Which columns of the label hold dark pixels.
std::vector<bool> inkedColumns(TLabel& label) {
    const QImage image = label.grab().toImage();
    std::vector<bool> columns(static_cast<std::size_t>(image.width()));
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                columns[static_cast<std::size_t>(x)] = true;
    return columns;
}

TEST_F(ControlsTest, LabelFitsItsOneLineAndKeepsItsCorner) {
    TLabel label(&window);
    label.move(176, 80);
    const struct {
        QString caption;
        QString measured; // what is drawn
    } cases[] = {
        {QStringLiteral("Label2"), QStringLiteral("Label2")},
        {QStringLiteral("Шевченко Тарас Григорович"), QStringLiteral("Шевченко Тарас Григорович")},
        {QStringLiteral("  padded  "), QStringLiteral("  padded  ")},
        {QStringLiteral("A&B"), QStringLiteral("AB")},
        {QStringLiteral("A&&B"), QStringLiteral("A&B")},
        {QString(), QString()},
    };
    for (const auto& [caption, measured] : cases) {
        label.SetCaption(caption);
        EXPECT_EQ(label.pos(), QPoint(176, 80));
        EXPECT_EQ(label.size(), label.fontMetrics().size(Qt::TextSingleLine, measured))
            << caption.toStdString();
    }
}

// A label's caption as it is drawn whole, at the label's place.
class LabelDrawnWhole final : public QWidget {
public:
    explicit LabelDrawnWhole(const TLabel& label)
        : QWidget(label.parentWidget())
        , caption_(label.Caption()) {
        setGeometry(QRect(label.pos(), label.fontMetrics().size(kMnemonicFlags, caption_)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        style()->drawItemText(&painter, rect(), kMnemonicFlags | Qt::AlignLeft | Qt::AlignTop,
                              palette(), true, caption_, QPalette::WindowText);
    }

private:
    QString caption_;
};

TEST_F(ControlsTest, LabelShowsALongCaptionAsIfDrawnWhole) {
    // Of a long caption the label lays out only what reaches past the
    // window's edge, and more of it once the window is wider.
    TLabel label(&window);
    label.move(200, 10);
    QString caption;
    while (caption.size() < 16'000)
        caption += QStringLiteral("Шв&идкість ffi \u05E9\u05DC\u05D5\u05DD (10 м/с) ");
    label.SetCaption(caption);
    label.show();
    const auto expectDrawnWhole = [&](const char* when) {
        EXPECT_LT(label.width(), label.fontMetrics().horizontalAdvance(caption) / 10) << when;
        EXPECT_GT(label.geometry().right(), window.width()) << when;
        const QImage shown = window.grab().toImage();
        label.hide();
        LabelDrawnWhole whole(label);
        whole.show();
        EXPECT_EQ(window.grab().toImage(), shown) << when;
        label.show();
    };
    expectDrawnWhole("first shown");
    window.resize(window.width() + 300, window.height());
    expectDrawnWhole("in a wider window");
    label.move(10, 10);
    expectDrawnWhole("moved left");
}

TEST_F(ControlsTest, LabelShowsTheEndOfALongRightToLeftCaptionAsIfDrawnWhole) {
    // Drawn right to left throughout, the caption starts at the left with
    // its end, which is all the label lays out of it: here a word that is
    // nowhere else.
    TLabel label(&window);
    label.move(200, 10);
    const QString caption = QStringLiteral("\u05E9\u05DC\u05D5\u05DD 12 ").repeated(2'000) +
                            QStringLiteral("\u05D0\u05D1\u05D2\u05D3");
    label.SetCaption(caption);
    label.show();
    EXPECT_LT(label.width(), label.fontMetrics().horizontalAdvance(caption) / 10);
    const QImage shown = window.grab().toImage();
    label.hide();
    LabelDrawnWhole whole(label);
    whole.show();
    EXPECT_EQ(window.grab().toImage(), shown);
}

TEST_F(ControlsTest, LabelRefitsWhileHiddenAndToItsOwnFont) {
    TLabel label(&window);
    label.hide();
    label.SetCaption(QStringLiteral("Шановний учень"));
    label.SetLabelFont(TimesNewRoman(19));
    EXPECT_EQ(label.size(), QFontMetrics(TimesNewRoman(19)).size(kMnemonicFlags, label.Caption()));
}

TEST_F(ControlsTest, LabelDrawsTheAccessKeyUnderlinedAndNoAmpersand) {
    TLabel marked(&window), plain(&window);
    marked.SetCaption(QStringLiteral("A&B"));
    plain.SetCaption(QStringLiteral("AB"));
    marked.show();
    plain.show();
    EXPECT_EQ(marked.size(), plain.size());
    // The same letters, with a line under B: the marked one has more ink.
    const auto markedInk = inkedColumns(marked), plainInk = inkedColumns(plain);
    EXPECT_GE(std::count(markedInk.begin(), markedInk.end(), true),
              std::count(plainInk.begin(), plainInk.end(), true));
    EXPECT_NE(marked.grab().toImage(), plain.grab().toImage());
}

TEST_F(ControlsTest, LabelWithColourFillsExactlyItsRectangle) {
    TLabel label(&window);
    label.move(10, 150);
    label.SetCaption(QStringLiteral("Будете проходити тест?"));
    label.SetColor(QColor(227, 227, 227));
    label.SetTextColor(Qt::red);
    label.show();
    const QImage image = label.grab().toImage();
    EXPECT_EQ(image.size(), label.size());
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(227, 227, 227));
    bool red = false;
    for (int x = 0; x < image.width() && !red; ++x)
        for (int y = 0; y < image.height() && !red; ++y)
            red = QColor(image.pixel(x, y)) == QColor(Qt::red);
    EXPECT_TRUE(red);
}

TEST_F(ControlsTest, ScreenReadersSeeALabelAsStaticTextNamedAsDrawn) {
    TLabel label(&window);
    label.move(40, 36);
    label.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_FALSE(accessible->state().focusable);
    EXPECT_EQ(accessible->parent()->object(), &window);
    const struct {
        QString caption;
        QString name;
    } cases[] = {
        {QStringLiteral("Результат тесту"), QStringLiteral("Результат тесту")},
        {QStringLiteral("A&B"), QStringLiteral("AB")},
        {QStringLiteral("A&&B"), QStringLiteral("A&B")},
        {QStringLiteral("&&&x&"), QStringLiteral("&x")},
        {QStringLiteral("<b>5</b>"), QStringLiteral("<b>5</b>")},
        {QString(), QString()},
    };
    for (const auto& [caption, name] : cases) {
        label.SetCaption(caption);
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << caption.toStdString();
    }
    label.SetCaption(QStringLiteral("Введіть свою Фамілію"));
    EXPECT_EQ(accessible->rect(), QRect(label.mapToGlobal(QPoint(0, 0)), label.size()));
}

TEST_F(ControlsTest, ScreenReadersSeeOnlyThePartOfALabelThatTheWindowShows) {
    TLabel label(&window);
    label.move(window.width() - 30, 10);
    label.SetCaption(QStringLiteral("Шевченко Тарас Григорович"));
    label.show();
    const QRect shown = QAccessible::queryAccessibleInterface(&label)->rect();
    EXPECT_EQ(shown, QRect(label.mapToGlobal(QPoint(0, 0)), QSize(30, label.height())));
    label.move(window.width() + 5, 10);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&label)->rect().isEmpty());
}

TEST_F(ControlsTest, EditSelectsEverythingOnTabAndOnTheFirstClick) {
    window.edit->setText(QStringLiteral("Edit1"));
    window.open->setFocus();
    QTest::keyClick(window.open, Qt::Key_Tab, Qt::ShiftModifier); // to the edit box
    ASSERT_TRUE(window.edit->hasFocus());
    EXPECT_EQ(window.edit->selectedText(), QStringLiteral("Edit1"));

    window.open->setFocus();
    QTest::mouseClick(window.edit, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(window.edit->selectedText(), QStringLiteral("Edit1"));
    // A second click, with the focus already there, places the caret.
    QTest::mouseClick(window.edit, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(window.edit->selectedText(), QString());

    QTest::keyClick(window.edit, Qt::Key_End);
    QTest::keyClick(window.edit, Qt::Key_Return);
    EXPECT_EQ(window.edit->selectedText(), QStringLiteral("Edit1"));
    typeText(window.edit, QStringLiteral("Іван"));
    EXPECT_EQ(window.edit->text(), QStringLiteral("Іван"));
}

// The group as it is drawn with every text laid out whole: the frame, the
// caption interrupting it, and each item's button cut by the inner area.
class DrawnWhole final : public QWidget {
public:
    explicit DrawnWhole(const TRadioGroup& group)
        : group_(group) {
        resize(group.size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics = group_.fontMetrics();
        qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1,
                       0);
        const QRect band(6, 0,
                         metrics.horizontalAdvance(WithoutAccessKeyMarks(group_.Caption())) + 4,
                         metrics.height());
        painter.fillRect(band, palette().brush(QPalette::Window));
        style()->drawItemText(&painter, band.adjusted(2, 0, 0, 0),
                              Qt::AlignLeft | Qt::AlignTop | kMnemonicFlags, palette(), true,
                              group_.Caption(), QPalette::WindowText);
        for (int32_t index = 0; index < group_.ItemCount(); ++index) {
            QStyleOptionButton option;
            option.initFrom(&group_);
            option.rect = group_.ItemRect(index);
            option.text = group_.ItemText(index);
            option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            option.state |= index == group_.ItemIndex() ? QStyle::State_On : QStyle::State_Off;
            if (index == group_.ItemIndex() && group_.hasFocus())
                option.state |= QStyle::State_HasFocus;
            painter.setClipRect(option.rect & group_.InnerRect());
            style()->drawControl(QStyle::CE_RadioButton, &option, &painter, &group_);
        }
    }

private:
    const TRadioGroup& group_;
};

QImage imageOf(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A text of at least 16,000 UTF-16 units, made of piece again and again.
QString longText(const QString& piece) {
    QString text;
    while (text.size() < 16'000)
        text += piece;
    return text;
}

// The group, shown, looks as one that lays out every text whole does, at
// its width and wider, where it lays out more of each text.
void expectDrawnAsWhole(TRadioGroup& group) {
    DrawnWhole whole(group);
    EXPECT_EQ(imageOf(group), imageOf(whole));
    group.resize(600, group.height());
    whole.resize(group.size());
    EXPECT_EQ(imageOf(group), imageOf(whole));
}

TEST_F(ControlsTest, RadioGroupShowsLongTextsAsIfDrawnWhole) {
    // Of a long text the group lays out only what reaches past its edge:
    // what it shows must not change, whatever the text holds.
    TRadioGroup group(&window);
    group.setGeometry(10, 40, 280, 150);
    group.SetCaption(longText(QStringLiteral("Пит&ання ffi ")));
    const QString pieces[] = {
        QStringLiteral("Швидкість ffi fl 10 м/с, "),
        QStringLiteral("e\u0301\u0302a\u0308 & && "),
        QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD "),
        QStringLiteral("WAVAWAV Ty Te "),
        QStringLiteral("\u05E9\u05DC\u05D5\u05DD abc "), // right to left first
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627 "),
        QStringLiteral("\t\u200B\u00AD"),
        // letters only after a run that takes no room: more than a first
        // guess from the letters' widths lays out
        QString(2'000, QChar(0x200B)) + QStringLiteral("Швидкість тіла "),
    };
    for (const QString& piece : pieces)
        group.AppendItem(longText(piece));
    group.AppendItem(QStringLiteral("коротка"));
    group.show();
    QTest::mouseClick(&group, Qt::LeftButton, {}, group.ItemRect(1).center());
    ASSERT_EQ(group.ItemIndex(), 1);
    ASSERT_TRUE(group.hasFocus());
    expectDrawnAsWhole(group);
}

TEST_F(ControlsTest, RadioGroupCutsTextsOfBothDirectionsAsIfDrawnWhole) {
    // A text with right-to-left letters is cut only where what comes before
    // is drawn in the same order and shapes as in the whole text; one with a
    // break of line, however far on, is drawn in two lines around the middle,
    // and one of length variants as the first of them that fits.
    TRadioGroup group(&window);
    group.setGeometry(10, 40, 280, 150);
    group.SetCaption(QStringLiteral("Питання"));
    const QString pieces[] = {
        // Hebrew and Latin with digits, a unit and brackets
        QStringLiteral("Швидкість \u05E9\u05DC\u05D5\u05DD (10 м/с) speed "),
        // Arabic first, joined letters, brackets holding digits
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627 [12] distance "),
        // Arabic digits and a separator between Latin words
        QStringLiteral("x = \u0661\u0662\u0663 \u0648 abc-def, 4.5% "),
        // brackets opened after right-to-left letters, closed later on
        QStringLiteral(
            "\u05D0 (\u05D1 abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwx \u05D2) "),
        QStringLiteral("(\u05D0\u05D1) abcdefghijk "),
        // pointed Hebrew in brackets nested in brackets
        QStringLiteral("\u05D0\u05B8\u05D1 ((\u05D1\u05BC)) 12.5 km/h forward "),
        // a long right-to-left run that dots and more of it continue
        QStringLiteral("abc ") +
            QString(QStringLiteral("\u05D0\u05D1\u05D2\u05D3\u05D4")).repeated(10) +
            QStringLiteral(" .......... \u05D5\u05D6 "),
        // breaks of line far past the cut, and a paragraph separator
        QStringLiteral("abcdefghij").repeated(30) + QStringLiteral("\u2028"),
        QStringLiteral("klmnopqrst").repeated(30) + QStringLiteral("\n"),
        QStringLiteral("abc\u2029def ghijklmnopq "),
        // an embedding and an isolate: laid out whole
        QStringLiteral("abc \u202B\u05D0 def\u202C ghijklmnop \u2067\u05D1 x\u2069 qrstuvwx "),
    };
    for (const QString& piece : pieces)
        group.AppendItem(longText(piece));
    // A right-to-left override open far past the cut: the end of the
    // letters it turns around is drawn first.
    group.AppendItem(QStringLiteral("abc \u202E") + longText(QStringLiteral("abcdefghij ")) +
                     QStringLiteral("\u202C end"));
    // Of its length variants a text draws the first that fits, far past
    // the cut.
    group.AppendItem(QStringLiteral("abcdefghij").repeated(1'000) + QChar(0x9C) +
                     QStringLiteral("коротка"));
    group.show();
    QTest::mouseClick(&group, Qt::LeftButton, {}, group.ItemRect(3).center());
    ASSERT_EQ(group.ItemIndex(), 3);
    expectDrawnAsWhole(group);
}

TEST_F(ControlsTest, RadioGroupCutsATextRightToLeftThroughoutFromItsEnd) {
    // A text drawn right to left throughout starts at the left with its end:
    // the group lays out its end alone, which shows the same. One whose
    // start, brackets or left-to-right letters change where its end is
    // drawn is laid out whole.
    TRadioGroup group(&window);
    group.setGeometry(10, 40, 280, 150);
    const QString hebrew = longText(QStringLiteral("\u05E9\u05DC\u05D5\u05DD "));
    group.SetCaption(hebrew);
    const QString cutFromTheEnd[] = {
        hebrew,
        // joined Arabic letters with vowel marks, Arabic digits and a percent
        longText(QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u064E\u0627\u0628\u064C "
                                "\u0661\u0662\u0663\u066A, ")),
        // pointed Hebrew, European digits with a separator, a dash and an emoji
        longText(QStringLiteral("\u05D0\u05B8\u05D1 12.5 \u05D2\u05D3 - ") +
                 QString::fromUtf8("\xF0\x9F\x98\x80 ")),
    };
    const QFont font = group.font();
    for (const QString& text : cutFromTheEnd) {
        group.AppendItem(text);
        const TextCut cut = CutToReach(
            text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, font, &group, 400);
        EXPECT_GT(cut.start, text.size() / 2);
        EXPECT_EQ(cut.start + cut.length, text.size());
    }
    // a blank first, drawn left of the letters
    group.AppendItem(QStringLiteral(" ") + hebrew);
    // brackets around nearly all of it, the closing one drawn at the left
    group.AppendItem(QStringLiteral("\u05D0 (") + hebrew + QStringLiteral("\u05D1) "));
    // a left-to-right word near the start, drawn left of the rest
    group.AppendItem(QStringLiteral("\u05D0 abc ") + hebrew);
    // an override that draws the rest left to right, its start first
    group.AppendItem(QStringLiteral("\u05D0 \u202D") + hebrew);
    group.show();
    QTest::mouseClick(&group, Qt::LeftButton, {}, group.ItemRect(1).center());
    ASSERT_EQ(group.ItemIndex(), 1);
    expectDrawnAsWhole(group);
    // Disabled, the group has the style draw the part it laid out (and its
    // caption greyed, where the whole one stays black).
    group.setEnabled(false);
    DrawnWhole whole(group);
    EXPECT_EQ(imageOf(group).copy(group.InnerRect()), imageOf(whole).copy(group.InnerRect()));
}

TEST_F(ControlsTest, RadioGroupDrawsItsTextsAnewAfterTheyOrTheirLookChange) {
    // What the group keeps of its texts' shaping is forgotten when the
    // texts, the size, the font or the style change: it looks as a group
    // made anew does.
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(windows, nullptr);
    TRadioGroup group(&window);
    group.setGeometry(10, 40, 280, 150);
    group.SetCaption(QStringLiteral("Питання"));
    for (int index = 0; index < 3; ++index)
        group.AppendItem(QStringLiteral("Швидкість ").repeated(1'600));
    group.AppendItem(QStringLiteral("Ш&видкість && прискорення"));
    group.show();
    const auto expectDrawnAsNew = [&](const char* change) {
        TRadioGroup fresh(&window);
        fresh.setGeometry(group.geometry());
        fresh.setFont(group.font());
        if (group.style() != window.style())
            fresh.setStyle(group.style());
        fresh.SetCaption(group.Caption());
        for (int32_t index = 0; index < group.ItemCount(); ++index)
            fresh.AppendItem(group.ItemText(index));
        fresh.show();
        for (int32_t index = 0; index < group.ItemCount(); ++index)
            EXPECT_EQ(group.ItemRect(index), fresh.ItemRect(index)) << change << " " << index;
        EXPECT_EQ(imageOf(group), imageOf(fresh)) << change;
        DrawnWhole whole(group);
        whole.setFont(group.font());
        if (group.style() != window.style())
            whole.setStyle(group.style());
        EXPECT_EQ(imageOf(group), imageOf(whole)) << change;
    };
    expectDrawnAsNew("first drawn");

    group.ClearItems();
    group.AppendItem(QStringLiteral("a\u0301\u0302\u0308").repeated(4'000));
    group.AppendItem(QStringLiteral("WAVAWAV Ty ").repeated(1'400));
    group.AppendItem(QStringLiteral("&Ty && WAVAWAV"));
    expectDrawnAsNew("new texts");

    group.resize(600, 150);
    expectDrawnAsNew("wider");

    QFont larger = group.font();
    larger.setPixelSize(20);
    group.setFont(larger);
    expectDrawnAsNew("larger font");

    group.setStyle(windows.get());
    expectDrawnAsNew("another style");
}

// What the window shows of widget now, as the screen has it (what lies
// beneath shows where the widget draws nothing).
QImage onScreen(QWidget& widget) {
    QCoreApplication::processEvents();
    const QPoint corner = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), corner.x(), corner.y(), widget.width(),
                     widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(ControlsTest, RadioGroupRepaintsItsFocusFrameAsTheFocusComesAndGoes) {
    // The focus changes the picked item's frame alone, and the group
    // repaints only that: the screen shows what a whole repaint shows.
    TRadioGroup group(&window);
    group.setGeometry(10, 40, 280, 150);
    group.SetCaption(QStringLiteral("Питання"));
    for (const QString& text : {QStringLiteral("перша"), QStringLiteral("друга & третя"),
                                QStringLiteral("Швидкість ").repeated(1'600)})
        group.AppendItem(text);
    group.show();
    const auto expectAsRepaintedWhole = [&](const char* change) {
        const QImage shown = onScreen(group);
        group.repaint();
        EXPECT_EQ(shown, onScreen(group)) << change;
    };
    QTest::mouseClick(&group, Qt::LeftButton, {}, group.ItemRect(2).center());
    ASSERT_TRUE(group.hasFocus());
    expectAsRepaintedWhole("picked with a click");
    window.edit->setFocus();
    ASSERT_FALSE(group.hasFocus());
    expectAsRepaintedWhole("focus gone");
    QTest::keyClick(&window, Qt::Key_Backtab);
    ASSERT_TRUE(group.hasFocus());
    expectAsRepaintedWhole("focus back with Shift+Tab");
}

TEST_F(ControlsTest, RadioGroupKeepsEveryItemsTextAfterItsNeighbours) {
    TRadioGroup group(&window);
    group.setGeometry(10, 40, 280, 150);
    group.show();
    QStringList texts;
    for (int index = 0; index < 100'000; ++index)
        texts << (index % 7 == 0   ? QString()
                  : index % 5 == 0 ? QString::fromUtf8("\xF0\x9F\x98\x80") + QString::number(index)
                                   : QString(index % 300, QLatin1Char('a' + index % 26)));
    for (const QString& text : texts)
        group.AppendItem(text);
    ASSERT_EQ(group.ItemCount(), texts.size());
    for (int32_t index = 0; index < group.ItemCount(); ++index)
        ASSERT_EQ(group.ItemText(index), texts[index]) << index;
    // Past the lines that can be seen an item has its place all the same.
    EXPECT_GT(group.ItemRect(99'999).top(), group.InnerRect().bottom());
    EXPECT_EQ(group.ItemRect(99'999).width(), group.InnerRect().width() - 12); // 99 letters
    // Screen readers are given the items that can be seen, down to the
    // lowest, and none of those below.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&group);
    const int children = accessible->childCount();
    ASSERT_LT(children, group.ItemCount());
    EXPECT_GT(group.ItemRect(children).top(), group.InnerRect().bottom());
    const QPoint lowest = group.mapToGlobal(group.InnerRect().bottomLeft() + QPoint(20, 0));
    QAccessibleInterface* seen = accessible->childAt(lowest.x(), lowest.y());
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(accessible->child(accessible->indexOfChild(seen)), seen);

    group.ClearItems();
    EXPECT_EQ(group.ItemCount(), 0);
    group.AppendItem(QStringLiteral("знову"));
    EXPECT_EQ(group.ItemText(0), QStringLiteral("знову"));
    QTest::mouseClick(&group, Qt::LeftButton, {}, group.ItemRect(0).center());
    EXPECT_EQ(group.ItemIndex(), 0);
}

TEST_F(ControlsTest, EditHoldsAtMostItsBoundCutBetweenWholeCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString accented = QStringLiteral("e\u0301");
    const auto repeated = [](const QString& piece, int times) {
        QString text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const struct {
        QString before; // in the box, the caret at its end
        QString pasted;
        QString held;
    } cases[] = {
        {QString(), repeated(emoji, 16'384), repeated(emoji, 16'383)},
        {QString(), repeated(QStringLiteral("a"), 32'767), repeated(QStringLiteral("a"), 32'767)},
        {QString(), repeated(QStringLiteral("a"), 40'000), repeated(QStringLiteral("a"), 32'767)},
        {repeated(QStringLiteral("a"), 32'766), accented, repeated(QStringLiteral("a"), 32'766)},
        {repeated(QStringLiteral("a"), 32'765), accented + "b",
         repeated(QStringLiteral("a"), 32'765) + accented},
        {repeated(QStringLiteral("a"), 32'767), QStringLiteral("b"),
         repeated(QStringLiteral("a"), 32'767)},
    };
    for (const auto& [before, pasted, held] : cases) {
        window.edit->setText(before);
        window.edit->setFocus();
        window.edit->end(false);
        window.edit->insert(pasted); // as a paste does
        EXPECT_EQ(window.edit->text().size(), held.size()) << pasted.size();
        EXPECT_EQ(window.edit->text(), held) << pasted.size();
    }
    // Typed into the middle of a full box, a letter is left out.
    window.edit->setText(repeated(QStringLiteral("a"), 32'767));
    window.edit->setCursorPosition(100);
    QTest::keyClick(window.edit, Qt::Key_B);
    EXPECT_EQ(window.edit->text(), repeated(QStringLiteral("a"), 32'767));
    EXPECT_EQ(window.edit->cursorPosition(), 100);
}

TEST_F(ControlsTest, EditHoldsWhatItShowsEachCharacterWithAtMostThirtyAccents) {
    // The box leaves out of every edit the accents past the first 30 of a
    // character, and holds what it shows.
    const auto accents = [](int count, char16_t accent = 0x0301) {
        return QString(count, QChar(accent));
    };
    const QString many = "a" + accents(3'000);
    const QString middle = QStringLiteral("Іван") + accents(100) + QStringLiteral(" Петренко");
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const struct {
        const char* name;
        QString pasted;
        std::vector<Step> keys;
        QString held; // after "ж" is typed where the caret stands
    } cases[] = {
        {"paste alone", many, {}, "a" + accents(30) + "ж"},
        {"backspace at its end", many, {{Qt::Key_Backspace}}, "a" + accents(29) + "ж"},
        {"a letter before it", many, {{Qt::Key_Home}}, "жa" + accents(30)},
        {"in the middle",
         middle,
         {{Qt::Key_Home}, {Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right}},
         QStringLiteral("Іван") + accents(30) + QStringLiteral("ж Петренко")},
        {"select all and type", many, {{Qt::Key_A, Qt::ControlModifier}}, QStringLiteral("ж")},
    };
    for (const auto& [name, pasted, keys, held] : cases) {
        SCOPED_TRACE(name);
        window.edit->setText(QString());
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(window.edit, Qt::Key_V, Qt::ControlModifier);
        for (const Step& step : keys)
            QTest::keyClick(window.edit, step.key, step.modifiers);
        typeText(window.edit, QStringLiteral("ж"));
        EXPECT_EQ(window.edit->text(), held);
    }
    // An accent more on a letter that has its 30 is left out, and the caret
    // stays after the letter.
    window.edit->setText("a" + accents(30) + "b");
    window.edit->setCursorPosition(31);
    typeText(window.edit, accents(1, 0x0300));
    EXPECT_EQ(window.edit->text(), "a" + accents(30) + "b");
    EXPECT_EQ(window.edit->cursorPosition(), 31);
    // What is left out shows nothing more.
    QLineEdit all(&window); // shows everything
    all.setMaxLength(kMostEditUnits);
    all.resize(window.edit->size());
    window.edit->clearFocus();
    for (const QString& text : {many, middle}) {
        window.edit->setText(text);
        all.setText(text);
        window.edit->setCursorPosition(0);
        all.setCursorPosition(0);
        EXPECT_EQ(window.edit->grab().toImage(), all.grab().toImage()) << text.size();
    }
    // A long paste after a character of many accents fills the box to its
    // bound.
    window.edit->setText("a" + accents(32'000));
    QApplication::clipboard()->setText(QString(40'000, u'b'));
    QTest::keyClick(window.edit, Qt::Key_End);
    QTest::keyClick(window.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.edit->text(), "a" + accents(30) + QString(kMostEditUnits - 31, u'b'));
}

TEST_F(ControlsTest, ScreenReadersSeeTheEditBoxAsEditableTextInOneRunOfAttributes) {
    window.edit->setText(QStringLiteral("Тарас Петренко"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(window.edit);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    EXPECT_TRUE(box->state().editable);
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("Тарас Петренко"));
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 14);
    EXPECT_EQ(text->text(0, 14), QStringLiteral("Тарас Петренко"));
    // Orca joins the runs to find the end of the text: every run reaches it.
    for (const int offset : {0, 6, 13, 14}) {
        int start = -2, end = -2;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 14) << offset;
    }
    // Each character's place is where a click puts the caret before it.
    for (const int offset : {0, 5, 13}) {
        const QRect character = text->characterRect(offset);
        ASSERT_FALSE(character.isEmpty()) << offset;
        EXPECT_EQ(text->offsetAtPoint(character.topLeft() + QPoint(1, character.height() / 2)),
                  offset);
    }
    EXPECT_TRUE(text->characterRect(14).isEmpty());
    text->setSelection(0, 6, 14);
    EXPECT_EQ(window.edit->selectedText(), QStringLiteral("Петренко"));
    box->editableTextInterface()->replaceText(0, 5, QStringLiteral("Іван"));
    EXPECT_EQ(window.edit->text(), QStringLiteral("Іван Петренко"));

    // A radio group's caption comes in one run as well.
    TRadioGroup group(&window);
    group.SetCaption(QStringLiteral("&Питання"));
    QAccessibleTextInterface* caption =
        QAccessible::queryAccessibleInterface(&group)->textInterface();
    int start = -2, end = -2;
    caption->attributes(3, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);
}

// Counts the paint events that reach a widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

TEST_F(ControlsTest, EditCaretBlinksAsThePlatformSays) {
    // The program leaves the flash time to the platform, whose caret blinks.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GT(flashTime, 0);
    window.edit->setFocus();
    QCoreApplication::processEvents();
    // Left alone, the box repaints for the caret every half of the flash time.
    PaintCounter paints(window.edit);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count >= 3; }, 3 * flashTime));
}

TEST_F(ControlsTest, ButtonIsPressedByClickSpaceAndEnterReleasedOnIt) {
    QSignalSpy clicks(window.open, &TButton::clicked);
    QTest::mouseClick(window.open, Qt::LeftButton);
    window.open->setFocus();
    QTest::keyClick(window.open, Qt::Key_Space);
    QTest::keyClick(window.open, Qt::Key_Return);
    QTest::keyClick(window.open, Qt::Key_Enter);
    EXPECT_EQ(clicks.count(), 4);
    // An Enter that went down elsewhere presses nothing when released here.
    QTest::keyRelease(window.open, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 4);
    // Enter goes down here, the focus leaves: its release elsewhere is lost.
    QTest::keyPress(window.open, Qt::Key_Return);
    window.cancel->setFocus();
    window.open->setFocus();
    QTest::keyRelease(window.open, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 4);
}

TEST_F(ControlsTest, ArrowsOnAButtonMoveTheFocusLikeTabWrapping) {
    window.open->setFocus();
    QTest::keyClick(window.open, Qt::Key_Right);
    EXPECT_TRUE(window.cancel->hasFocus());
    QTest::keyClick(window.cancel, Qt::Key_Down);
    EXPECT_TRUE(window.edit->hasFocus()); // wrapped to the first
    QTest::keyClick(window.edit, Qt::Key_Tab);
    QTest::keyClick(window.open, Qt::Key_Up);
    EXPECT_TRUE(window.edit->hasFocus());
    window.open->setFocus();
    QTest::keyClick(window.open, Qt::Key_Left);
    EXPECT_TRUE(window.edit->hasFocus());
    QTest::keyClick(window.edit, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(window.cancel->hasFocus()); // wrapped to the last
}

TEST_F(ControlsTest, EscapeDoesNothing) {
    window.open->setFocus();
    QTest::keyClick(window.open, Qt::Key_Escape);
    QTest::keyClick(window.edit, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
}

TEST(FontsTest, TimesNewRomanIsASerifOfTheGivenPixelHeight) {
    const QFont font = TimesNewRoman(19);
    EXPECT_EQ(font.pixelSize(), 19);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    const QFontInfo resolved(font);
    EXPECT_TRUE(resolved.family() == QStringLiteral("Times New Roman") ||
                resolved.family() == QStringLiteral("Liberation Serif"))
        << resolved.family().toStdString();
    EXPECT_EQ(resolved.pixelSize(), 19);
    // Every letter of the prompt is in the font.
    const QFontMetrics metrics(font);
    for (const QChar letter : QStringLiteral("Введіть свою Фамілію Ім'я По-батькові"))
        EXPECT_TRUE(metrics.inFont(letter));
}

} // namespace
