// SPDX-License-Identifier: GPL-3.0-or-later
// The name box as a screen reader or an on-screen keyboard edits it through
// its accessible text, up to its very end: the whole text replaced, its end
// deleted, text added after its last letter; and its one selection and no
// second.
#include "test_window.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(EditBoxEdgesTest, AccessibleEditingReachesTheEndOfTheText) {
    TestWindow window(QStringLiteral("Вікно"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.edit->setText(QStringLiteral("Тарас Петренко"));
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(window.edit);
    ASSERT_NE(box, nullptr);
    QAccessibleEditableTextInterface* editable = box->editableTextInterface();
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(editable, nullptr);
    ASSERT_NE(text, nullptr);

    editable->replaceText(0, text->characterCount(), QStringLiteral("Оксана Іванівна"));
    EXPECT_EQ(window.edit->text(), QStringLiteral("Оксана Іванівна"));
    editable->deleteText(6, text->characterCount());
    EXPECT_EQ(window.edit->text(), QStringLiteral("Оксана"));
    editable->insertText(text->characterCount(), QStringLiteral(" Коваль"));
    EXPECT_EQ(window.edit->text(), QStringLiteral("Оксана Коваль"));
    // Past the end nothing is done.
    editable->replaceText(0, text->characterCount() + 1, QStringLiteral("x"));
    EXPECT_EQ(window.edit->text(), QStringLiteral("Оксана Коваль"));

    window.edit->setSelection(7, 6);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 13);
    text->selection(1, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

} // namespace
