// SPDX-License-Identifier: GPL-3.0-or-later
// The registration window's name box with Qt's own texts in Ukrainian, as
// the program starts: its menu reads in Ukrainian whatever the locale, so
// the suite runs these tests under C.UTF-8 and under uk_UA.UTF-8.
#include "program_fixture.h"
#include "toolkit/qt_translation.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTranslator>

#include <memory>
#include <string>

namespace {

// The menu of an edit box as Qt's Ukrainian translation words it on this
// platform, an item a line, its separators as empty lines.
constexpr const char* kUkrainianMenu = "&Повернути\tCtrl+Z\n"
                                       "П&овторити\tCtrl+Y\n"
                                       "\n"
                                       "Ви&різати\tCtrl+X\n"
                                       "&Копіювати\tCtrl+C\n"
                                       "&Вставити\tCtrl+V\n"
                                       "Видалити\n"
                                       "\n"
                                       "Виділити все\tCtrl+A";

std::string itemsOf(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    return texts.join(QLatin1Char('\n')).toStdString();
}

class RegistrationMenuTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The locale the suite runs these tests under, as Qt sees it.
        ASSERT_EQ(QLocale::system().name().toStdString(), qgetenv("EXPECTED_LOCALE").toStdString());
        // As the program does at start.
        translation_.reset(UseQtUkrainianTexts());
        ASSERT_NE(translation_, nullptr) << "Qt's Ukrainian translation is not installed";
    }
    void TearDown() override {
        translation_.reset();
        ProgramTest::TearDown();
    }

private:
    std::unique_ptr<QTranslator> translation_;
};

TEST_F(RegistrationMenuTest, Edit1sMenuReadsInUkrainian) {
    const std::unique_ptr<QMenu> menu(Form1->Edit1->createStandardContextMenu());
    EXPECT_EQ(itemsOf(*menu), kUkrainianMenu);
}

TEST_F(RegistrationMenuTest, RightClickInEdit1OpensTheMenuInUkrainian) {
    const QPoint inside(20, Form1->Edit1->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, Form1->Edit1->mapToGlobal(inside));
    QApplication::sendEvent(Form1->Edit1, &click);
    const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu came up";
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(itemsOf(*menu), kUkrainianMenu);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull() || !menu->isVisible(); }));
    // The name the pupil typed is untouched by the menu.
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("Edit1"));
}

} // namespace
