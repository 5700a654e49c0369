// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class TLabel;

// What screen readers see of a label: static text named by its caption as it
// is drawn (without access-key marks), over the part of it that its window
// shows.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(TLabel* label);

    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    // The interface of object when it is a label, or null: a factory for
    // QAccessible::installFactory.
    static QAccessibleInterface* ForObject(const QString& className, QObject* object);

private:
    TLabel* label() const;
};
