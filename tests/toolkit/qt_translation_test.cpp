// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt_translation.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// What an edit box's menu offers first, in whichever language Qt speaks.
QString firstMenuItem() {
    QLineEdit edit;
    // The caller owns the menu that Qt creates. Declared after the edit box, it is destroyed
    // before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return menu->actions().value(0)->text();
}

// The tab separates the item's text from the shortcut shown beside it; the ampersand marks the
// access key.
const QString kEnglishUndo = QStringLiteral("&Undo\tCtrl+Z");
const QString kUkrainianUndo = QStringLiteral("&Повернути\tCtrl+Z");

// Every message Qt would print while the translation is looked for.
QStringList messagesWhile(const std::function<void()>& action) {
    // Qt takes the handler as a plain function pointer, so the lambda can capture nothing and
    // writes to this static list instead. It is emptied first because it outlives the call.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    action();
    qInstallMessageHandler(before);
    return messages;
}

TEST(QtTranslationTest, QtsOwnTextsAreUkrainianUntilTheTranslatorGoes) {
    // Checks the starting point, so that the Ukrainian text below can only come from the call
    // under test.
    ASSERT_EQ(firstMenuItem(), kEnglishUndo);
    QTranslator* translation = nullptr;
    EXPECT_TRUE(messagesWhile([&] { translation = UseQtUkrainianTexts(); }).isEmpty());
    ASSERT_NE(translation, nullptr) << "Qt's Ukrainian translation is not installed";
    EXPECT_EQ(firstMenuItem(), kUkrainianUndo);
    // A translator removes itself from the application when it is destroyed, which brings the
    // English texts back.
    delete translation;
    EXPECT_EQ(firstMenuItem(), kEnglishUndo);
}

TEST(QtTranslationTest, WithoutAReadableFileQtStaysEnglishAndNothingIsSaid) {
    QTemporaryDir empty;
    QTemporaryDir broken;
    ASSERT_TRUE(empty.isValid() && broken.isValid());
    // This file has the name of a real translation but content that cannot be loaded, unlike the
    // other two folders, where no file is found.
    QFile file(broken.filePath(QStringLiteral("qtbase_uk.qm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a translation");
    // Closing writes out the buffered text before the file is read back.
    file.close();
    const QString folders[] = {empty.path(), broken.path(),
                               empty.filePath(QStringLiteral("no such folder"))};
    for (const QString& folder : folders) {
        // The optional tells a call that returned null from one that never assigned a result.
        std::optional<QTranslator*> translation;
        EXPECT_TRUE(messagesWhile([&] { translation = UseQtUkrainianTexts(folder); }).isEmpty())
            << folder.toStdString();
        ASSERT_TRUE(translation.has_value());
        EXPECT_EQ(*translation, nullptr) << folder.toStdString();
        EXPECT_EQ(firstMenuItem(), kEnglishUndo) << folder.toStdString();
    }
}

} // namespace
