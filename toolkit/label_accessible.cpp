// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/label_accessible.h"

#include "toolkit/access_key.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

// Presents a label to screen readers with its name, its visible area and its links to what it
// labels. Name, area and links are read from the label and its form at each call, so a changed
// caption or description needs no update here. The links come from two places: the control set by
// LabelFor and the window that the label describes.
LabelAccessible::LabelAccessible(TLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QString LabelAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name)
        return WithoutAccessKeyMarks(label()->Caption());
    return QAccessibleWidget::text(kind);
}

QRect LabelAccessible::rect() const {
    const QWidget* parent = label()->parentWidget();
    if (parent == nullptr)
        return QAccessibleWidget::rect();
    // A caption longer than the window is cut off at its edge.
    const QRect shown = label()->geometry() & parent->rect();
    // Both rectangles are in the parent's coordinates. A label 100 wide at x 350 in a parent 400
    // wide is reported 50 wide.
    return shown.isEmpty() ? QRect() : QRect(parent->mapToGlobal(shown.topLeft()), shown.size());
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
LabelAccessible::relations(QAccessible::Relation match) const {
    auto related = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Labelled) && label()->LabelledControl() != nullptr)
        related.append({QAccessible::queryAccessibleInterface(label()->LabelledControl()),
                        QAccessible::Labelled});
    // The window need not be a TForm, in which case the cast gives null and no link is added.
    const auto* form = dynamic_cast<const TForm*>(label()->window());
    if ((match & QAccessible::Labelled) && form != nullptr && form->IsDescribedBy(label()))
        related.append(
            {QAccessible::queryAccessibleInterface(label()->window()), QAccessible::Labelled});
    return related;
}

QAccessibleInterface* LabelAccessible::ForObject(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new LabelAccessible(label);
    return nullptr;
}

TLabel* LabelAccessible::label() const {
    return static_cast<TLabel*>(widget());
}
