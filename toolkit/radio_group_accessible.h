// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/childless_accessible.h"

#include <QAccessibleWidget>

#include <cstdint>

class TRadioGroup;

// What screen readers see of a group: a panel named by its caption, whose
// children are its items that can be seen (those below the inner area, past
// the lines that fit it, are neither seen nor clicked). The caption is its
// text too, with the place of every character, so that reviewing the window
// line by line finds it.
class RadioGroupAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit RadioGroupAccessible(TRadioGroup* group);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The caption as text that cannot be edited, selected or scrolled.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The interface of object when it is a radio group, or null: a factory
    // for QAccessible::installFactory.
    static QAccessibleInterface* ForObject(const QString& className, QObject* object);

private:
    TRadioGroup* group() const;
};

// One item of a group, as a radio button with its text and state.
class RadioItemAccessible final : public ChildlessAccessible {
public:
    RadioItemAccessible(TRadioGroup* group, int32_t index);

    int32_t index() const { return index_; }
    bool isValid() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override;

private:
    TRadioGroup* group_;
    int32_t index_;
};
