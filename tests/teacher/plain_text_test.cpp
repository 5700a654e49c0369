// SPDX-License-Identifier: GPL-3.0-or-later
// Text of a question file and names of files are data in the teachers'
// window: never markup, never an access key, never a turn of the text
// around them, never a line break, never a reason for the window to widen.
#include "gui_helpers.h"
#include "teacher/checked_page.h"
#include "teacher/findings_list.h"
#include "teacher/teacher_window.h"
#include "toolkit/access_key.h"
#include "working_directory.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString kTitle = QStringLiteral(" — Перевірка тесту з фізики");
const QChar kIsolate(0x2068);
const QChar kIsolateEnd(0x2069);

QString pathIn(const TemporaryWorkingDirectory& directory, const std::string& name) {
    return QString::fromStdString((directory.path() / name).string());
}

QString isolated(const QString& text) {
    return kIsolate + text + kIsolateEnd;
}

// What a tooltip of the list shows, as Qt's tooltip renders it.
QString renderedToolTip(const QString& tip) {
    QTextDocument document;
    if (Qt::mightBeRichText(tip))
        document.setHtml(tip);
    else
        document.setPlainText(tip);
    return document.toPlainText();
}

class PlainTextTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    TemporaryWorkingDirectory directory;
    TeacherWindow window;
};

TEST_F(PlainTextTest, AFindingsTooltipShowsTheFilesMarkupAsWritten) {
    // Keys that are no numbers: the findings quote them.
    directory.write("tags.txt",
                    "-Питання\nа\nб\n*<b>BOLD</b>\n-Друге\nв\nг\n*<img src=\"/dev/zero\">\n");
    window.OpenFile(pathIn(directory, "tags.txt"));
    FindingsList* list = window.CurrentPage()->Findings();
    QStringList quoted;
    for (int index = 0; index < list->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* row = list->topLevelItem(index);
        const QString message = row->text(2);
        EXPECT_EQ(renderedToolTip(row->toolTip(2)), message);
        if (message.contains(QStringLiteral("<b>BOLD</b>")) ||
            message.contains(QStringLiteral("<img src=\"/dev/zero\">")))
            quoted << message;
    }
    EXPECT_EQ(quoted.size(), 2) << list->topLevelItemCount() << " rows";

    // And that is the tooltip the mouse resting on the row brings up.
    const QTreeWidgetItem* first = list->topLevelItem(0);
    const QRect cell = list->visualItemRect(first);
    const QPoint where(list->header()->sectionPosition(2) + 4, cell.center().y());
    QHelpEvent help(QEvent::ToolTip, where, list->viewport()->mapToGlobal(where));
    QApplication::sendEvent(list->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), first->toolTip(2));
    QToolTip::hideText();
}

TEST_F(PlainTextTest, ANameIsShownAsWrittenInItsTabTheTitleAndTheStatusLine) {
    struct Case {
        std::string name;
        QString shown;
    };
    const Case cases[] = {
        // An "&" of the name is no access key; the tab's own is Alt+1.
        {"a&b.txt", QStringLiteral("a&b.txt")},
        // A line end does not split the tab or the title.
        {"two\nlines.txt", QStringLiteral("two␊lines.txt")},
        // A turn of direction stays inside the name, also after a mark that
        // would end the isolation before the name's end.
        {"\u202Etxt.exe", QStringLiteral("\u202Etxt.exe")},
        {"x\u2069\u202Ecod.txt", QStringLiteral("x\uFFFD\u202Ecod.txt")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        directory.write(each.name, "-Питання\nа\n*1\n");
        window.OpenFile(pathIn(directory, each.name));
        const QString tab = window.Tabs()->tabText(0);
        EXPECT_EQ(WithoutAccessKeyMarks(tab), QStringLiteral("1 ") + isolated(each.shown));
        EXPECT_EQ(QKeySequence::mnemonic(tab), QKeySequence(Qt::ALT | Qt::Key_1));
        EXPECT_EQ(window.windowTitle(), isolated(each.shown) + kTitle);
        // The path in the status line, isolated as a whole.
        EXPECT_TRUE(window.Status()->text().contains(each.shown + kIsolateEnd))
            << window.Status()->text().toStdString();
        EXPECT_FALSE(window.Status()->text().contains(QLatin1Char('\n')));
        EXPECT_TRUE(renderedToolTip(window.Tabs()->tabToolTip(0)).contains(each.shown));
    }
}

TEST_F(PlainTextTest, ALongNameDoesNotWidenTheWindow) {
    // 255 bytes, the most a name may have: 126 letters of two bytes each.
    std::string name;
    for (int count = 0; count < 126; ++count)
        name += "ж";
    name += ".tx";
    ASSERT_EQ(name.size(), 255U);
    directory.write(name, "-Питання\nа\n*1\n");
    directory.write("short.txt", "-Питання\nа\n*1\n");
    window.OpenFile(pathIn(directory, "short.txt"));
    const int shortName = window.minimumSizeHint().width();
    window.OpenFile(pathIn(directory, name));
    EXPECT_LE(window.minimumSizeHint().width(), shortName);
}

} // namespace
