// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QWidget>
#include <QWindow>

// Something screen readers see inside a widget that is no widget itself: it
// has no object and no children, and its text is not set from outside.
class ChildlessAccessible : public QAccessibleInterface {
public:
    explicit ChildlessAccessible(QWidget* owner)
        : owner_(owner) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QWidget* owner() const { return owner_; }

private:
    QWidget* owner_;
};
