// SPDX-License-Identifier: GPL-3.0-or-later
// The answers of a radio group as a screen reader walks them: each group
// knows its own items by their place and no other group's.
#include "toolkit/radio_group.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(AccessibleItemsTest, AGroupFindsItsOwnItemsAndNoOther) {
    QWidget window;
    window.resize(400, 400);
    TRadioGroup first(&window);
    TRadioGroup second(&window);
    first.setGeometry(0, 0, 300, 150);
    second.setGeometry(0, 200, 300, 150);
    for (TRadioGroup* group : {&first, &second})
        for (const char* answer : {"5 м/с", "10 м/с", "20 м/с"})
            group->AppendItem(QString::fromUtf8(answer));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(&first);
    QAccessibleInterface* theirs = QAccessible::queryAccessibleInterface(&second);
    ASSERT_EQ(ours->childCount(), 3);
    for (int index = 0; index < 3; ++index) {
        QAccessibleInterface* item = ours->child(index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(ours->indexOfChild(item), index);
        EXPECT_EQ(item->parent(), ours);
        EXPECT_EQ(theirs->indexOfChild(item), -1) << index;
    }
    EXPECT_EQ(ours->indexOfChild(theirs), -1);
    EXPECT_EQ(ours->indexOfChild(nullptr), -1);
}

} // namespace
