// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/checker.h"

#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <vector>

// The checker's findings as a list of rows: the line number first, then the
// kind in words ("помилка", "попередження") and in colour, then what is wrong
// and how to fix it. Every text is shown as it is: no markup, no access key.
// A screen reader reads each row as one sentence, line and kind included.
class FindingsList final : public QTreeWidget {
public:
    // choosesFirst: the first row of what is shown becomes the current one.
    FindingsList(QWidget* parent, bool choosesFirst);

    // Shows findings in their order, each with the screen of the test that
    // screenOf gives it (-1 for none); omitted, when not 0, is the count of
    // those the checker did not keep, told in a last row.
    void ShowFindings(const std::vector<const Finding*>& findings, int64_t omitted,
                      const std::function<int64_t(const Finding&)>& screenOf);
    // The line of the finding in row item, 0 for one about the whole file or
    // for the row of the omitted ones.
    static int64_t LineOf(const QTreeWidgetItem* item);
    // Row item as one sentence, line and kind first, as a screen reader
    // reads it; empty for no row.
    static QString SentenceOf(const QTreeWidgetItem* item);
    // The screen of the finding in row item, -1 for none.
    static int64_t ScreenOf(const QTreeWidgetItem* item);

    // The kind in words, as the list shows it.
    static QString KindOf(const Finding& finding);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool choosesFirst_;
};
