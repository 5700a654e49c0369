// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class TForm;

// What screen readers see of a window: a frame named by its title, or a
// dialog when the window asks the pupil something, described by the texts
// that it shows.
class FormAccessible final : public QAccessibleWidget {
public:
    explicit FormAccessible(TForm* form);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    // The window's controls, and after them its message to screen readers.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The interface of object when it is a window of the program, or null: a
    // factory for QAccessible::installFactory.
    static QAccessibleInterface* ForObject(const QString& className, QObject* object);

private:
    TForm* form() const;
};
