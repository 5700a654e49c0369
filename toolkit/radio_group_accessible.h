#pragma once

#include <QAccessibleWidget>

#include <cstdint>

class TRadioGroup;

// What screen readers see of a group: a panel named by its caption, whose
// children are its items.
class RadioGroupAccessible final : public QAccessibleWidget {
public:
    explicit RadioGroupAccessible(TRadioGroup* group);

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The interface of object when it is a radio group, or null: a factory
    // for QAccessible::installFactory.
    static QAccessibleInterface* ForObject(const QString& className, QObject* object);

private:
    TRadioGroup* group() const;
};

// One item of a group, as a radio button with its text and state.
class RadioItemAccessible final : public QAccessibleInterface {
public:
    RadioItemAccessible(TRadioGroup* group, int32_t index);

    int32_t index() const { return index_; }
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override;

private:
    TRadioGroup* group_;
    int32_t index_;
};
