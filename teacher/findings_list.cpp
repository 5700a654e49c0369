// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/findings_list.h"

#include "teacher/one_line_text.h"

#include <QAccessible>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTimer>

namespace {

enum Column { kLine, kKind, kMessage, kColumns };
constexpr int kLineRole = Qt::UserRole;
constexpr int kScreenRole = Qt::UserRole + 1;
constexpr int kSentenceRole = Qt::UserRole + 2;

// Dark enough to read on white and on the window's grey, and told apart by
// people who do not see red and green apart: the word says it too.
const QColor kErrorColour(0xB0, 0x00, 0x20);
const QColor kWarningColour(0x8A, 0x4B, 0x00);

} // namespace

FindingsList::FindingsList(QWidget* parent, bool choosesFirst)
    : QTreeWidget(parent)
    , choosesFirst_(choosesFirst) {
    setColumnCount(kColumns);
    setHeaderLabels({QStringLiteral("Рядок"), QStringLiteral("Вид"), QStringLiteral("Зауваження")});
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(false);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(kLine, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(kKind, QHeaderView::ResizeToContents);
}

QString FindingsList::KindOf(const Finding& finding) {
    return finding.error ? QStringLiteral("помилка") : QStringLiteral("попередження");
}

void FindingsList::ShowFindings(const std::vector<const Finding*>& findings, int64_t omitted,
                                const std::function<int64_t(const Finding&)>& screenOf) {
    clear();
    QList<QTreeWidgetItem*> rows;
    for (const Finding* each : findings) {
        const Finding& finding = *each;
        auto* row = new QTreeWidgetItem;
        const QString line = finding.line > 0 ? QString::number(finding.line) : QStringLiteral("—");
        const QString message = OneLineText(finding.message);
        const QString kind = KindOf(finding);
        row->setText(kLine, line);
        row->setText(kKind, kind);
        row->setText(kMessage, message);
        row->setData(kLine, kLineRole, QVariant::fromValue<qlonglong>(finding.line));
        row->setData(kLine, kScreenRole, QVariant::fromValue<qlonglong>(screenOf(finding)));
        row->setTextAlignment(kLine, Qt::AlignRight | Qt::AlignTop);
        const QColor colour = finding.error ? kErrorColour : kWarningColour;
        row->setForeground(kLine, colour);
        row->setForeground(kKind, colour);
        QFont bold = font();
        bold.setBold(true);
        row->setFont(kKind, bold);
        row->setIcon(kKind, style()->standardIcon(finding.error ? QStyle::SP_MessageBoxCritical
                                                                : QStyle::SP_MessageBoxWarning));
        const QString where = finding.line > 0 ? QStringLiteral("рядок %1").arg(finding.line)
                                               : QStringLiteral("увесь файл");
        const QString sentence =
            where + QStringLiteral(", ") + kind + QStringLiteral(": ") + message;
        // A screen reader reads the row cell by cell: "рядок 12", the kind,
        // the message.
        row->setData(kLine, Qt::AccessibleTextRole, where);
        row->setData(kMessage, kSentenceRole, sentence);
        row->setToolTip(kMessage, PlainToolTip(message));
        rows << row;
    }
    if (omitted > 0) {
        auto* row = new QTreeWidgetItem;
        row->setText(kMessage, QStringLiteral("і ще зауважень, не показаних тут: %1").arg(omitted));
        row->setData(kMessage, kSentenceRole, row->text(kMessage));
        row->setData(kLine, kLineRole, QVariant::fromValue<qlonglong>(0));
        row->setData(kLine, kScreenRole, QVariant::fromValue<qlonglong>(-1));
        rows << row;
    }
    addTopLevelItems(rows);
    // The first row current and chosen, so that the focus coming to the list
    // reads it; a list that shows what another one chose takes no choice.
    if (!rows.isEmpty() && choosesFirst_)
        setCurrentItem(rows.front());
}

int64_t FindingsList::LineOf(const QTreeWidgetItem* item) {
    return item != nullptr ? item->data(kLine, kLineRole).toLongLong() : 0;
}

int64_t FindingsList::ScreenOf(const QTreeWidgetItem* item) {
    return item != nullptr ? item->data(kLine, kScreenRole).toLongLong() : -1;
}

QString FindingsList::SentenceOf(const QTreeWidgetItem* item) {
    return item != nullptr ? item->data(kMessage, kSentenceRole).toString() : QString();
}

void FindingsList::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    // Screen readers hear of the list taking the focus, but not of the row
    // that is current in it; told once the list's own news is out, the row
    // is read as if the arrow keys had come to it.
    QTimer::singleShot(0, this, [list = QPointer<FindingsList>(this)] {
        if (list == nullptr || !list->hasFocus() || !list->currentIndex().isValid())
            return;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list.data());
        if (table == nullptr || table->tableInterface() == nullptr)
            return;
        const QModelIndex current = list->currentIndex();
        QAccessibleInterface* cell = table->tableInterface()->cellAt(current.row(), 0);
        if (cell == nullptr)
            return;
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    });
}
