// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/radio_group_accessible.h"

#include "toolkit/access_key.h"
#include "toolkit/radio_group.h"
#include "toolkit/text_attributes.h"

RadioGroupAccessible::RadioGroupAccessible(TRadioGroup* group)
    : QAccessibleWidget(group, QAccessible::Grouping) {}

QString RadioGroupAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name)
        return WithoutAccessKeyMarks(group()->Caption());
    return QAccessibleWidget::text(kind);
}

int RadioGroupAccessible::childCount() const {
    // The items below those that can be seen are neither seen nor clicked,
    // and a screen reader told of a change of items hears of every child: a
    // question of a million answers would keep it busy for minutes.
    return group()->seenItemCount();
}

QAccessibleInterface* RadioGroupAccessible::child(int index) const {
    return index >= 0 && index < childCount() ? group()->accessibleItem(index) : nullptr;
}

int RadioGroupAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* item = dynamic_cast<const RadioItemAccessible*>(child);
    return item != nullptr && item->parent() == this && item->index() < childCount() ? item->index()
                                                                                     : -1;
}

QAccessibleInterface* RadioGroupAccessible::childAt(int x, int y) const {
    const int32_t index = group()->itemAt(group()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
}

void* RadioGroupAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString RadioGroupAccessible::text(int startOffset, int endOffset) const {
    return WithoutAccessKeyMarks(group()->Caption()).mid(startOffset, endOffset - startOffset);
}

int RadioGroupAccessible::characterCount() const {
    return static_cast<int>(WithoutAccessKeyMarks(group()->Caption()).size());
}

QRect RadioGroupAccessible::characterRect(int offset) const {
    // What lies beyond the group's right edge is not shown.
    const QRect shown = group()->CaptionCharacterRect(offset) & group()->rect();
    return shown.isEmpty() ? QRect() : QRect(group()->mapToGlobal(shown.topLeft()), shown.size());
}

int RadioGroupAccessible::offsetAtPoint(const QPoint& point) const {
    // The characters stand left to right, so none after one that begins
    // right of the point can hold it: a caption of thousands of characters is
    // not measured to its end.
    const int x = group()->mapFromGlobal(point).x();
    const int count = characterCount();
    for (int offset = 0; offset < count; ++offset) {
        if (group()->CaptionCharacterRect(offset).left() > x)
            break;
        if (characterRect(offset).contains(point))
            return offset;
    }
    return -1;
}

void RadioGroupAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString RadioGroupAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    return WholeTextAttributes(offset, characterCount(), startOffset, endOffset);
}

QAccessibleInterface* RadioGroupAccessible::ForObject(const QString&, QObject* object) {
    if (auto* group = dynamic_cast<TRadioGroup*>(object))
        return new RadioGroupAccessible(group);
    return nullptr;
}

TRadioGroup* RadioGroupAccessible::group() const {
    return static_cast<TRadioGroup*>(widget());
}

RadioItemAccessible::RadioItemAccessible(TRadioGroup* group, int32_t index)
    : ChildlessAccessible(group)
    , group_(group)
    , index_(index) {}

bool RadioItemAccessible::isValid() const {
    return index_ < group_->ItemCount();
}

QString RadioItemAccessible::text(QAccessible::Text kind) const {
    return kind == QAccessible::Name ? WithoutAccessKeyMarks(group_->ItemText(index_)) : QString();
}

QRect RadioItemAccessible::rect() const {
    const QRect shown = group_->ItemRect(index_) & group_->InnerRect();
    return QRect(group_->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::State RadioItemAccessible::state() const {
    QAccessible::State state;
    state.checkable = true;
    state.checked = group_->ItemIndex() == index_;
    state.disabled = !group_->isEnabled();
    state.focusable = group_->isEnabled();
    state.focused = state.checked && group_->hasFocus();
    state.invisible = !group_->isVisible() || rect().isEmpty();
    return state;
}
