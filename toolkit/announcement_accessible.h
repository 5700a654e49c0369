// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/childless_accessible.h"

// A message of a window that screen readers speak when it is given, wherever
// the focus is: a notification with the message's title as its name and its
// details as its description. It has no place on screen, so that reviewing
// the window finds only what the window shows.
class AnnouncementAccessible final : public ChildlessAccessible {
public:
    explicit AnnouncementAccessible(QWidget* window);

    // Makes the message this one and tells screen readers.
    void Announce(const QString& title, const QString& details);

    bool isValid() const override { return true; }
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;

private:
    QString title_;
    QString details_;
};
