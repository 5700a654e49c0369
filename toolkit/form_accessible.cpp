// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/form_accessible.h"

#include "toolkit/form.h"

// Adds two things to Qt's accessible view of a widget: a description, whose presence turns the
// window into a dialog, and the form's announcement as one extra child. The form holds both and is
// asked anew at each call, so nothing is cached here. The count, the lookup by index and the
// reverse lookup must agree on the extra child's place.
FormAccessible::FormAccessible(TForm* form)
    : QAccessibleWidget(form, QAccessible::Window) {}

QAccessible::Role FormAccessible::role() const {
    return form()->Description().isNull() ? QAccessible::Window : QAccessible::Dialog;
}

QString FormAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Description)
        return form()->Description();
    return QAccessibleWidget::text(kind);
}

int FormAccessible::childCount() const {
    return QAccessibleWidget::childCount() + (form()->Announcement() != nullptr ? 1 : 0);
}

QAccessibleInterface* FormAccessible::child(int index) const {
    // With three ordinary children the announcement has index 3; before the first announcement
    // this gives null.
    if (index == QAccessibleWidget::childCount())
        return form()->Announcement();
    return QAccessibleWidget::child(index);
}

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child != nullptr && child == form()->Announcement())
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* FormAccessible::ForObject(const QString&, QObject* object) {
    if (auto* form = dynamic_cast<TForm*>(object))
        return new FormAccessible(form);
    return nullptr;
}

TForm* FormAccessible::form() const {
    return static_cast<TForm*>(widget());
}
