// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/announcement_accessible.h"

AnnouncementAccessible::AnnouncementAccessible(QWidget* window)
    : ChildlessAccessible(window) {}

void AnnouncementAccessible::Announce(const QString& title, const QString& details) {
    // Both texts are stored before any event goes out, because a screen reader may answer an event
    // by asking text() at once.
    title_ = title;
    details_ = details;
    // Screen readers keep names they were told of; then the message shows up.
    for (const auto type :
         {QAccessible::NameChanged, QAccessible::DescriptionChanged, QAccessible::ObjectShow}) {
        QAccessibleEvent event(this, type);
        QAccessible::updateAccessibility(&event);
    }
}

QString AnnouncementAccessible::text(QAccessible::Text kind) const {
    switch (kind) {
    case QAccessible::Name:
        return title_;
    case QAccessible::Description:
        return details_;
    default:
        return QString();
    }
}

QAccessible::State AnnouncementAccessible::state() const {
    QAccessible::State state;
    // Visibility is taken from the window at each query, so the message counts as invisible while
    // its window is hidden, whatever was announced last.
    state.invisible = !owner()->isVisible();
    return state;
}
