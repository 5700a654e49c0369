#pragma once

#include <QAccessible>

class QWidget;

// A message of a window that screen readers speak when it is given, wherever
// the focus is: a notification with the message's title as its name and its
// details as its description. It has no place on screen, so that reviewing
// the window finds only what the window shows.
class AnnouncementAccessible final : public QAccessibleInterface {
public:
    explicit AnnouncementAccessible(QWidget* window);

    // Makes the message this one and tells screen readers.
    void Announce(const QString& title, const QString& details);

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;

private:
    QWidget* window_;
    QString title_;
    QString details_;
};
